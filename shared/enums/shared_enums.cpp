/*
 * Converts the shared enumerations to and from the codes and texts used on the wire, in storage
 * and in menus. Conversions from outside input return nothing for an unknown value, leaving the
 * fallback to the caller. Some mappings are written out case by case, while others rest on an
 * enumerator's name or position, so renaming or reordering those values changes what is sent.
 */
#include "shared/enums/shared_enums.h"

#include <QMetaEnum>

namespace tervane::shared {

int toInt(IpType value)
{
    return value == IpType::dedicated ? 1 : 2;
}

std::optional<IpType> ipTypeFromInt(int code)
{
    // The codes start at 1, so they differ from the enumerators' own values: dedicated is 0 in the
    // program but 1 on the wire.
    switch (code) {
    case 1: return IpType::dedicated;
    case 2: return IpType::shared;
    default: return std::nullopt;
    }
}

int toInt(IpVersion value)
{
    return value == IpVersion::four ? 4 : 6;
}

std::optional<IpVersion> ipVersionFromInt(int code)
{
    switch (code) {
    case 4: return IpVersion::four;
    case 6: return IpVersion::six;
    default: return std::nullopt;
    }
}

QString label(TypeProxyEnum value)
{
    switch (value) {
    case TypeProxyEnum::http: return QStringLiteral("HTTP");
    case TypeProxyEnum::socks: return QStringLiteral("SOCKS5");
    case TypeProxyEnum::shadowsocks: return QStringLiteral("Shadowsocks");
    case TypeProxyEnum::vless: return QStringLiteral("VLESS");
    case TypeProxyEnum::none: break;
    }
    // Reached for none, and also for a value that has no case above.
    return QStringLiteral("Not selected");
}

std::optional<TypeProxyEnum> typeProxyFromLabel(const QString &text)
{
    // Searching through label() keeps the two directions in step, but a new protocol must be added
    // to this list to be found. "Not selected" yields none, whereas an unknown text or different
    // letter case, such as "http", yields nothing.
    for (auto candidate : {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks,
                           TypeProxyEnum::vless, TypeProxyEnum::none}) {
        if (label(candidate) == text)
            return candidate;
    }
    return std::nullopt;
}

QString apiProtocolName(TypeProxyEnum value)
{
    switch (value) {
    case TypeProxyEnum::http: return QStringLiteral("http");
    case TypeProxyEnum::socks: return QStringLiteral("socks5");
    case TypeProxyEnum::shadowsocks: return QStringLiteral("shadowsocks");
    case TypeProxyEnum::vless: return QStringLiteral("vless");
    case TypeProxyEnum::none: break;
    }
    return {};
}

QString value(StatusProxy status)
{
    // The enumerator's name is itself the query value, so renaming one changes the request.
    return enumName(status);
}

QString value(TagsColor color)
{
    return enumName(color);
}

std::optional<TagsColor> tagsColorFromValue(const QString &text)
{
    for (auto candidate : {TagsColor::green, TagsColor::blue, TagsColor::red, TagsColor::orange}) {
        if (value(candidate) == text)
            return candidate;
    }
    return std::nullopt;
}

int value(SupportDepartmentType department)
{
    // Codes are the position plus one: support is 0 and gives 1, individualServers is 4 and gives
    // 5.
    return static_cast<int>(department) + 1;
}

std::optional<SupportDepartmentType> supportDepartmentFromValue(int code)
{
    // The upper bound equals the number of departments and must grow with the enumeration; the
    // cast below does no checking of its own.
    if (code < 1 || code > 5)
        return std::nullopt;
    return static_cast<SupportDepartmentType>(code - 1);
}

const SubscriptionTypeInfo &info(SubscriptionType value)
{
    // Rows are picked by the enumerator's position, so they must stay in the order of
    // SubscriptionType. The table is static because callers receive a reference into it. The
    // mtproxy row has neither address kind nor version, so readers must check both optionals.
    static const SubscriptionTypeInfo infos[] = {
        {QStringLiteral("ipv4"), QStringLiteral("IPv4 Shared"), QStringLiteral("IPv4"), QStringLiteral("shared_ipv4"),
         IpType::shared, IpVersion::four},
        {QStringLiteral("ipv4vip"), QStringLiteral("IPv4 Индивидуальные"), QStringLiteral("IPv4VIP"),
         QStringLiteral("dedicated_ipv4"), IpType::dedicated, IpVersion::four},
        {QStringLiteral("ipv6"), QStringLiteral("IPv6 / 32"), QStringLiteral("IPv6"), QStringLiteral("ipv6"),
         IpType::dedicated, IpVersion::six},
        {QStringLiteral("mtproxy"), QStringLiteral("Telegram Прокси"), QStringLiteral("MTProto"),
         QStringLiteral("mtproxy"), std::nullopt, std::nullopt},
    };
    return infos[static_cast<int>(value)];
}

} // namespace tervane::shared

#include "moc_shared_enums.cpp"
