/*
 * Works out which protocols a proxy offers and builds changed copies of it. HTTP and SOCKS5 are
 * derived from a port and the credentials, vless and shadowsocks from plain flags, and
 * availableProtocols() gathers all four. None of these methods alters the object; copyWith()
 * returns a new value.
 */
#include "domain/entities/proxy_model.h"

namespace tervane::domain {

bool ProxyModel::hasHttp() const
{
    // A port alone is not enough: portHttp 8080 with an empty password gives false, as does port 0
    // with full credentials.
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
    // The flag alone decides here, so a proxy with both ports at 0 can still list vless.
    if (vlessEnabled)
        protocols << shared::TypeProxyEnum::vless;
    if (shadowsocksEnabled)
        protocols << shared::TypeProxyEnum::shadowsocks;
    // The list is empty when nothing is offered, so a caller must check before taking its first
    // entry.
    return protocols;
}

ProxyModel ProxyModel::copyWith(const ProxyModelChanges &changes) const
{
    // Starting from a full copy is what lets the fields left empty keep their value.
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
    // The test asks whether a value was given, not whether it is non-zero. Passing 0 therefore
    // clears the port, and hasHttp() on the copy then returns false.
    if (changes.portHttp)
        copy.portHttp = *changes.portHttp;
    if (changes.portSocks5)
        copy.portSocks5 = *changes.portSocks5;
    if (changes.username)
        copy.username = *changes.username;
    if (changes.password)
        copy.password = *changes.password;
    // A given false also passes this test and switches the flag off.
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
    // The protocol is taken as given, without a look at availableProtocols().
    if (changes.typeProtocol)
        copy.typeProtocol = *changes.typeProtocol;
    if (changes.comment)
        copy.comment = *changes.comment;
    return copy;
}

} // namespace tervane::domain

#include "moc_proxy_model.cpp"
