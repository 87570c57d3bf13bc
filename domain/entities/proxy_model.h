/*
 * Describes a bought proxy as a plain value and offers the questions other code asks of it, such
 * as which protocols it supports. Protocol support is computed from the members on each call and
 * never stored, so it follows any change to ports, credentials or flags. To change a proxy while
 * keeping the original, fill a ProxyModelChanges and pass it to copyWith(). Logging and hashing
 * both read the list in fields(), where the password is masked.
 */
#pragma once

#include "domain/entities/access_ip_model.h"
#include "domain/entities/entity_fields.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace tervane::domain {

// The fields to replace in ProxyModel::copyWith; those left empty keep their value.
struct ProxyModelChanges;

// A proxy bought from the service. The default-built value is the empty proxy that stands for
// "no proxy" in the proxy service and store.
struct ProxyModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString ip MEMBER ip)
    Q_PROPERTY(QString internalIp MEMBER internalIp)
    Q_PROPERTY(QString countryId MEMBER countryId)
    Q_PROPERTY(shared::IpType ipType MEMBER ipType)
    Q_PROPERTY(shared::IpVersion ipVersion MEMBER ipVersion)
    Q_PROPERTY(qint64 portHttp MEMBER portHttp)
    Q_PROPERTY(qint64 portSocks5 MEMBER portSocks5)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(bool vlessEnabled MEMBER vlessEnabled)
    Q_PROPERTY(bool shadowsocksEnabled MEMBER shadowsocksEnabled)
    Q_PROPERTY(qint64 orderId MEMBER orderId)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(qint64 autoRenewal MEMBER autoRenewal)
    Q_PROPERTY(QString dateStart MEMBER dateStart)
    Q_PROPERTY(QString dateEnd MEMBER dateEnd)
    Q_PROPERTY(QString suspendedTill MEMBER suspendedTill)
    Q_PROPERTY(QList<TagsModel> tags MEMBER tags)
    Q_PROPERTY(QList<AccessIpModel> accessIps MEMBER accessIps)
    Q_PROPERTY(shared::TypeProxyEnum typeProtocol MEMBER typeProtocol)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(bool hasHttp READ hasHttp)
    Q_PROPERTY(bool hasSocks5 READ hasSocks5)
    Q_PROPERTY(QList<shared::TypeProxyEnum> availableProtocols READ availableProtocols)
    // The ids for views, as decimal text: a JavaScript number loses digits above 2^53.
    Q_PROPERTY(QString idText READ idText)
    Q_PROPERTY(QString orderIdText READ orderIdText)
public:
    // 0 is the id of the empty proxy.
    qint64 id = 0;
    QString ip;
    QString internalIp;
    QString countryId;
    shared::IpType ipType = shared::IpType::dedicated;
    shared::IpVersion ipVersion = shared::IpVersion::four;
    // Each port is 0 until set, and hasHttp() and hasSocks5() count only a port above 0.
    qint64 portHttp = 0;
    qint64 portSocks5 = 0;
    // One pair of credentials serves both HTTP and SOCKS5, so clearing either string switches off
    // both.
    QString username;
    QString password;
    bool vlessEnabled = false;
    bool shadowsocksEnabled = false;
    qint64 orderId = 0;
    QString city;
    qint64 autoRenewal = 0;
    // Dates are held as text, so operator== sees two spellings of the same moment as different.
    QString dateStart;
    QString dateEnd;
    QString suspendedTill;
    // Lists are compared element by element, so a mere reordering makes two proxies unequal.
    QList<TagsModel> tags;
    QList<AccessIpModel> accessIps;
    // none is the starting value, and nothing in this type keeps it in step with
    // availableProtocols().
    shared::TypeProxyEnum typeProtocol = shared::TypeProxyEnum::none;
    QString comment;

    // HTTP needs a port and both credentials; so does SOCKS5.
    [[nodiscard]] bool hasHttp() const;
    [[nodiscard]] bool hasSocks5() const;
    // http, socks, vless, shadowsocks in this order, as far as the proxy offers them; never none.
    [[nodiscard]] QList<shared::TypeProxyEnum> availableProtocols() const;
    // For example, 9007199254740993 would turn into 9007199254740992 as a JavaScript number but
    // stays exact as text.
    [[nodiscard]] QString idText() const { return QString::number(id); }
    [[nodiscard]] QString orderIdText() const { return QString::number(orderId); }
    // A reference to the changes type is enough here, which is why it can be declared above and
    // defined after this struct.
    [[nodiscard]] ProxyModel copyWith(const ProxyModelChanges &changes) const;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        // The tuple holds references to this object's members, so it must not be kept beyond the
        // object's life. A new member belongs here too; without an entry it would still be
        // compared by operator== but be missing from the log and the hash. Use masked() for one
        // that must not be logged.
        return std::tuple(field("id", id), field("ip", ip), field("internalIp", internalIp),
                          field("countryId", countryId), field("ipType", ipType), field("ipVersion", ipVersion),
                          field("portHttp", portHttp), field("portSocks5", portSocks5), field("username", username),
                          masked("password", password), field("vlessEnabled", vlessEnabled),
                          field("shadowsocksEnabled", shadowsocksEnabled), field("orderId", orderId),
                          field("city", city), field("autoRenewal", autoRenewal), field("dateStart", dateStart),
                          field("dateEnd", dateEnd), field("suspendedTill", suspendedTill), field("tags", tags),
                          field("accessIps", accessIps), field("typeProtocol", typeProtocol),
                          field("comment", comment));
    }
    [[nodiscard]] QString toString() const { return entityText("ProxyModel", fields()); }
    // Compares all stored members, the password included, so two proxies with the same id can
    // still be unequal.
    friend bool operator==(const ProxyModel &, const ProxyModel &) = default;
    friend size_t qHash(const ProxyModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

// Mirrors the members of ProxyModel one for one, each wrapped in an optional so that "not given"
// differs from 0, false or an empty string. A member added to ProxyModel needs an optional here
// and a branch in copyWith(), or it cannot be replaced that way. Designated initializers must
// follow the order of declaration below.
struct ProxyModelChanges {
    std::optional<qint64> id;
    std::optional<QString> ip;
    std::optional<QString> internalIp;
    std::optional<QString> countryId;
    std::optional<shared::IpType> ipType;
    std::optional<shared::IpVersion> ipVersion;
    std::optional<qint64> portHttp;
    std::optional<qint64> portSocks5;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<bool> vlessEnabled;
    std::optional<bool> shadowsocksEnabled;
    std::optional<qint64> orderId;
    std::optional<QString> city;
    std::optional<qint64> autoRenewal;
    std::optional<QString> dateStart;
    std::optional<QString> dateEnd;
    std::optional<QString> suspendedTill;
    // A given list replaces the old one whole, and an empty list removes all tags; nothing is
    // merged.
    std::optional<QList<TagsModel>> tags;
    std::optional<QList<AccessIpModel>> accessIps;
    std::optional<shared::TypeProxyEnum> typeProtocol;
    std::optional<QString> comment;
};

} // namespace tervane::domain
