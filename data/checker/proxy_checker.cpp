/*
 * Tests proxies by fetching an answer from an IP echo service through each one, and reports
 * whether that worked, how long it took and the anonymity level. The list is worked through one
 * proxy at a time. For each, a short SOCKS5 greeting on a connection of its own finds the type,
 * then the matching check runs on a new connection with its own context, deadline and stopwatch.
 * Failed steps become a not-working result, while an exception leaves that proxy out of the
 * results.
 */
#include "data/checker/proxy_checker.h"

#include "data/checker/proxy_handshakes.h"
#include "shared/logging/log.h"

#include <QStringDecoder>

namespace tervane::data {

using domain::CheckProxyModel;
using domain::ProxyCheckResultModel;
using shared::ProxyAnonymityLevel;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;

namespace {

// Every probe ends within this time, whatever the proxy does.
constexpr auto probeLimit = 10s;
// A host that does not connect in this time is taken for HTTP and then gets the whole probeLimit
// in _checkHttp, so a silent address takes about 12 s: 2 s here and 10 s there.
constexpr auto detectConnectLimit = 2s;
// Covers sending the greeting and receiving the reply together, counted from the established
// connection. A SOCKS5 proxy that answers later is taken for HTTP.
constexpr auto detectAnswerLimit = 400ms;
constexpr auto socksConnectLimit = 3s;

// Must hold before a port is cast to quint16, which would turn 65616 into 80.
[[nodiscard]] bool isPort(qint64 port)
{
    return port >= 1 && port <= 65535;
}

// Zero time and unknown anonymity, so nothing measured before the failure reaches the result.
[[nodiscard]] ProxyCheckResultModel notWorking(const CheckProxyModel &proxy, qint64 port, TypeProxyEnum type)
{
    return ProxyCheckResultModel{proxy.host, port, false, 0ms, ProxyAnonymityLevel::unknown, type};
}

// The credentials count only when both are given.
[[nodiscard]] std::optional<ProxyCredentials> credentialsOf(const CheckProxyModel &proxy)
{
    if (!proxy.username || !proxy.password)
        return std::nullopt;
    return ProxyCredentials{*proxy.username, *proxy.password};
}

// No "Via" field: nobody announced forwarding; one with a value: a proxy named itself; one
// without: something forwarded but hid itself. More than one cannot be read as one value.
[[nodiscard]] std::optional<ProxyAnonymityLevel> anonymityFromVia(const QList<QByteArray> &via)
{
    if (via.isEmpty())
        return ProxyAnonymityLevel::high;
    if (via.size() > 1)
        return std::nullopt;
    return via.constFirst().trimmed().isEmpty() ? ProxyAnonymityLevel::medium : ProxyAnonymityLevel::low;
}

// What a check through a proxy measures with: its clock, its overall deadline, the IP echo service
// it asks, and a stopwatch started now.
struct EchoProbe {
    // Both checks unpack this struct by position, so a change in the order of the fields changes
    // what their names stand for.
    std::shared_ptr<ProbeContext> context;
    Deadline deadline;
    ServiceAddress echo;
    quint16 echoPort;
    // Keeps a plain pointer to the context, which the shared pointer in the same struct keeps
    // alive.
    Stopwatch stopwatch;
};

// The deadline and the stopwatch both start here, so call it right before connecting; the time
// spent on finding the type is then not counted.
[[nodiscard]] EchoProbe startEchoProbe(const ProbeEnvironment &environment)
{
    auto context = std::make_shared<ProbeContext>(environment.clock);
    const ServiceAddress &echo = environment.endpoints.ipEcho;
    return EchoProbe{context, Deadline::after(*context, probeLimit), echo, echo.portFor(true), Stopwatch(*context)};
}

[[nodiscard]] qint64 parsePort(const QString &text)
{
    bool ok = false;
    // Text that is not a whole decimal number becomes 0, which isPort rejects, so one test covers
    // unreadable and out-of-range ports: " 1080 " gives 1080, "80a" gives 0.
    const qint64 port = text.trimmed().toLongLong(&ok, 10);
    return ok ? port : 0;
}

} // namespace

ProxyChecker::ProxyChecker(ProbeEnvironment environment)
    : _environment(std::make_shared<const ProbeEnvironment>(std::move(environment)))
{
}

QCoro::Task<QList<ProxyCheckResultModel>> ProxyChecker::checkProxies(QList<CheckProxyModel> proxies) const
{
    // The coroutine keeps its own copy, which shares the environment, because the checker may be
    // destroyed while a check is suspended.
    const ProxyChecker self = *this;
    QList<ProxyCheckResultModel> results;
    for (const CheckProxyModel &proxy : proxies) {
        // An exception costs only its own proxy. The results can then be shorter than the input,
        // so positions in the two lists need not agree.
        try {
            results.append(co_await self.checkProxy(proxy));
        } catch (const std::exception &error) {
            shared::Log::e(QStringLiteral("Check of %1 failed: %2").arg(proxy.host, QString::fromUtf8(error.what())),
                           QStringLiteral("Proxy check"));
        }
    }
    co_return results;
}

QCoro::Task<ProxyCheckResultModel> ProxyChecker::checkProxy(CheckProxyModel proxy) const
{
    const ProxyChecker self = *this;
    const qint64 port = parsePort(proxy.port);
    // An invalid port comes back as http without a connection being made, and _checkHttp turns it
    // into the failed result.
    const TypeProxyEnum type = co_await self.detectProxyType(proxy.host, port);
    if (type == TypeProxyEnum::socks)
        co_return co_await self._checkSocks5(std::move(proxy), port);
    co_return co_await self._checkHttp(std::move(proxy), port, type);
}

// Every outcome but a SOCKS5 reply, a failed connection included, gives http. That answer is
// therefore a fallback and does not show that the host speaks HTTP.
QCoro::Task<TypeProxyEnum> ProxyChecker::detectProxyType(QString host, qint64 port) const
{
    const auto environment = _environment;
    if (!isPort(port))
        co_return TypeProxyEnum::http;
    auto context = std::make_shared<ProbeContext>(environment->clock);
    ProbeSocket socket(context);
    if (!co_await socket.connectToHost(host, static_cast<quint16>(port), Deadline::after(*context, detectConnectLimit)))
        co_return TypeProxyEnum::http;
    // A SOCKS5 greeting that offers only "no authentication".
    socket.write(QByteArray::fromRawData("\x05\x01\x00", 3));
    const Deadline answerDeadline = Deadline::after(*context, detectAnswerLimit);
    if (!co_await socket.flush(answerDeadline))
        co_return TypeProxyEnum::http;
    if (!co_await socket.waitForBytes(2, answerDeadline))
        co_return TypeProxyEnum::http;
    // The first reply byte is the version. The second, the chosen method, is not looked at, so a
    // SOCKS5 proxy that turns down the greeting for want of a login is still recognised.
    co_return socket.buffer().at(0) == 0x05 ? TypeProxyEnum::socks : TypeProxyEnum::http;
}

QCoro::Task<ProxyCheckResultModel> ProxyChecker::_checkHttp(CheckProxyModel proxy, qint64 port,
                                                            TypeProxyEnum detected) const
{
    const auto environment = _environment;
    const ProxyCheckResultModel failed = notWorking(proxy, port, TypeProxyEnum::http);
    if (!isPort(port))
        co_return failed;
    const auto [context, deadline, echo, echoPort, stopwatch] = startEchoProbe(*environment);
    ProbeSocket socket(context);
    if (!co_await socket.connectToHost(proxy.host, static_cast<quint16>(port), deadline))
        co_return failed;
    // Three outcomes: an error, a refusal that carries the proxy's response, or an empty value for
    // an open tunnel.
    auto tunnel = co_await openHttpTunnel(socket, echo.host, echoPort, credentialsOf(proxy), deadline);
    if (!tunnel)
        co_return failed;
    HttpResponseHead head;
    if (*tunnel) {
        // The proxy refused the tunnel (407 for wrong credentials): its answer is the response.
        head = std::move(**tunnel);
    } else {
        if (!co_await socket.startTls(echo.host, environment->tls, deadline))
            co_return failed;
        socket.write(httpRequestHead("GET", "/json", hostHeader(echo.host, echoPort, true)));
        auto response = co_await readResponseHead(socket, deadline);
        if (!response)
            co_return failed;
        head = std::move(*response);
    }
    // Covers connecting, the tunnel and, when it opened, TLS and the echo request up to the end of
    // the response head; the body is not waited for.
    const qint64 elapsedMs = stopwatch.elapsedMs();
    const auto anonymity = anonymityFromVia(head.values("via"));
    if (!anonymity)
        co_return failed;
    // Only status 200 counts as working. A 407 refusal gives a not-working result too, but unlike
    // the failed one it keeps its measured time and anonymity level.
    co_return ProxyCheckResultModel{proxy.host, port, head.status == 200, std::chrono::milliseconds(elapsedMs),
                                    *anonymity, detected};
}

QCoro::Task<ProxyCheckResultModel> ProxyChecker::_checkSocks5(CheckProxyModel proxy, qint64 port) const
{
    const auto environment = _environment;
    const ProxyCheckResultModel failed = notWorking(proxy, port, TypeProxyEnum::socks);
    if (!isPort(port))
        co_return failed;
    const auto [context, deadline, echo, echoPort, stopwatch] = startEchoProbe(*environment);
    ProbeSocket socket(context);
    // Connecting may use 3 s at most; the later steps get whatever is left of the overall 10 s.
    if (!co_await socket.connectToHost(proxy.host, static_cast<quint16>(port),
                                       Deadline::after(*context, socksConnectLimit).earliest(deadline)))
        co_return failed;
    if (!co_await negotiateSocks5(socket, echo.host, echoPort, credentialsOf(proxy), deadline))
        co_return failed;
    if (!co_await socket.startTls(echo.host, environment->tls, deadline))
        co_return failed;
    socket.write(httpRequestHead("GET", "/json", hostHeader(echo.host, echoPort, true)));
    // The response is collected without parsing its head or length, so the server's close is its
    // only end mark. A connection kept open runs into the deadline and fails the check.
    if (!co_await socket.waitForClose(deadline))
        co_return failed;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString response = decoder(socket.buffer());
    // One invalid UTF-8 sequence anywhere in the response fails the check before the text is
    // searched.
    if (decoder.hasError())
        co_return failed;
    const qint64 elapsedMs = stopwatch.elapsedMs();
    // Searches head and body as one text, with the colon directly after the quoted key; the status
    // is not consulted.
    const bool echoed = response.contains(QLatin1String("\"ip\":"));
    // The anonymity level is fixed on this path, since no Via field is read.
    co_return ProxyCheckResultModel{proxy.host, port, echoed, std::chrono::milliseconds(elapsedMs),
                                    ProxyAnonymityLevel::high, TypeProxyEnum::socks};
}

} // namespace tervane::data
