#pragma once

#include "data/checker/http_response_head.h"
#include "data/checker/probe_socket.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tervane::data {

struct ProxyCredentials {
    QString username;
    QString password;
};

// Writes "METHOD target HTTP/1.1" with Host and "Connection: close", then the given fields.
[[nodiscard]] QByteArray httpRequestHead(const QByteArray &method, const QByteArray &target,
                                         const QByteArray &hostHeader,
                                         const QList<QPair<QByteArray, QByteArray>> &fields = {});

// "host" or "host:port" when the port is not the scheme's own.
[[nodiscard]] QByteArray hostHeader(const QString &host, quint16 port, bool tls);

// Reads one response head off the socket (skipping interim 1xx answers), leaving any body bytes
// in the socket's buffer.
[[nodiscard]] QCoro::Task<ProbeResult<HttpResponseHead>> readResponseHead(ProbeSocket &socket, Deadline deadline);

// Asks the HTTP proxy the socket is connected to for a tunnel to host:port, with Basic proxy
// credentials when given. Nothing when the tunnel is open; the proxy's answer when it refused.
[[nodiscard]] QCoro::Task<ProbeResult<std::optional<HttpResponseHead>>> openHttpTunnel(
    ProbeSocket &socket, QString host, quint16 port, std::optional<ProxyCredentials> credentials, Deadline deadline);

// Runs the SOCKS5 handshake (RFC 1928; user name and password per RFC 1929 when the proxy asks
// for them) on the connected socket and asks for a CONNECT to host:port by name. Each reply is
// awaited. Credentials or a host name over 255 bytes cannot be encoded and are refused before
// anything is sent. Failure texts: "Not a SOCKS5 server", "SOCKS5 auth failed",
// "No acceptable authentication methods", "SOCKS5 connect error".
[[nodiscard]] QCoro::Task<ProbeResult<void>> negotiateSocks5(ProbeSocket &socket, QString host, quint16 port,
                                                             std::optional<ProxyCredentials> credentials,
                                                             Deadline deadline);

} // namespace tervane::data
