/*
 * Holds one purchased proxy as the server describes it, with an empty optional for what it left
 * out. fromJson fills the members, and fields() then lists them once for toJson, toString and
 * qHash. Equality doesn't use that list: it compares the members themselves.
 */
#pragma once

#include "data/settings/models/access_ip_data.h"
#include "data/settings/models/tags_data.h"
#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tervane::data {

// One purchased proxy on the wire (GET "/proxies"). Every field may be absent.
struct ProxyData {
    std::optional<qint64> id;
    std::optional<QString> ip;
    std::optional<QString> internalIp;
    std::optional<QString> countryId;
    std::optional<qint64> ipType;
    std::optional<qint64> ipVersion;
    std::optional<qint64> portHttp;
    std::optional<qint64> portSocks5;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<qint64> orderId;
    std::optional<QString> city;
    // An integer read strictly, unlike the two flags at the end, which become bool.
    std::optional<qint64> autoRenewal;
    // The dates stay as the server's text; nothing is parsed here, so equality compares them as
    // written.
    std::optional<QString> dateStart;
    std::optional<QString> dateEnd;
    std::optional<QString> suspendedTill;
    // An absent list and an empty one are different values: nullopt doesn't equal an empty QList.
    std::optional<QList<TagsData>> tags;
    std::optional<QList<AccessIpData>> accessIps;
    std::optional<QString> comment;
    // Read leniently (jsonToBool): the server sends these flags in several forms.
    std::optional<bool> vlessEnabled;
    // Only the resulting bool is kept. A "1" from the server is held as true, so toJson can't give
    // back the original form.
    std::optional<bool> shadowsocksEnabled;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static ProxyData fromJson(const shared::Json &json);
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        // Each entry pairs the member name with its wire key, as in "portHttp" and "port_http". A
        // member left out here would still count in operator== but be missing from the JSON, the
        // log text and the hash. The password goes through wireSecret, and has to stay so to be
        // marked as a secret.
        return std::tuple(wire("id", "id", id), wire("ip", "ip", ip), wire("internalIp", "internal_ip", internalIp),
                          wire("countryId", "country_id", countryId), wire("ipType", "ip_type", ipType),
                          wire("ipVersion", "ip_version", ipVersion), wire("portHttp", "port_http", portHttp),
                          wire("portSocks5", "port_socks5", portSocks5), wire("username", "username", username),
                          wireSecret("password", "password", password), wire("orderId", "order_id", orderId),
                          wire("city", "city", city), wire("autoRenewal", "auto_renewal", autoRenewal),
                          wire("dateStart", "date_start", dateStart), wire("dateEnd", "date_end", dateEnd),
                          wire("suspendedTill", "suspended_till", suspendedTill), wire("tags", "tags", tags),
                          wire("accessIps", "access_ips", accessIps), wire("comment", "comment", comment),
                          wire("vlessEnabled", "vless_enabled", vlessEnabled),
                          wire("shadowsocksEnabled", "shadowsocks_enabled", shadowsocksEnabled));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("ProxyData", fields()); }
    // Compares every member, the password and both lists included. qHash has to draw on nothing
    // beyond these members, or equal proxies could get different hashes.
    friend bool operator==(const ProxyData &, const ProxyData &) = default;
    friend size_t qHash(const ProxyData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
