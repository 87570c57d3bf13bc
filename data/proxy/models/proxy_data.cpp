#include "data/proxy/models/proxy_data.h"

#include "data/proxy/json_to_bool.h"
#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

namespace {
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

shared::Json ProxyData::toJson() const
{
    return shared::Json{
        {"id", optionalToJson(id)},
        {"ip", optionalToJson(ip)},
        {"internal_ip", optionalToJson(internalIp)},
        {"country_id", optionalToJson(countryId)},
        {"ip_type", optionalToJson(ipType)},
        {"ip_version", optionalToJson(ipVersion)},
        {"port_http", optionalToJson(portHttp)},
        {"port_socks5", optionalToJson(portSocks5)},
        {"username", optionalToJson(username)},
        {"password", optionalToJson(password)},
        {"order_id", optionalToJson(orderId)},
        {"city", optionalToJson(city)},
        {"auto_renewal", optionalToJson(autoRenewal)},
        {"date_start", optionalToJson(dateStart)},
        {"date_end", optionalToJson(dateEnd)},
        {"suspended_till", optionalToJson(suspendedTill)},
        {"tags", optionalListToJson(tags)},
        {"access_ips", optionalListToJson(accessIps)},
        {"comment", optionalToJson(comment)},
        {"vless_enabled", optionalToJson(vlessEnabled)},
        {"shadowsocks_enabled", optionalToJson(shadowsocksEnabled)},
    };
}

QString ProxyData::toString() const
{
    return domain::EntityText("ProxyData")
        .field("id", id)
        .field("ip", ip)
        .field("internalIp", internalIp)
        .field("countryId", countryId)
        .field("ipType", ipType)
        .field("ipVersion", ipVersion)
        .field("portHttp", portHttp)
        .field("portSocks5", portSocks5)
        .field("username", username)
        .secret("password", password.value_or(QString()))
        .field("orderId", orderId)
        .field("city", city)
        .field("autoRenewal", autoRenewal)
        .field("dateStart", dateStart)
        .field("dateEnd", dateEnd)
        .field("suspendedTill", suspendedTill)
        .field("tags", tags)
        .field("accessIps", accessIps)
        .field("comment", comment)
        .field("vlessEnabled", vlessEnabled)
        .field("shadowsocksEnabled", shadowsocksEnabled)
        .str();
}

size_t qHash(const ProxyData &value, size_t seed)
{
    seed = hashFields(seed, value.id, value.ip, value.internalIp, value.countryId, value.ipType, value.ipVersion,
                      value.portHttp, value.portSocks5, value.username, value.password, value.orderId);
    return hashFields(seed, value.city, value.autoRenewal, value.dateStart, value.dateEnd, value.suspendedTill,
                      value.tags, value.accessIps, value.comment, value.vlessEnabled, value.shadowsocksEnabled);
}

} // namespace tervane::data
