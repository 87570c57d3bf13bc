/*
 * Runs the fake API on Qt's HTTP server but writes the answers to the socket itself. handle()
 * journals each request, looks for a matching fault and then answers at once, later or not at all;
 * dispatch() finds the route and checks the token. Routes, faults and the journal outlast stop()
 * and a new start(), while held requests, delays and waits are dropped at stop(). Nothing is
 * locked: the calls belong in the thread whose event loop serves the requests.
 */
#include "testing/fake_api/fake_web_api.h"

#include "shared/async/clock.h"
#include "testing/fake_api/test_certificate.h"

#include <QAbstractHttpServer>
#include <QEventLoop>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QTimer>

namespace tervane::testing {

namespace {

// Qt names the enum keys like "Get"; dispatch() compares routes with the upper-case form, "GET".
QString methodName(QHttpServerRequest::Method method)
{
    return QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

} // namespace

// Compares segment by segment: "/proxies/<id>" against "/proxies/17" gives id = 17. Empty segments
// are skipped, so a trailing slash makes no difference. A match without parameters is an empty
// map, not nullopt.
std::optional<QMap<QString, QString>> matchRoute(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList have = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (want.size() != have.size())
        return std::nullopt;
    QMap<QString, QString> parameters;
    for (qsizetype i = 0; i < want.size(); ++i) {
        const QString &segment = want.at(i);
        if (segment.startsWith(QLatin1Char('<')) && segment.endsWith(QLatin1Char('>')))
            parameters.insert(segment.mid(1, segment.size() - 2), have.at(i));
        else if (segment != have.at(i))
            return std::nullopt;
    }
    return parameters;
}

class FakeWebApi::Server final : public QAbstractHttpServer {
public:
    explicit Server(FakeWebApi &owner)
        : QAbstractHttpServer(&owner)
        , _owner(owner)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        _owner.handle(request, socket);
        // Tells Qt that the request is taken, even if a fault leaves it unanswered for now.
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    FakeWebApi &_owner;
};

FakeWebApi::FakeWebApi(std::shared_ptr<FakeApiState> state, std::shared_ptr<shared::Clock> clock, QObject *parent)
    : QObject(parent)
    , _state(std::move(state))
    , _clock(shared::clockOrSystem(std::move(clock)))
{
}

// The server is a child object, but it must go while this object's members still exist, not later
// in QObject's destructor: closing sockets can still run the handlers connected in waitForTime().
FakeWebApi::~FakeWebApi()
{
    stop();
}

bool FakeWebApi::start(quint16 port, bool tls)
{
    // A second start() replaces the running server and drops its open requests.
    stop();
    _tls = tls;
    _server = new Server(*this);
    if (tls) {
        const auto &certificate = TestCertificate::instance();
        // The certificate must be set before listen(), which opens the port as TLS or plain.
        _server->sslSetup(certificate.serverCertificate(), certificate.serverKey());
    }
    // listen() returns the port really bound, which matters when 0 was asked for, and 0 on
    // failure.
    _port = _server->listen(QHostAddress::LocalHost, port);
    if (_port == 0) {
        delete _server;
        _server = nullptr;
        return false;
    }
    return true;
}

void FakeWebApi::stop()
{
    // Pending answers go before the server, since they write to its sockets. The waits are
    // released here because their requests will not be answered any more.
    _delays.clear();
    _held.clear();
    for (const auto &wait : std::exchange(_waits, {}))
        wait->release();
    // The listening sockets and every connection are children of the server.
    delete _server;
    _server = nullptr;
}

QString FakeWebApi::origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(_port);
}

QString FakeWebApi::baseUrl() const
{
    return origin() + QLatin1String(apiPath);
}

void FakeWebApi::route(const QString &method, const QString &pattern, Handler handler, Access access)
{
    _routes.removeIf([&](const Route &route) { return route.method == method && route.pattern == pattern; });
    // The method is stored in upper case because dispatch() compares it exactly. New routes go to
    // the end, and dispatch() takes the first match, so order matters where patterns overlap.
    _routes.append(Route{method.toUpper(), pattern, std::move(handler), access});
}

void FakeWebApi::addFault(FakeFault fault)
{
    _faults.append(std::move(fault));
}

void FakeWebApi::clearFaults()
{
    _faults.clear();
}

// The path may also be a pattern: "/proxies/<id>" collects the requests for every single proxy.
QList<FakeRequest> FakeWebApi::requestsTo(const QString &path) const
{
    QList<FakeRequest> matching;
    for (const auto &request : _journal) {
        if (request.path == path || matchRoute(path, request.path))
            matching.append(request);
    }
    return matching;
}

bool FakeWebApi::waitForRequests(qsizetype count)
{
    // Each request ends the inner loop and the count is checked again. The watchdog is new in each
    // round, so its 30 seconds limit the silence between two requests, not the whole wait, and
    // they run in real time rather than on the API's clock.
    while (_journal.size() < count) {
        QEventLoop loop;
        // Only a broken test gets here: the timer ends the wait instead of hanging the run.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        bool stalled = false;
        connect(&watchdog, &QTimer::timeout, &loop, [&] {
            stalled = true;
            loop.quit();
        });
        connect(this, &FakeWebApi::requestReceived, &loop, &QEventLoop::quit);
        watchdog.start(30000);
        loop.exec();
        if (stalled)
            return false;
    }
    return true;
}

// The first fault that matches wins, and only that one is counted down.
std::optional<FakeFault> FakeWebApi::takeFault(const FakeRequest &request)
{
    for (auto it = _faults.begin(); it != _faults.end(); ++it) {
        if (!it->method.isEmpty() && it->method.compare(request.method, Qt::CaseInsensitive) != 0)
            continue;
        if (!it->path.isEmpty() && it->path != request.path && !matchRoute(it->path, request.path))
            continue;
        // Copied first, because erasing the entry invalidates the iterator. With times = 2 the
        // first match leaves 1 and the second removes the fault; -1 is never counted.
        FakeFault fault = *it;
        if (it->times > 0 && --it->times == 0)
            _faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

FakeResponse FakeWebApi::dispatch(FakeRequest &request)
{
    bool pathKnown = false;
    for (const auto &route : std::as_const(_routes)) {
        const auto parameters = matchRoute(route.pattern, request.path);
        if (!parameters)
            continue;
        // Remembers that some pattern fits, so that a wrong method gives 405 and an unknown path
        // 404.
        pathKnown = true;
        if (route.method != request.method)
            continue;
        request.pathParameters = *parameters;
        // The token is checked only once path and method fit, so a 404 or 405 uses up none of the
        // accepted uses.
        if (route.access == Access::bearer && !_state->acceptAccessToken(request.bearerToken()))
            return FakeResponse::json({{"detail", "Given token not valid"}}, 401);
        return route.handler(request);
    }
    return pathKnown ? FakeResponse::json({{"detail", "Method not allowed."}}, 405)
                     : FakeResponse::json({{"detail", "Not found."}}, 404);
}

// An override skips dispatch(), so neither the handler nor the token check runs. The request is
// taken by value because dispatch() writes the path parameters into it.
FakeResponse FakeWebApi::answer(FakeRequest request, const std::optional<FakeResponse> &override)
{
    return override ? *override : dispatch(request);
}

void FakeWebApi::handle(const QHttpServerRequest &raw, QTcpSocket *socket)
{
    FakeRequest request;
    request.method = methodName(raw.method());
    const QString fullPath = raw.url().path();
    const QString root = QLatin1String(apiPath);
    // A path outside the API keeps its full form in the journal; the API root alone becomes "/".
    request.path = fullPath.startsWith(root) ? fullPath.mid(root.size()) : fullPath;
    if (request.path.isEmpty())
        request.path = QStringLiteral("/");
    request.query = raw.query();
    request.headers = raw.headers();
    request.body = raw.body();
    _journal.append(request);

    const std::optional<FakeFault> fault = takeFault(request);
    const QPointer<QTcpSocket> target(socket);
    const bool outsideApi = !fullPath.startsWith(root);
    // A fault's own response comes first, then the 404 for paths outside the API. Without either,
    // the route answers.
    const std::optional<FakeResponse> override =
        fault && fault->response ? fault->response
        : outsideApi             ? std::optional(FakeResponse::json({{"detail", "Not found."}}, 404))
                                 : std::nullopt;

    if (fault && fault->drop) {
        // Queued, so that the socket is aborted only after Qt's server has finished this call; by
        // then it may be gone, hence the guarded pointer.
        QMetaObject::invokeMethod(
            socket, [target] { if (target) target->abort(); }, Qt::QueuedConnection);
    } else if (fault && fault->hold) {
        _held.append(Held{target, request, override, waitForTime(socket)});
    } else if (fault && fault->delay.count() > 0) {
        // The route is asked when the timer fires, not now, so the answer reflects the state at
        // that moment. If the client has left, its handler does not run at all.
        _delays.push_back(_clock->startTimer(fault->delay, [this, target, request, override, wait = waitForTime(socket)] {
            if (target)
                write(target, answer(request, override));
            wait->release();
        }));
    } else {
        write(socket, answer(request, override));
    }
    // Comes last, so a test woken by it finds a normal answer already written and a held request
    // already in the list.
    Q_EMIT requestReceived();
}

void FakeWebApi::releaseHeld()
{
    // The list is emptied before any handler runs, so a request held meanwhile waits for the next
    // release.
    const QList<Held> held = std::exchange(_held, {});
    for (const auto &entry : held) {
        if (entry.socket)
            write(entry.socket, answer(entry.request, entry.response));
        entry.wait->release();
    }
}

FakeWebApi::TimeWait FakeWebApi::waitForTime(QTcpSocket *socket)
{
    auto wait = std::make_shared<shared::PendingWork::TimeWait>();
    // A client that timed out has ended its request already: the count is back once the server
    // sees the connection close.
    const auto release = [wait] { wait->release(); };
    // Either signal may come first, or both may come, besides the release after the answer. Each
    // handler shares ownership of the wait, so it outlives the lists that stop() clears.
    connect(socket, &QAbstractSocket::disconnected, socket, release);
    connect(socket, &QObject::destroyed, this, release);
    _waits.append(wait);
    return wait;
}

void FakeWebApi::write(QTcpSocket *socket, const FakeResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    if (!response.body.isEmpty() && !response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    // Sent even for an empty body, as 0: the client then knows the answer is complete without the
    // connection closing.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    out += response.body;
    socket->write(out);
}

} // namespace tervane::testing

#include "moc_fake_web_api.cpp"
