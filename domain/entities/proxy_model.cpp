#include "domain/entities/proxy_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

bool ProxyModel::hasHttp() const
{
    return portHttp > 0 && !username.isEmpty() && !password.isEmpty();
}

bool ProxyModel::hasSocks5() const
{
    return portSocks5 > 0 && !username.isEmpty() && !password.isEmpty();
}

QList<shared::TypeProxyEnum> ProxyModel::availableProtocols() const
{
    QList<shared::TypeProxyEnum> protocols;
    if (hasHttp())
        protocols << shared::TypeProxyEnum::http;
    if (hasSocks5())
        protocols << shared::TypeProxyEnum::socks;
    if (vlessEnabled)
        protocols << shared::TypeProxyEnum::vless;
    if (shadowsocksEnabled)
        protocols << shared::TypeProxyEnum::shadowsocks;
    return protocols;
}

ProxyModel ProxyModel::copyWith(const ProxyModelChanges &changes) const
{
    ProxyModel copy = *this;
    if (changes.id)
        copy.id = *changes.id;
    if (changes.ip)
        copy.ip = *changes.ip;
    if (changes.internalIp)
        copy.internalIp = *changes.internalIp;
    if (changes.countryId)
        copy.countryId = *changes.countryId;
    if (changes.ipType)
        copy.ipType = *changes.ipType;
    if (changes.ipVersion)
        copy.ipVersion = *changes.ipVersion;
    if (changes.portHttp)
        copy.portHttp = *changes.portHttp;
    if (changes.portSocks5)
        copy.portSocks5 = *changes.portSocks5;
    if (changes.username)
        copy.username = *changes.username;
    if (changes.password)
        copy.password = *changes.password;
    if (changes.vlessEnabled)
        copy.vlessEnabled = *changes.vlessEnabled;
    if (changes.shadowsocksEnabled)
        copy.shadowsocksEnabled = *changes.shadowsocksEnabled;
    if (changes.orderId)
        copy.orderId = *changes.orderId;
    if (changes.city)
        copy.city = *changes.city;
    if (changes.autoRenewal)
        copy.autoRenewal = *changes.autoRenewal;
    if (changes.dateStart)
        copy.dateStart = *changes.dateStart;
    if (changes.dateEnd)
        copy.dateEnd = *changes.dateEnd;
    if (changes.suspendedTill)
        copy.suspendedTill = *changes.suspendedTill;
    if (changes.tags)
        copy.tags = *changes.tags;
    if (changes.accessIps)
        copy.accessIps = *changes.accessIps;
    if (changes.typeProtocol)
        copy.typeProtocol = *changes.typeProtocol;
    if (changes.comment)
        copy.comment = *changes.comment;
    return copy;
}

QString ProxyModel::toString() const
{
    return EntityText("ProxyModel")
        .field("id", id)
        .field("ip", ip)
        .field("internalIp", internalIp)
        .field("countryId", countryId)
        .field("ipType", ipType)
        .field("ipVersion", ipVersion)
        .field("portHttp", portHttp)
        .field("portSocks5", portSocks5)
        .field("username", username)
        .secret("password", password)
        .field("vlessEnabled", vlessEnabled)
        .field("shadowsocksEnabled", shadowsocksEnabled)
        .field("orderId", orderId)
        .field("city", city)
        .field("autoRenewal", autoRenewal)
        .field("dateStart", dateStart)
        .field("dateEnd", dateEnd)
        .field("suspendedTill", suspendedTill)
        .field("tags", tags)
        .field("accessIps", accessIps)
        .field("typeProtocol", typeProtocol)
        .field("comment", comment)
        .str();
}

size_t qHash(const ProxyModel &value, size_t seed)
{
    return qHashMulti(seed,
                      value.id, value.ip, value.internalIp, value.countryId, static_cast<int>(value.ipType),
                      static_cast<int>(value.ipVersion), value.portHttp, value.portSocks5, value.username,
                      value.password, value.vlessEnabled, value.shadowsocksEnabled, value.orderId, value.city,
                      value.autoRenewal, value.dateStart, value.dateEnd, value.suspendedTill, value.tags,
                      value.accessIps, static_cast<int>(value.typeProtocol), value.comment);
}

} // namespace tervane::domain

#include "moc_proxy_model.cpp"
