/*
 * Holds the developer settings as a plain value that can be logged, compared and hashed. Log text
 * and hash both start from fields(), while equality compares the members directly. A
 * default-constructed value has both switches off, empty strings and ports of 0.
 */
#pragma once

#include "domain/entities/entity_fields.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// The developer settings, in their stored order.
struct DebugSettingsModel {
    Q_GADGET
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)
    Q_PROPERTY(bool useMockEndpoint MEMBER useMockEndpoint)
    Q_PROPERTY(QString mockIp MEMBER mockIp)
    Q_PROPERTY(qint64 mockPortHttp MEMBER mockPortHttp)
    Q_PROPERTY(qint64 mockPortSocks5 MEMBER mockPortSocks5)
    Q_PROPERTY(QString mockUsername MEMBER mockUsername)
    Q_PROPERTY(QString mockPassword MEMBER mockPassword)
public:
    bool isEnabled = false;
    bool useMockEndpoint = false;
    QString mockIp;
    // Both ports are wide integers with no range check here, so a value above 65535 can be stored.
    qint64 mockPortHttp = 0;
    qint64 mockPortSocks5 = 0;
    QString mockUsername;
    QString mockPassword;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        // The password is wrapped in masked() where the others use field(); a new secret member
        // needs the same.
        return std::tuple(field("isEnabled", isEnabled), field("useMockEndpoint", useMockEndpoint),
                          field("mockIp", mockIp), field("mockPortHttp", mockPortHttp),
                          field("mockPortSocks5", mockPortSocks5), field("mockUsername", mockUsername),
                          masked("mockPassword", mockPassword));
    }
    [[nodiscard]] QString toString() const { return entityText("DebugSettingsModel", fields()); }
    // Settings that differ only in mockPassword are unequal, although the password is masked in
    // their log text.
    friend bool operator==(const DebugSettingsModel &, const DebugSettingsModel &) = default;
    friend size_t qHash(const DebugSettingsModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
