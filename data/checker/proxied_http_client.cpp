/*
 * Opens a connection through a proxy, sends a request head over it and hands it on as an exchange
 * that streams both bodies. Connecting, the tunnel, optional TLS and the request head follow in
 * that order, and the exchange then owns the socket. On an exchange the request body is written
 * first, and readHead must succeed before any body read, since it picks the decoder. An awaited
 * step that fails ends the call with its error.
 */
#include "data/checker/proxied_http_client.h"

namespace tervane::data {

HttpTarget HttpTarget::https(const ServiceAddress &service, QByteArray path)
{
    return HttpTarget{true, service.host, service.portFor(true), std::move(path)};
}

HttpTarget HttpTarget::http(const ServiceAddress &service, QByteArray path)
{
    return HttpTarget{false, service.host, service.portFor(false), std::move(path)};
}

HttpExchange::HttpExchange(std::unique_ptr<ProbeSocket> socket) : _socket(std::move(socket)) {}

void HttpExchange::writeBody(const QByteArray &bytes)
{
    _socket->write(bytes);
}

void HttpExchange::writeChunk(const QByteArray &bytes)
{
    // A chunk of size zero ends a chunked body, so an empty write would close the request early.
    if (bytes.isEmpty())
        return;
    // The size goes out in hexadecimal: 26 bytes are announced as "1a".
    _socket->write(QByteArray::number(bytes.size(), 16) + "\r\n");
    _socket->write(bytes);
    _socket->write("\r\n");
}

void HttpExchange::finishChunks()
{
    _socket->write("0\r\n\r\n");
}

QCoro::Task<ProbeResult<void>> HttpExchange::flush(Deadline deadline)
{
    co_return co_await _socket->flush(deadline);
}

QCoro::Task<ProbeResult<HttpResponseHead>> HttpExchange::readHead(Deadline deadline)
{
    auto head = co_await readResponseHead(*_socket, deadline);
    if (!head)
        co_return head;
    // Chosen before the head is handed out, so that unusable framing fails here and not at the
    // first body read.
    auto decoder = HttpBodyDecoder::forResponse(*head);
    if (!decoder)
        co_return std::unexpected(decoder.error());
    _decoder = *decoder;
    co_return head;
}

QCoro::Task<ProbeResult<QByteArray>> HttpExchange::readBodyBlock(Deadline deadline)
{
    if (!_decoder)
        co_return probeFailure(ProbeError::Kind::protocol, QStringLiteral("Body read before the response head"));
    while (true) {
        // A partial chunk line stays pending until the rest arrives.
        _pending += _socket->takeAll();
        QByteArray block;
        if (auto fed = _decoder->feed(_pending, block); !fed)
            co_return std::unexpected(fed.error());
        // An empty block with the decoder done marks the end. An empty block otherwise means that
        // only framing arrived, such as a chunk's size line, and returning it would look like the
        // end, so the loop waits for more.
        if (!block.isEmpty() || _decoder->isDone())
            co_return block;
        // Undecoded bytes are kept in _pending. Left in the socket's buffer, they would satisfy
        // this wait at once and the loop would spin.
        auto more = co_await _socket->waitForData(deadline);
        if (!more)
            co_return std::unexpected(more.error());
        // The peer closed with nothing left to read; the decoder decides whether the body may end
        // there.
        if (!*more) {
            if (auto end = _decoder->finishAtClose(); !end)
                co_return std::unexpected(end.error());
            co_return QByteArray();
        }
    }
}

QCoro::Task<ProbeResult<qint64>> HttpExchange::readBodyToEnd(Deadline deadline)
{
    qint64 total = 0;
    while (true) {
        auto block = co_await readBodyBlock(deadline);
        if (!block)
            co_return std::unexpected(block.error());
        // Relies on an empty block meaning nothing but the end: blocks of 4096, 4096 and 100
        // bytes, then an empty one, give 8292.
        if (block->isEmpty())
            co_return total;
        total += block->size();
    }
}

ProxiedHttpClient::ProxiedHttpClient(std::shared_ptr<ProbeContext> context, ProxyRoute route, QSslConfiguration tls,
                                     std::chrono::milliseconds connectLimit)
    : _context(std::move(context)), _route(std::move(route)), _tls(std::move(tls)), _connectLimit(connectLimit)
{
}

QCoro::Task<ProbeResult<std::unique_ptr<HttpExchange>>> ProxiedHttpClient::open(
    QByteArray method, HttpTarget target, QList<QPair<QByteArray, QByteArray>> fields, Deadline deadline) const
{
    // Copies: the client may be gone once this coroutine resumes.
    const auto context = _context;
    const ProxyRoute route = _route;
    const QSslConfiguration tls = _tls;
    // One limit covers connecting, the tunnel and TLS together: a 3 s limit with the deadline 10 s
    // away leaves 3 s for all of them, with the deadline 1 s away just 1 s.
    const Deadline connectDeadline = Deadline::after(*context, _connectLimit).earliest(deadline);

    // Checked before the cast to 16 bits, which would turn 65537 into port 1.
    if (route.port < 1 || route.port > 65535)
        co_return probeFailure(ProbeError::Kind::network, QStringLiteral("Proxy port out of range"));
    // Each early return below destroys the socket and so cuts the connection.
    auto socket = std::make_unique<ProbeSocket>(context);
    if (auto connected = co_await socket->connectToHost(route.host, static_cast<quint16>(route.port), connectDeadline);
        !connected)
        co_return std::unexpected(connected.error());

    if (route.kind == ProxyRoute::Kind::httpConnect) {
        auto tunnel = co_await openHttpTunnel(*socket, target.host, target.port, route.credentials, connectDeadline);
        if (!tunnel)
            co_return std::unexpected(tunnel.error());
        // A value inside the successful result is the proxy's own refusal; an empty one means the
        // tunnel is open.
        if (*tunnel)
            co_return probeFailure(ProbeError::Kind::protocol,
                                   QStringLiteral("Proxy refused the tunnel with status %1").arg((*tunnel)->status));
    } else {
        auto negotiated = co_await negotiateSocks5(*socket, target.host, target.port, route.credentials, connectDeadline);
        if (!negotiated)
            co_return std::unexpected(negotiated.error());
    }
    if (target.tls) {
        if (auto secured = co_await socket->startTls(target.host, tls, connectDeadline); !secured)
            co_return std::unexpected(secured.error());
    }
    // Only queued here: the bytes go out while the caller awaits the exchange, so a failure to
    // send shows up in one of those waits.
    socket->write(httpRequestHead(method, target.path, hostHeader(target.host, target.port, target.tls), fields));
    co_return std::make_unique<HttpExchange>(std::move(socket));
}

} // namespace tervane::data
