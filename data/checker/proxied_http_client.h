#pragma once

#include "data/checker/checker_endpoints.h"
#include "data/checker/http_body_decoder.h"
#include "data/checker/proxy_handshakes.h"

#include <QSslConfiguration>

#include <chrono>
#include <memory>

namespace tervane::data {

// How a measurement reaches the internet.
struct ProxyRoute {
    enum class Kind { httpConnect, socks5 };
    Kind kind = Kind::httpConnect;
    QString host;
    qint64 port = 0;
    std::optional<ProxyCredentials> credentials;
};

// A request's target: scheme, service and path with query.
struct HttpTarget {
    bool tls = true;
    QString host;
    quint16 port = 443;
    QByteArray path;

    [[nodiscard]] static HttpTarget https(const ServiceAddress &service, QByteArray path);
    [[nodiscard]] static HttpTarget http(const ServiceAddress &service, QByteArray path);
};

// One request and its response on a connection of its own.
class HttpExchange {
public:
    explicit HttpExchange(std::unique_ptr<ProbeSocket> socket);

    // Request body: raw bytes (after a Content-Length field) or chunks ("Transfer-Encoding: chunked").
    void writeBody(const QByteArray &bytes);
    void writeChunk(const QByteArray &bytes);
    void finishChunks();
    [[nodiscard]] QCoro::Task<ProbeResult<void>> flush(Deadline deadline);

    [[nodiscard]] QCoro::Task<ProbeResult<HttpResponseHead>> readHead(Deadline deadline);
    // The next piece of the body as it arrives; an empty piece once the body is complete.
    [[nodiscard]] QCoro::Task<ProbeResult<QByteArray>> readBodyBlock(Deadline deadline);
    // Reads the rest of the body and gives its size.
    [[nodiscard]] QCoro::Task<ProbeResult<qint64>> readBodyToEnd(Deadline deadline);

private:
    std::unique_ptr<ProbeSocket> _socket;
    std::optional<HttpBodyDecoder> _decoder;
    QByteArray _pending;
};

// An HTTP/1.1 client whose every connection goes through one proxy. Each request gets a fresh
// connection ("Connection: close"), so nothing is shared between measurements; dropping an
// exchange cuts its connection.
class ProxiedHttpClient {
public:
    ProxiedHttpClient(std::shared_ptr<ProbeContext> context, ProxyRoute route, QSslConfiguration tls,
                      std::chrono::milliseconds connectLimit);

    // Connects to the proxy, opens the tunnel to the target (and TLS over it), all within the
    // connection limit and the deadline, then sends the request head.
    [[nodiscard]] QCoro::Task<ProbeResult<std::unique_ptr<HttpExchange>>> open(
        QByteArray method, HttpTarget target, QList<QPair<QByteArray, QByteArray>> fields, Deadline deadline) const;

    [[nodiscard]] const ProbeContext &context() const { return *_context; }

private:
    std::shared_ptr<ProbeContext> _context;
    ProxyRoute _route;
    QSslConfiguration _tls;
    std::chrono::milliseconds _connectLimit;
};

} // namespace tervane::data
