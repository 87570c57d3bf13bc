#pragma once

#include <QString>

#include <optional>

namespace tervane::data {

// Where one third-party service is reached. The scheme belongs to each request; port 0 means
// the scheme's own port (443 or 80).
struct ServiceAddress {
    QString host;
    quint16 port = 0;

    [[nodiscard]] quint16 portFor(bool tls) const { return port != 0 ? port : (tls ? 443 : 80); }
    bool operator==(const ServiceAddress &) const = default;
};

// The public services that the proxy checker and the speed test measure against.
struct CheckerEndpoints {
    ServiceAddress ipEcho;
    ServiceAddress speedTest;
    ServiceAddress latencyProbe;

    // The build's hosts. For tests and local development TERVANE_IP_ECHO_URL,
    // TERVANE_SPEED_TEST_URL and TERVANE_LATENCY_PROBE_URL replace them; each holds "host",
    // "host:port" or a URL, of which host and port are used (a stand-in on such a port answers
    // both the plain and the TLS requests).
    [[nodiscard]] static CheckerEndpoints fromBuildSettings();
};

// Reads an override; nothing when it is blank or names no host.
[[nodiscard]] std::optional<ServiceAddress> parseServiceAddress(const QString &text);

} // namespace tervane::data
