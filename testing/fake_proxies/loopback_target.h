#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

namespace tervane::testing {

// The fake proxies only ever open connections on this machine: "localhost" and loopback
// addresses resolve, anything else is refused.
[[nodiscard]] inline std::optional<QHostAddress> loopbackTarget(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    const QHostAddress address(host);
    if (!address.isNull() && address.isLoopback())
        return address;
    return std::nullopt;
}

} // namespace tervane::testing
