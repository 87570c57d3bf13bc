/*
 * Works out where the three measuring services are reached. Each address comes from its
 * environment variable when that can be read, otherwise from the host set at build time.
 */
#include "data/checker/checker_endpoints.h"

#include "build_settings.h"
#include "shared/logging/log.h"

#include <QUrl>

namespace tervane::data {

namespace {

// A blank variable falls back silently; one with unusable text is logged first.
ServiceAddress resolve(const char *variable, const char *builtHost)
{
    const QString override = qEnvironmentVariable(variable);
    if (!override.trimmed().isEmpty()) {
        if (auto address = parseServiceAddress(override))
            return *address;
        shared::Log::w(QStringLiteral("%1 names no host; the built-in service is used").arg(QLatin1String(variable)),
                       QStringLiteral("Proxy check"));
    }
    return ServiceAddress{QString::fromUtf8(builtHost), 0};
}

} // namespace

std::optional<ServiceAddress> parseServiceAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Without the added "//", "host:8080" would be read as a scheme and a path. With it, the host
    // is "host" and the port 8080.
    const QUrl url(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("//") + trimmed,
                   QUrl::StrictMode);
    // No port in the text gives 0, which leaves the choice to the scheme.
    const int port = url.port(0);
    if (!url.isValid() || url.host().isEmpty() || port < 0 || port > 65535)
        return std::nullopt;
    return ServiceAddress{url.host(), static_cast<quint16>(port)};
}

CheckerEndpoints CheckerEndpoints::fromBuildSettings()
{
    return CheckerEndpoints{
        resolve("TERVANE_IP_ECHO_URL", build::ipEchoHost),
        resolve("TERVANE_SPEED_TEST_URL", build::speedTestHost),
        resolve("TERVANE_LATENCY_PROBE_URL", build::latencyProbeHost),
    };
}

} // namespace tervane::data
