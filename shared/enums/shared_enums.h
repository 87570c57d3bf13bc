#pragma once

#include <QMetaEnum>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

// Small enumerations that every layer shares. Each value prints as "Type.name".
namespace tervane::shared {
Q_NAMESPACE

// Address kind; the integer is the wire code "ip_type".
enum class IpType { dedicated, shared };
Q_ENUM_NS(IpType)
[[nodiscard]] int toInt(IpType value);
[[nodiscard]] std::optional<IpType> ipTypeFromInt(int code);

// Exit address family; the integer is the wire code "ip_version".
enum class IpVersion { four, six };
Q_ENUM_NS(IpVersion)
[[nodiscard]] int toInt(IpVersion value);
[[nodiscard]] std::optional<IpVersion> ipVersionFromInt(int code);

// The connection state of the connect button.
enum class StateProxy { on, off, disabled, pending };
Q_ENUM_NS(StateProxy)

enum class TimeUnit { hour, day, month };
Q_ENUM_NS(TimeUnit)

// The tabs of the proxy checker's result screen.
enum class StateResultCheckProxy { isValid, all, isNotValid };
Q_ENUM_NS(StateResultCheckProxy)

// The kinds of proxy that can be bought.
enum class SubscriptionType { ipv4, ipv4vip, ipv6, mtproxy };
Q_ENUM_NS(SubscriptionType)

struct SubscriptionTypeInfo {
    QString key;
    QString title;
    QString shortName;
    QString typeText;
    std::optional<IpType> ipType;
    std::optional<IpVersion> ipVersion;
};
[[nodiscard]] const SubscriptionTypeInfo &info(SubscriptionType value);

// Protocol of a proxy. The label is what the protocol menu shows and how a purchased proxy's
// protocol choice is stored on the device.
enum class TypeProxyEnum { http, socks, shadowsocks, vless, none };
Q_ENUM_NS(TypeProxyEnum)
[[nodiscard]] QString label(TypeProxyEnum value);
// The value whose label equals the text exactly, or nothing; readers choose their fallback.
[[nodiscard]] std::optional<TypeProxyEnum> typeProxyFromLabel(const QString &label);
// The protocol name the web API expects when a protocol is enabled for a proxy ("" for none).
[[nodiscard]] QString apiProtocolName(TypeProxyEnum value);

// Status filter of the proxy list; the value is the query parameter "status".
enum class StatusProxy { active, expired, inactive, deleted };
Q_ENUM_NS(StatusProxy)
[[nodiscard]] QString value(StatusProxy status);

// Colour of a tag; the value is the tag's "color" on the wire.
enum class TagsColor { green, blue, red, orange };
Q_ENUM_NS(TagsColor)
[[nodiscard]] QString value(TagsColor color);
// The first colour whose value equals the text, or nothing; the mapper decides the fallback.
[[nodiscard]] std::optional<TagsColor> tagsColorFromValue(const QString &text);

// Department of a support ticket; the value is the tickets API's department code.
enum class SupportDepartmentType { support, refund, recommendation, administration, individualServers };
Q_ENUM_NS(SupportDepartmentType)
[[nodiscard]] int value(SupportDepartmentType department);
[[nodiscard]] std::optional<SupportDepartmentType> supportDepartmentFromValue(int code);

// Anonymity found by the proxy checker.
enum class ProxyAnonymityLevel { high, medium, low, unknown };
Q_ENUM_NS(ProxyAnonymityLevel)

// "Type.name" for any enumeration declared with Q_ENUM_NS / Q_ENUM.
template<typename E>
[[nodiscard]] QString enumText(E value)
{
    const auto meta = QMetaEnum::fromType<E>();
    return QString::fromLatin1(meta.enumName()) + QLatin1Char('.')
           + QString::fromLatin1(meta.valueToKey(static_cast<int>(value)));
}

// The value's name, as stored in preferences.
template<typename E>
[[nodiscard]] QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
}

// The value with this name, or nothing.
template<typename E>
[[nodiscard]] std::optional<E> enumFromName(const QString &name)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(name.toLatin1().constData(), &ok);
    if (!ok || name.isEmpty())
        return std::nullopt;
    return static_cast<E>(value);
}

} // namespace tervane::shared
