/*
 * Speaks the opening bytes of a proxied connection over a connected ProbeSocket: it builds
 * HTTP/1.1 request heads, reads response heads and runs the HTTP CONNECT and SOCKS5 exchanges.
 * Each handshake writes a request, waits until the socket's buffer holds enough of the reply, then
 * takes exactly that reply, so later bytes stay for the next reader. The CONNECT path gets its
 * answer through readResponseHead, while the SOCKS5 path works out reply lengths itself. One
 * deadline covers the waits of a call; a failed wait is passed on unchanged, and a wrong answer
 * becomes a protocol error.
 */
#include "data/checker/proxy_handshakes.h"

namespace tervane::data {

namespace {

// Tested only before waiting for more, so the buffer can pass 65,536 bytes by whatever the last
// read brought.
constexpr qsizetype maxHeadBytes = 64 * 1024;
constexpr quint8 socksVersion = 0x05;
constexpr quint8 methodUserPassword = 0x02;
constexpr quint8 methodRejected = 0xFF;

std::unexpected<ProbeError> protocolFailure(const QString &message)
{
    return probeFailure(ProbeError::Kind::protocol, message);
}

// Plain char may be signed; the cast makes 0xFF compare as 255 and not -1. The index must already
// be buffered, so callers wait for the bytes first.
quint8 byteAt(const QByteArray &bytes, qsizetype index)
{
    return static_cast<quint8>(bytes.at(index));
}

// An IPv6 literal is bracketed wherever a port may follow it.
QByteArray hostName(const QString &host)
{
    return host.contains(QLatin1Char(':')) ? '[' + host.toUtf8() + ']' : host.toUtf8();
}

} // namespace

QByteArray hostHeader(const QString &host, quint16 port, bool tls)
{
    // With TLS, port 443 gives "example.org" and port 80 "example.org:80"; without TLS it is the
    // other way round.
    if (port == (tls ? 443 : 80))
        return hostName(host);
    return hostName(host) + ':' + QByteArray::number(port);
}

QByteArray httpRequestHead(const QByteArray &method, const QByteArray &target, const QByteArray &host,
                           const QList<QPair<QByteArray, QByteArray>> &fields)
{
    // The parts are joined as given, without escaping, so none of them may contain a line break.
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &[name, value] : fields)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head;
}

QCoro::Task<ProbeResult<HttpResponseHead>> readResponseHead(ProbeSocket &socket, Deadline deadline)
{
    while (true) {
        qsizetype end = -1;
        // The search covers the whole buffer each time, so a blank line split across two reads is
        // still found.
        while ((end = socket.buffer().indexOf("\r\n\r\n")) < 0) {
            if (socket.buffer().size() > maxHeadBytes)
                co_return protocolFailure(QStringLiteral("Response head too long"));
            // One byte more than is buffered: whatever arrives next resumes the search.
            auto more = co_await socket.waitForBytes(socket.buffer().size() + 1, deadline);
            if (!more)
                co_return std::unexpected(more.error());
        }
        const QByteArray raw = socket.take(end + 4);
        // With end at 100, 104 bytes leave the buffer and 100 are parsed; the blank line is
        // consumed but not handed to the parser.
        auto head = parseResponseHead(QByteArrayView(raw).first(end));
        if (!head)
            co_return protocolFailure(QStringLiteral("Malformed response head"));
        // 100 Continue and its kind precede the real answer.
        if (head->status >= 100 && head->status < 200 && head->status != 101)
            continue;
        co_return *head;
    }
}

QCoro::Task<ProbeResult<std::optional<HttpResponseHead>>> openHttpTunnel(ProbeSocket &socket, QString host,
                                                                         quint16 port,
                                                                         std::optional<ProxyCredentials> credentials,
                                                                         Deadline deadline)
{
    // The port is written even when it is 443, because a CONNECT target has the form host:port.
    const QByteArray authority = hostName(host) + ':' + QByteArray::number(port);
    QByteArray request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (credentials) {
        // User "a" with password "b" becomes "a:b", sent as "YTpi".
        const QByteArray token = (credentials->username + QLatin1Char(':') + credentials->password).toUtf8().toBase64();
        request += "Proxy-Authorization: Basic " + token + "\r\n";
    }
    request += "\r\n";
    socket.write(request);

    auto head = co_await readResponseHead(socket, deadline);
    if (!head)
        co_return std::unexpected(head.error());
    if (head->isSuccess()) {
        // Inside the tunnel the client speaks first, so bytes already here cannot come from the
        // target and would corrupt the stream read next.
        if (!socket.buffer().isEmpty())
            co_return protocolFailure(QStringLiteral("Proxy sent data before the tunnel opened"));
        co_return std::optional<HttpResponseHead>();
    }
    // A refusal is a value, not an error, so the caller can tell a status such as 407 from a
    // broken connection.
    co_return std::optional<HttpResponseHead>(std::move(*head));
}

QCoro::Task<ProbeResult<void>> negotiateSocks5(ProbeSocket &socket, QString host, quint16 port,
                                               std::optional<ProxyCredentials> credentials, Deadline deadline)
{
    // The limit applies to UTF-8 bytes, not characters, as that is what the one-byte length field
    // counts.
    const QByteArray name = host.toUtf8();
    if (name.isEmpty() || name.size() > 255)
        co_return protocolFailure(QStringLiteral("SOCKS5 target name cannot be encoded"));
    QByteArray username;
    QByteArray password;
    if (credentials) {
        username = credentials->username.toUtf8();
        password = credentials->password.toUtf8();
        // The length fields are one byte each; longer values would be cut and sent wrong.
        if (username.size() > 255 || password.size() > 255)
            co_return protocolFailure(QStringLiteral("SOCKS5 credentials longer than 255 bytes"));
    }

    // Greeting: offer no authentication, plus user name and password when there are credentials.
    if (credentials)
        socket.write(QByteArray::fromRawData("\x05\x02\x00\x02", 4));
    else
        socket.write(QByteArray::fromRawData("\x05\x01\x00", 3));
    if (auto ok = co_await socket.waitForBytes(2, deadline); !ok)
        co_return std::unexpected(ok.error());
    if (byteAt(socket.buffer(), 0) != socksVersion)
        co_return protocolFailure(QStringLiteral("Not a SOCKS5 server"));
    // Taking both bytes puts the next reply at index 0 of the buffer.
    const quint8 method = byteAt(socket.take(2), 1);

    // Without credentials both strings are empty and the request is 01 00 00; the status byte of
    // the reply then decides.
    if (method == methodUserPassword) {
        QByteArray request("\x01", 1);
        request += static_cast<char>(username.size()) + username;
        request += static_cast<char>(password.size()) + password;
        socket.write(request);
        if (auto ok = co_await socket.waitForBytes(2, deadline); !ok)
            co_return std::unexpected(ok.error());
        if (byteAt(socket.take(2), 1) != 0x00)
            co_return protocolFailure(QStringLiteral("SOCKS5 auth failed"));
    } else if (method == methodRejected) {
        co_return protocolFailure(QStringLiteral("No acceptable authentication methods"));
    }
    // Any other method goes on without authentication; the connect reply shows whether the
    // proxy agrees.

    QByteArray request("\x05\x01\x00\x03", 4);
    request += static_cast<char>(name.size()) + name;
    // High byte first: port 8080 is 0x1F90 and goes out as 1F 90.
    request += static_cast<char>(port >> 8);
    request += static_cast<char>(port & 0xFF);
    socket.write(request);
    // VER REP RSV ATYP, then the bound address (by type) and port; all of it precedes tunnel data.
    if (auto ok = co_await socket.waitForBytes(5, deadline); !ok)
        co_return std::unexpected(ok.error());
    // Five bytes are enough to size the reply, because byte 4 holds the name length when the
    // address type is 3.
    const QByteArray &reply = socket.buffer();
    if (byteAt(reply, 0) != socksVersion || byteAt(reply, 1) != 0x00)
        co_return protocolFailure(QStringLiteral("SOCKS5 connect error"));
    // The total counts from the first byte: 10 for IPv4, 22 for IPv6, and 4 + 1 + 9 + 2 = 16 for a
    // name of nine bytes.
    qsizetype length = 0;
    switch (byteAt(reply, 3)) {
    case 0x01: length = 4 + 4 + 2; break;
    case 0x03: length = 4 + 1 + byteAt(reply, 4) + 2; break;
    case 0x04: length = 4 + 16 + 2; break;
    default: co_return protocolFailure(QStringLiteral("SOCKS5 connect error"));
    }
    if (auto ok = co_await socket.waitForBytes(length, deadline); !ok)
        co_return std::unexpected(ok.error());
    (void)socket.take(length);
    co_return {};
}

} // namespace tervane::data
