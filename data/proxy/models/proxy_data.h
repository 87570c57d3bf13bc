#pragma once

#include "data/settings/models/access_ip_data.h"
#include "data/settings/models/tags_data.h"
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
    std::optional<qint64> autoRenewal;
    std::optional<QString> dateStart;
    std::optional<QString> dateEnd;
    std::optional<QString> suspendedTill;
    std::optional<QList<TagsData>> tags;
    std::optional<QList<AccessIpData>> accessIps;
    std::optional<QString> comment;
    // Read leniently (jsonToBool): the server sends these flags in several forms.
    std::optional<bool> vlessEnabled;
    std::optional<bool> shadowsocksEnabled;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static ProxyData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    // The password is masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const ProxyData &, const ProxyData &) = default;
};

[[nodiscard]] size_t qHash(const ProxyData &value, size_t seed = 0);

} // namespace tervane::data
