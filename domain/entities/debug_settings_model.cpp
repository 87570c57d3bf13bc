/*
 * Builds the log text and the hash of the developer settings and pulls in its moc output.
 */
#include "domain/entities/debug_settings_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

// Only the password goes through secret(); the mock address, ports and user name are logged as
// they are.
QString DebugSettingsModel::toString() const
{
    return EntityText("DebugSettingsModel")
        .field("isEnabled", isEnabled)
        .field("useMockEndpoint", useMockEndpoint)
        .field("mockIp", mockIp)
        .field("mockPortHttp", mockPortHttp)
        .field("mockPortSocks5", mockPortSocks5)
        .field("mockUsername", mockUsername)
        .secret("mockPassword", mockPassword)
        .str();
}

// The password counts here too, in line with operator==, which compares all seven fields.
size_t qHash(const DebugSettingsModel &value, size_t seed)
{
    return qHashMulti(seed,
                      value.isEnabled, value.useMockEndpoint, value.mockIp, value.mockPortHttp, value.mockPortSocks5,
                      value.mockUsername, value.mockPassword);
}

} // namespace tervane::domain

#include "moc_debug_settings_model.cpp"
