#include "shared/enums/shared_enums.h"

#include <QMetaEnum>

namespace tervane::shared {

int toInt(IpType value)
{
    return value == IpType::dedicated ? 1 : 2;
}

std::optional<IpType> ipTypeFromInt(int code)
{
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

const SubscriptionTypeInfo &info(SubscriptionType value)
{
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
