/*
 * Builds a ProxyData from one JSON object of the server. Most fields are read by their strict
 * type, but the two protocol flags go through jsonToBool, so an odd flag doesn't cost the whole
 * proxy.
 */
#include "data/proxy/models/proxy_data.h"

#include "data/proxy/json_to_bool.h"
#include "data/settings/wire_fields.h"

namespace tervane::data {

namespace {
// Needs an object, which fromJson has checked by then. A missing key and a value jsonToBool can't
// read both end as nullopt: "yes" leaves the flag empty instead of throwing.
std::optional<bool> lenientFlag(const shared::Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() ? std::nullopt : jsonToBool(*it);
}
} // namespace

ProxyData ProxyData::fromJson(const shared::Json &json)
{
    if (!json.is_object())
        throw WireFormatError("A proxy is not a JSON object");
    // The initializers follow the member order of the struct, as C++ requires; a member moved
    // there has to move here.
    return ProxyData{
        .id = optionalInteger(json, "id"),
        .ip = optionalText(json, "ip"),
        .internalIp = optionalText(json, "internal_ip"),
        .countryId = optionalText(json, "country_id"),
        .ipType = optionalInteger(json, "ip_type"),
        .ipVersion = optionalInteger(json, "ip_version"),
        .portHttp = optionalInteger(json, "port_http"),
        .portSocks5 = optionalInteger(json, "port_socks5"),
        .username = optionalText(json, "username"),
        .password = optionalText(json, "password"),
        .orderId = optionalInteger(json, "order_id"),
        .city = optionalText(json, "city"),
        .autoRenewal = optionalInteger(json, "auto_renewal"),
        .dateStart = optionalText(json, "date_start"),
        .dateEnd = optionalText(json, "date_end"),
        .suspendedTill = optionalText(json, "suspended_till"),
        .tags = optionalObjectList<TagsData>(json, "tags", &TagsData::fromJson),
        .accessIps = optionalObjectList<AccessIpData>(json, "access_ips", &AccessIpData::fromJson),
        .comment = optionalText(json, "comment"),
        .vlessEnabled = lenientFlag(json, "vless_enabled"),
        .shadowsocksEnabled = lenientFlag(json, "shadowsocks_enabled"),
    };
}

} // namespace tervane::data
