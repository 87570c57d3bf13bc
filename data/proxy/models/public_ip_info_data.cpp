/*
 * Converts the IP-information answer between its JSON keys and the value type; reading checks only
 * types, and an unusable address or country code is rejected later, in publicIpInfoFromData.
 */
#include "data/proxy/models/public_ip_info_data.h"

#include "data/settings/wire_fields.h"

namespace tervane::data {

PublicIpInfoData PublicIpInfoData::fromJson(const shared::Json &json)
{
    return PublicIpInfoData{.ip = optionalText(json, "ip").value_or(QString()),
                            .countryCode = optionalText(json, "country_code").value_or(QString())};
}

shared::Json PublicIpInfoData::toJson() const
{
    return shared::Json{{"ip", ip}, {"country_code", countryCode}};
}

} // namespace tervane::data
