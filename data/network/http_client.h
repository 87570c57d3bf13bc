#pragma once

#include "data/network/base_interceptor.h"
#include "data/network/http_request.h"
#include "data/network/http_response.h"
#include "shared/async/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace tervane::data {

class HttpTransport;
class RequestGate;

// The settings every request of an HTTP client starts from.
struct HttpClientOptions {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{90000};
    std::chrono::milliseconds sendTimeout{90000};
    std::chrono::milliseconds receiveTimeout{90000};
    bool followRedirects = true;
};

// An HTTP client over QNetworkAccessManager with an interceptor chain. Timeouts run on the
// injected clock. TLS uses the platform's standard verification unless a configuration is given
// (tests hand in one that trusts their own authority).
//
// Connect timeout: until the TLS handshake is done (or the request is on its way, for plain
// HTTP); send timeout: until the request is sent; receive timeout: the longest silence while the
// answer arrives. A timeout of zero means none. The connect timeout counts from when a request
// starts waiting for its turn at the transport's gate: one that waits past it fails unsent.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static constexpr int maxRedirects = 5;

    // Without a transport, the client has one of its own.
    HttpClient(HttpClientOptions options, std::shared_ptr<shared::Clock> clock,
               std::optional<QSslConfiguration> tlsConfiguration = {}, std::shared_ptr<HttpTransport> transport = {});
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    [[nodiscard]] HttpClientOptions &options() { return _options; }
    [[nodiscard]] const HttpClientOptions &options() const { return _options; }
    // Request hooks run in list order, then answer or error hooks in the same order.
    [[nodiscard]] QList<std::shared_ptr<BaseInterceptor>> &interceptors() { return _interceptors; }

    // A request with this client's base URL, timeouts and redirect setting.
    [[nodiscard]] HttpRequest newRequest(QByteArray method, QString path) const;

    // Runs the request through every interceptor and the network. Throws HttpError, or what an
    // interceptor throws. The client must be owned by a shared_ptr; it stays alive until done.
    QCoro::Task<HttpResponse> fetch(HttpRequest request);

    // Cancels every request of this client in flight and refuses new ones (they fail as
    // cancelled). The other clients of its transport go on.
    void close();

    // Requests of this client waiting for their turn at any origin (not yet handed to the
    // transport).
    [[nodiscard]] int waitingRequests() const;

private:
    class Transfer;
    class GatePlace;

    QCoro::Task<HttpResponse> send(HttpRequest request);
    // Waits for a place at the gate until `deadline` (none: without limit); true with a place.
    QCoro::Task<bool> enterBefore(RequestGate &gate, std::optional<shared::MonotonicTime> deadline);

    HttpClientOptions _options;
    std::shared_ptr<shared::Clock> _clock;
    std::optional<QSslConfiguration> _tlsConfiguration;
    std::shared_ptr<HttpTransport> _transport;
    QList<std::shared_ptr<BaseInterceptor>> _interceptors;
    QSet<Transfer *> _transfers;
    bool _closed = false;
};

} // namespace tervane::data
