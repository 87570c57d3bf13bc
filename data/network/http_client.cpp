#include "data/network/http_client.h"

#include "data/network/http_transport.h"
#include "data/network/reply_finished.h"
#include "data/network/request_gate.h"
#include "shared/async/clock.h"
#include "shared/async/pending_work.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>

#include <utility>
#include <vector>

namespace tervane::data {

namespace {

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isJsonContentType(const QByteArray &contentType)
{
    const QByteArray media = contentType.split(';').constFirst().trimmed().toLower();
    return media == "application/json" || media == "text/json"
           || (media.startsWith("application/") && media.endsWith("+json"));
}

shared::Json decodeBody(const QByteArray &bytes, const QByteArray &contentType)
{
    if (bytes.isEmpty())
        return nullptr;
    if (isJsonContentType(contentType)) {
        shared::Json parsed = shared::parseJson(bytes);
        if (!parsed.is_discarded())
            return parsed;
    }
    // Text stays text, also when a body declared as JSON is not JSON: the status and the
    // page text are worth more to the caller than a parse failure.
    return QString::fromUtf8(bytes).toStdString();
}

bool carriesCredentials(const HttpRequest &request)
{
    return request.headers.contains("Authorization") || request.headers.contains("Cookie");
}

// Redirects never go from HTTPS to plain HTTP, and never carry credentials to another origin.
bool redirectPermitted(const HttpRequest &request, const QUrl &target)
{
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    const QUrl from = request.uri();
    if (from.scheme().toLower() == QLatin1String("https") && scheme != QLatin1String("https"))
        return false;
    return !carriesCredentials(request) || originOf(from) == originOf(target);
}

} // namespace

// Watches one QNetworkReply: moves its timeout through the phases, decides redirects and
// remembers why it was aborted.
class HttpClient::Transfer {
public:
    enum class Phase { connect, send, receive };

    // `queuedAt`: when the request began to wait for its turn; the connect phase counts from then.
    Transfer(shared::Clock &clock, const HttpRequest &request, QNetworkReply *reply, shared::MonotonicTime queuedAt)
        : _clock(clock)
        , _request(request)
        , _reply(reply)
    {
        _connections << QObject::connect(reply, &QNetworkReply::encrypted, reply, [this] {
            if (_phase == Phase::connect)
                arm(Phase::send);
        });
        _connections << QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this](qint64 sent, qint64) {
            if (_phase == Phase::connect && sent > 0)
                arm(Phase::send);
        });
        _connections << QObject::connect(reply, &QNetworkReply::requestSent, reply, [this] { arm(Phase::receive); });
        const auto progress = [this] { arm(Phase::receive); };
        _connections << QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, progress);
        _connections << QObject::connect(reply, &QNetworkReply::readyRead, reply, progress);
        _connections << QObject::connect(reply, &QNetworkReply::downloadProgress, reply, progress);
        _connections << QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this](const QList<QSslError> &errors) {
            for (const auto &error : errors)
                sslErrors << error.errorString();
        });
        _connections << QObject::connect(reply, &QNetworkReply::redirected, reply, [this](const QUrl &target) {
            if (redirectPermitted(_request, target)) {
                arm(Phase::connect);
                Q_EMIT _reply->redirectAllowed();
            } else {
                redirectRefused = true;
                _reply->abort();
            }
        });
        _lastProgress = queuedAt;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(_clock.monotonicNow() - queuedAt);
        startTimer(std::max(limitOf(Phase::connect) - waited, std::chrono::milliseconds(1)));
    }

    ~Transfer()
    {
        for (const auto &connection : std::as_const(_connections))
            QObject::disconnect(connection);
    }

    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    void cancel()
    {
        cancelled = true;
        _timer.reset();
        if (_reply)
            _reply->abort();
    }

    std::optional<HttpErrorType> timedOut;
    std::chrono::milliseconds timedOutAfter{0};
    bool cancelled = false;
    bool redirectRefused = false;
    QStringList sslErrors;

private:
    [[nodiscard]] std::chrono::milliseconds limitOf(Phase phase) const
    {
        return phase == Phase::connect ? _request.connectTimeout
               : phase == Phase::send  ? _request.sendTimeout
                                       : _request.receiveTimeout;
    }

    // Progress within the phase only notes the time: a connect sends thousands of requests at
    // once, and a platform timer made and dropped on every chunk of every answer cost more than
    // the answer itself. The timer, when it fires, looks at how long the reply has been silent.
    void arm(Phase phase)
    {
        _lastProgress = _clock.monotonicNow();
        if (phase == _phase && _timer)
            return;
        _phase = phase;
        startTimer(limitOf(phase));
    }

    // Cancels the timer of the phase before: left running, it would judge the new phase's
    // silence by the old phase's start, or time out a phase that has no limit.
    void startTimer(std::chrono::milliseconds wait)
    {
        _timer.reset();
        if (limitOf(_phase).count() <= 0)
            return;
        _timer = _clock.startTimer(wait, [this] { onTimer(); });
    }

    void onTimer()
    {
        const auto limit = limitOf(_phase);
        const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(_clock.monotonicNow() - _lastProgress);
        if (silent < limit) {
            // This timer is running the call: it is let go at the next re-arm, not here.
            _spent = std::move(_timer);
            startTimer(limit - silent);
            return;
        }
        timedOut = _phase == Phase::connect ? HttpErrorType::connectionTimeout
                   : _phase == Phase::send  ? HttpErrorType::sendTimeout
                                            : HttpErrorType::receiveTimeout;
        timedOutAfter = limit;
        // Aborted from the event loop: the timer must not die inside its own callback.
        QPointer<QNetworkReply> reply = _reply;
        QMetaObject::invokeMethod(
            reply, [reply] { if (reply) reply->abort(); }, Qt::QueuedConnection);
    }

    shared::Clock &_clock;
    const HttpRequest &_request;
    QPointer<QNetworkReply> _reply;
    Phase _phase = Phase::connect;
    shared::MonotonicTime _lastProgress{};
    std::unique_ptr<shared::TimerHandle> _timer;
    std::unique_ptr<shared::TimerHandle> _spent;
    QList<QMetaObject::Connection> _connections;
};

namespace {

HttpResponse makeResponse(QNetworkReply *reply, const HttpRequest &request)
{
    HttpResponse response;
    response.request = request;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.statusCode = status.isValid() ? status.toInt() : -1;
    QList<HttpHeaders::Entry> headers;
    for (const auto &pair : reply->rawHeaderPairs())
        headers.append({pair.first, pair.second});
    response.headers = HttpHeaders(std::move(headers));
    // An aborted reply (a refused redirect) is closed and has no body to read.
    response.body = reply->isOpen() ? decodeBody(reply->readAll(), reply->rawHeader("Content-Type")) : shared::Json();
    return response;
}

HttpErrorType transportErrorType(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorType::badCertificate;
    case QNetworkReply::OperationCanceledError:
        return HttpErrorType::cancel;
    case QNetworkReply::TimeoutError:
        return HttpErrorType::connectionTimeout;
    default:
        break;
    }
    // Connection-level failures and proxy failures.
    if (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        return HttpErrorType::connectionError;
    return HttpErrorType::unknown;
}

} // namespace

// A place taken at a gate, left once: when the answer is in, or when the request ends early.
class HttpClient::GatePlace {
public:
    explicit GatePlace(RequestGate &gate) : _gate(&gate) {}
    ~GatePlace() { leave(); }
    GatePlace(const GatePlace &) = delete;
    GatePlace &operator=(const GatePlace &) = delete;

    void leave()
    {
        if (auto *gate = std::exchange(_gate, nullptr))
            gate->leave();
    }

    // Leaves from the event loop, once the failure of this request has gone through the
    // interceptors: a failover they make then applies to the requests waiting behind it. The
    // gate belongs to the transport, which other clients may share: the place is left however
    // long this client lives.
    void leaveLater(const std::shared_ptr<HttpTransport> &transport)
    {
        if (auto *gate = std::exchange(_gate, nullptr)) {
            QMetaObject::invokeMethod(
                &transport->manager(),
                [weak = std::weak_ptr<HttpTransport>(transport), gate] {
                    if (const auto alive = weak.lock())
                        gate->leave();
                },
                Qt::QueuedConnection);
        }
    }

private:
    RequestGate *_gate;
};

int HttpClient::waitingRequests() const
{
    return _transport->waitingOf(this);
}

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<shared::Clock> clock,
                       std::optional<QSslConfiguration> tlsConfiguration, std::shared_ptr<HttpTransport> transport)
    : _options(std::move(options))
    , _clock(std::move(clock))
    , _tlsConfiguration(std::move(tlsConfiguration))
    , _transport(transport ? std::move(transport) : std::make_shared<HttpTransport>())
{
}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::newRequest(QByteArray method, QString path) const
{
    HttpRequest request;
    request.method = std::move(method);
    request.baseUrl = _options.baseUrl;
    request.path = std::move(path);
    request.connectTimeout = _options.connectTimeout;
    request.sendTimeout = _options.sendTimeout;
    request.receiveTimeout = _options.receiveTimeout;
    request.followRedirects = _options.followRedirects;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request)
{
    const auto self = shared_from_this();
    const auto chain = _interceptors;

    if (request.body && (request.body->is_object() || request.body->is_array()) && !request.headers.contains("Content-Type"))
        request.headers.set("Content-Type", "application/json");

    for (const auto &interceptor : chain) {
        RequestAction action = co_await interceptor->onRequest(request);
        if (auto *next = std::get_if<Next<HttpRequest>>(&action)) {
            request = std::move(next->value);
            continue;
        }
        if (auto *resolved = std::get_if<Resolve>(&action))
            co_return std::move(resolved->response);
        throw std::get<Reject>(std::move(action)).error;
    }

    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    try {
        response = co_await send(request);
    } catch (const HttpError &failure) {
        error = failure;
    }

    if (response) {
        for (const auto &interceptor : chain) {
            ResponseAction action = co_await interceptor->onResponse(std::move(*response));
            if (auto *next = std::get_if<Next<HttpResponse>>(&action)) {
                response = std::move(next->value);
                continue;
            }
            if (auto *resolved = std::get_if<Resolve>(&action))
                co_return std::move(resolved->response);
            throw std::get<Reject>(std::move(action)).error;
        }
        co_return std::move(*response);
    }

    for (const auto &interceptor : chain) {
        ErrorAction action = co_await interceptor->onError(std::move(*error));
        if (auto *next = std::get_if<Next<HttpError>>(&action)) {
            error = std::move(next->value);
            continue;
        }
        if (auto *resolved = std::get_if<Resolve>(&action))
            co_return std::move(resolved->response);
        throw std::get<Reject>(std::move(action)).error;
    }
    throw std::move(*error);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    const auto self = shared_from_this();
    if (_closed)
        throw HttpError(HttpErrorType::cancel, request, QStringLiteral("The client is closed"));

    const QUrl requested = request.uri();
    const QString scheme = requested.scheme().toLower();
    if (!requested.isValid() || requested.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw HttpError(HttpErrorType::unknown, request, QStringLiteral("Not a valid request URL"));

    // The connect timeout counts from here: a request that waits out its limit in the queue
    // fails unsent, so that it can fail over like one the host did not answer.
    const shared::MonotonicTime queuedAt = _clock->monotonicNow();
    const std::optional<shared::MonotonicTime> deadline = request.connectTimeout.count() > 0
        ? std::optional(queuedAt + request.connectTimeout)
        : std::nullopt;
    QUrl url = request.uri();
    RequestGate *gate = &_transport->gateOf(url);
    while (true) {
        const bool admitted = co_await enterBefore(*gate, deadline);
        if (_closed) {
            if (admitted)
                gate->leave();
            throw HttpError(HttpErrorType::cancel, request, QStringLiteral("The client is closed"));
        }
        // A place handed over at the very moment the limit ran out comes too late.
        if (admitted && deadline && _clock->hasPassed(*deadline))
            gate->leave();
        if (!admitted || (deadline && _clock->hasPassed(*deadline))) {
            throw HttpError(HttpErrorType::connectionTimeout, request,
                QStringLiteral("No progress within %1 ms").arg(request.connectTimeout.count()));
        }
        if (!request.baseUrlAtTurn)
            break;
        // The base URL may have failed over while the request waited.
        const QString baseUrl = request.baseUrlAtTurn();
        if (baseUrl == request.baseUrl)
            break;
        request.baseUrl = baseUrl;
        url = request.uri();
        RequestGate *turnGate = &_transport->gateOf(url);
        if (turnGate == gate)
            break;
        gate->leave();
        gate = turnGate;
    }
    GatePlace place(*gate);

    QNetworkRequest netRequest(url);
    for (const auto &[name, value] : request.headers.entries())
        netRequest.setRawHeader(name, value);
    netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            request.followRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                    : QNetworkRequest::ManualRedirectPolicy);
    netRequest.setMaximumRedirectsAllowed(maxRedirects);
    // The web API keeps no cookies; none are stored or sent.
    netRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    netRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (_tlsConfiguration)
        netRequest.setSslConfiguration(*_tlsConfiguration);

    // From here the request waits for the outside, however it ends: a driver of a fake clock
    // must not move time on (past its time limits) while the answer is on its way.
    const shared::PendingWork::Scope pending;
    QNetworkAccessManager &manager = _transport->manager();
    QNetworkReply *reply = request.body
                               ? manager.sendCustomRequest(netRequest, request.method, shared::toBytes(*request.body))
                               : manager.sendCustomRequest(netRequest, request.method);
    const std::unique_ptr<QNetworkReply, LaterDeleter> owner(reply);
    Transfer transfer(*_clock, request, reply, queuedAt);
    _transfers.insert(&transfer);
    co_await ReplyFinished(reply);
    _transfers.remove(&transfer);
    const auto error = reply->error();
    if (error == QNetworkReply::NoError)
        place.leave();
    else
        place.leaveLater(_transport);

    if (error == QNetworkReply::OperationCanceledError && transfer.timedOut) {
        throw HttpError(*transfer.timedOut, request,
                        QStringLiteral("No progress within %1 ms").arg(transfer.timedOutAfter.count()));
    }
    if (error == QNetworkReply::OperationCanceledError && transfer.cancelled)
        throw HttpError(HttpErrorType::cancel, request, QStringLiteral("The request was cancelled"));

    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (answered && (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied
                     || transfer.redirectRefused)) {
        HttpResponse response = makeResponse(reply, request);
        if (error == QNetworkReply::NoError && response.statusCode >= 200 && response.statusCode <= 299)
            co_return response;
        const int status = response.statusCode;
        throw HttpError(HttpErrorType::badResponse, request,
                        transfer.redirectRefused ? QStringLiteral("Redirect refused (status %1)").arg(status)
                                                 : QStringLiteral("The server answered with status %1").arg(status),
                        std::move(response));
    }

    const HttpErrorType type = transportErrorType(error);
    QString message = reply->errorString();
    if (type == HttpErrorType::badCertificate && !transfer.sslErrors.isEmpty())
        message = transfer.sslErrors.join(QStringLiteral("; "));
    throw HttpError(type, request, message);
}

QCoro::Task<bool> HttpClient::enterBefore(RequestGate &gate, std::optional<shared::MonotonicTime> deadline)
{
    RequestGate::Waiter waiter(this);
    std::unique_ptr<shared::TimerHandle> timer;
    if (deadline) {
        timer = _clock->startTimer(_clock->remainingUntil(*deadline), [this, &gate, &waiter] {
            // Resumed from the event loop: the timer must not die inside its own callback.
            if (const auto handle = gate.withdraw(waiter))
                QMetaObject::invokeMethod(
                    &_transport->manager(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }
    const bool admitted = co_await gate.enter(waiter);
    co_return admitted;
}

void HttpClient::close()
{
    // The requests resumed below may hold the last owners of this client.
    const auto self = weak_from_this().lock();
    _closed = true;
    // Its waiting requests fail at once; none may reach the network after the close.
    _transport->withdrawAllOf(this);
    // Aborting resumes the waiting requests at once, which changes the set: work on a copy.
    const auto transfers = _transfers.values();
    for (auto *transfer : transfers) {
        if (_transfers.contains(transfer))
            transfer->cancel();
    }
}

} // namespace tervane::data
