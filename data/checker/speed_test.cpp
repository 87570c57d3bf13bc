/*
 * Measures a proxy by a latency request, a download and an upload in that order, filling one
 * result step by step so that a failed step returns what was measured before it. run picks the
 * HTTP or SOCKS5 procedure by protocol; both use the same request helpers and share a ProbeContext
 * that carries the clock and the abort state. checkSpeeds goes through runCapped, which spawns the
 * run and waits on a CappedRun for its end or for the cap timer, while checkSpeed awaits the run
 * directly. Rates divide payload bytes by the time since just before the exchange was opened, so
 * set-up time lowers them.
 */
#include "data/checker/speed_test.h"

#include "data/checker/wakeup.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

#include <QHostAddress>

#include <algorithm>
#include <optional>

namespace tervane::data {

using domain::CheckResultSpeedModel;
using domain::ProxyModel;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;

namespace {

// Every wait for an answer, a block or a flush ends within this time.
constexpr auto stepLimit = 10s;
// The HTTP procedure's download and upload run for about this long.
constexpr qint64 timeBoxMs = 3000;
// Each block is flushed before the next is written, so this is also the amount that must get out
// within one step limit.
constexpr qsizetype uploadBlockBytes = 65'536;
// Exactly 80 blocks of 65,536 bytes.
constexpr qsizetype socksUploadBytes = 5'242'880;
const QByteArray downloadPath = "/__down?bytes=5000000";
const QByteArray uploadPath = "/__up";
const QString speedTestLog = QStringLiteral("Proxy check");

// 3,750,000 bytes in 3000 ms are 30,000,000 bits in 3 s, or 10.0 decimal megabits per second. When
// no time has passed the rate is 0.0, which avoids a division by zero.
[[nodiscard]] double megabitsPerSecond(qint64 bytes, qint64 elapsedMs, double bitsPerMegabit)
{
    const double seconds = static_cast<double>(elapsedMs) / 1000.0;
    if (seconds <= 0.0)
        return 0.0;
    return static_cast<double>(bytes) * 8.0 / seconds / bitsPerMegabit;
}

// The same transfer reads about 4.6 % lower in binary megabits, so HTTP and SOCKS5 figures do not
// compare directly.
constexpr double decimalMegabit = 1'000'000.0;
constexpr double binaryMegabit = 1024.0 * 1024.0;

// No credentials at all means the proxy admits by address; otherwise both are sent.
[[nodiscard]] std::optional<ProxyCredentials> credentialsOf(const ProxyModel &proxy)
{
    if (proxy.username.isEmpty() && proxy.password.isEmpty())
        return std::nullopt;
    return ProxyCredentials{proxy.username, proxy.password};
}

void logFailure(const ProbeContext &context, const ProxyModel &proxy, const QString &step, const ProbeError &error)
{
    // A test stopped at its cap is no news: the caller already left it behind.
    if (context.isAborted())
        return;
    shared::Log::e(QStringLiteral("%1 through %2 failed: %3").arg(step, proxy.ip, error.message), speedTestLog);
}

[[nodiscard]] std::unexpected<ProbeError> statusFailure(int status)
{
    return probeFailure(ProbeError::Kind::protocol, QStringLiteral("Answered with status %1").arg(status));
}

// The response head within the step limit; with `needsSuccess` an error status fails too. The
// caller owns the exchange and awaits at once, so the pointers stay valid.
QCoro::Task<ProbeResult<void>> readHeadOf(HttpExchange *exchange, const ProbeContext *context, bool needsSuccess)
{
    auto head = co_await exchange->readHead(Deadline::after(*context, stepLimit));
    if (!head)
        co_return std::unexpected(head.error());
    // Latency requests do not ask for success: a complete head with status 404 still proves the
    // round trip.
    if (needsSuccess && !head->isSuccess())
        co_return statusFailure(head->status);
    co_return {};
}

// GET whose head must arrive within the step limit; gives the exchange to read the body from.
QCoro::Task<ProbeResult<std::unique_ptr<HttpExchange>>> getHead(ProxiedHttpClient client, HttpTarget target,
                                                                 bool needsSuccess = false)
{
    // The client is taken by value and so lives in this coroutine's frame, which keeps its context
    // usable after each suspension.
    const auto &context = client.context();
    auto exchange = co_await client.open("GET", std::move(target), {}, Deadline::after(context, stepLimit));
    if (!exchange)
        co_return std::unexpected(exchange.error());
    // This deadline starts only once open has returned, so a slow connection does not eat into the
    // time for the head.
    if (auto head = co_await readHeadOf(exchange->get(), &context, needsSuccess); !head)
        co_return std::unexpected(head.error());
    // The caller now owns the exchange and must keep it for as long as it reads the body.
    co_return std::move(*exchange);
}

// GET whose head, and then whole body, must each arrive within the step limit.
QCoro::Task<ProbeResult<void>> fetchWhole(ProxiedHttpClient client, HttpTarget target)
{
    const auto &context = client.context();
    auto exchange = co_await getHead(client, std::move(target));
    if (!exchange)
        co_return std::unexpected(exchange.error());
    // The body is read to its end but not inspected; only its arrival matters to the latency
    // figure.
    if (auto body = co_await (*exchange)->readBodyToEnd(Deadline::after(context, stepLimit)); !body)
        co_return std::unexpected(body.error());
    co_return {};
}

QCoro::Task<CheckResultSpeedModel> measureThroughHttpProxy(std::shared_ptr<const ProbeEnvironment> environment,
                                                           std::shared_ptr<ProbeContext> context,
                                                           CheckResultSpeedModel result, Stopwatch stopwatch)
{
    // Refers into this coroutine's own result, so it stays valid while the measured fields are
    // filled in.
    const ProxyModel &proxy = result.proxy;
    const ProxiedHttpClient client(
        context, ProxyRoute{ProxyRoute::Kind::httpConnect, proxy.ip, proxy.portHttp, credentialsOf(proxy)},
        environment->tls, stepLimit);
    const CheckerEndpoints &endpoints = environment->endpoints;

    if (auto latency = co_await fetchWhole(client, HttpTarget::https(endpoints.latencyProbe, "/")); !latency) {
        logFailure(*context, proxy, QStringLiteral("Latency"), latency.error());
        co_return result;
    }
    // The stopwatch was started in run, so this covers setting up the connection as well as the
    // request and its whole body.
    result.latencyMs = stopwatch.elapsedMs();

    // A failure here also skips the upload, leaving both rates at 0.0 beside a valid latency.
    auto download = co_await SpeedTest::measureHttpDownloadSpeed(client, endpoints.speedTest);
    if (!download) {
        logFailure(*context, proxy, QStringLiteral("Download"), download.error());
        co_return result;
    }
    result.downloadMbps = *download;

    auto upload = co_await SpeedTest::measureHttpUploadSpeed(client, endpoints.speedTest);
    if (!upload) {
        logFailure(*context, proxy, QStringLiteral("Upload"), upload.error());
        co_return result;
    }
    result.uploadMbps = *upload;
    co_return result;
}

// Stops the time at the response head, while the HTTP procedure also waits for the body. The
// stopwatch is a copy that keeps the start time taken in run.
QCoro::Task<ProbeResult<qint64>> socksLatencyMs(ProxiedHttpClient client, HttpTarget target, Stopwatch stopwatch)
{
    auto exchange = co_await getHead(std::move(client), std::move(target));
    if (!exchange)
        co_return std::unexpected(exchange.error());
    co_return stopwatch.elapsedMs();
}

// The body of a download up to its end, or until `timeBox` has run its course; gives the bytes
// that arrived. Only a successful answer carries the test data; an error page is no measure of
// speed.
QCoro::Task<ProbeResult<qint64>> downloadBytes(ProxiedHttpClient client, HttpTarget target,
                                               std::optional<Stopwatch> timeBox)
{
    const auto &context = client.context();
    auto exchange = co_await getHead(client, std::move(target), true);
    if (!exchange)
        co_return std::unexpected(exchange.error());
    qint64 bytes = 0;
    while (true) {
        auto block = co_await (*exchange)->readBodyBlock(Deadline::after(context, stepLimit));
        // An error discards the bytes counted so far; a broken download gives no partial rate.
        if (!block)
            co_return std::unexpected(block.error());
        // An empty block marks the end of the body.
        if (block->isEmpty())
            co_return bytes;
        bytes += block->size();
        // Checked after counting, so the block that crosses the limit is included. If one arrives
        // at 2.9 s and the next at 4 s, both count, and the caller divides by the time that really
        // passed.
        if (timeBox && timeBox->elapsedMs() >= timeBoxMs)
            co_return bytes;
    }
}

QCoro::Task<ProbeResult<qint64>> socksUpload(ProxiedHttpClient client, HttpTarget target)
{
    const auto &context = client.context();
    const QByteArray body(socksUploadBytes, '\x01');
    // The length is announced up front, so the loop below must write exactly that many bytes
    // before the server can answer.
    const QList<QPair<QByteArray, QByteArray>> fields{{"Content-Type", "application/octet-stream"},
                                                      {"Content-Length", QByteArray::number(body.size())}};
    auto exchange = co_await client.open("POST", std::move(target), fields, Deadline::after(context, stepLimit));
    if (!exchange)
        co_return std::unexpected(exchange.error());
    for (qsizetype offset = 0; offset < body.size(); offset += uploadBlockBytes) {
        (*exchange)->writeBody(body.sliced(offset, std::min(uploadBlockBytes, body.size() - offset)));
        // Waiting here keeps at most one block queued by this loop and gives each block a time
        // limit of its own.
        if (auto flushed = co_await (*exchange)->flush(Deadline::after(context, stepLimit)); !flushed)
            co_return std::unexpected(flushed.error());
    }
    // Waiting for a success answer makes the measured time reach to the server's reply, not just
    // to the last local write.
    if (auto head = co_await readHeadOf(exchange->get(), &context, true); !head)
        co_return std::unexpected(head.error());
    if (auto rest = co_await (*exchange)->readBodyToEnd(Deadline::after(context, stepLimit)); !rest)
        co_return std::unexpected(rest.error());
    // Reached only when the whole body was sent and accepted, so the full size is the right count.
    co_return body.size();
}

QCoro::Task<CheckResultSpeedModel> measureThroughSocks5Proxy(std::shared_ptr<const ProbeEnvironment> environment,
                                                             std::shared_ptr<ProbeContext> context,
                                                             CheckResultSpeedModel result, Stopwatch stopwatch)
{
    const ProxyModel &proxy = result.proxy;
    // QHostAddress parses literals and looks nothing up, so a host name is null here. The result
    // then goes back with latency -1 and both rates 0.0, before any connection is tried.
    if (QHostAddress(proxy.ip).isNull()) {
        logFailure(*context, proxy, QStringLiteral("SOCKS5 test"),
                   ProbeError{ProbeError::Kind::protocol, QStringLiteral("the address is not a numeric IP address")});
        co_return result;
    }
    const ProxiedHttpClient client(
        context, ProxyRoute{ProxyRoute::Kind::socks5, proxy.ip, proxy.portSocks5, credentialsOf(proxy)},
        environment->tls, stepLimit);
    const CheckerEndpoints &endpoints = environment->endpoints;

    auto latency = co_await socksLatencyMs(client, HttpTarget::http(endpoints.latencyProbe, "/generate_204"),
                                           stopwatch);
    if (!latency) {
        logFailure(*context, proxy, QStringLiteral("Latency"), latency.error());
        co_return result;
    }
    result.latencyMs = *latency;
    // Restarts the clock so that the download rate excludes the latency request; without it the
    // earlier time would lower the rate.
    stopwatch.reset();

    // The whole fixed-size file, with no time box.
    const HttpTarget download = HttpTarget::http(endpoints.speedTest, downloadPath);
    const std::optional<Stopwatch> wholeFile;
    auto downloaded = co_await downloadBytes(client, download, wholeFile);
    if (!downloaded) {
        logFailure(*context, proxy, QStringLiteral("Download"), downloaded.error());
        co_return result;
    }
    // 5,242,880 bytes in 4000 ms would give 40 binary megabits over 4 s, or 10.0.
    result.downloadMbps = megabitsPerSecond(*downloaded, stopwatch.elapsedMs(), binaryMegabit);
    // The upload likewise needs a fresh start, taken before its exchange is opened.
    stopwatch.reset();

    auto uploaded = co_await socksUpload(client, HttpTarget::http(endpoints.speedTest, uploadPath));
    if (!uploaded) {
        logFailure(*context, proxy, QStringLiteral("Upload"), uploaded.error());
        co_return result;
    }
    result.uploadMbps = megabitsPerSecond(*uploaded, stopwatch.elapsedMs(), binaryMegabit);
    co_return result;
}

// Where a capped test and the loop waiting for it meet.
struct CappedRun {
    // Stays empty when the test threw; finished is set even then, so the waiter is released and
    // the proxy is left out.
    std::optional<CheckResultSpeedModel> result;
    bool finished = false;
    bool timedOut = false;
    Wakeup wakeup;
};

// The run is shared by this task, the cap timer and the waiter, so a test that ends after the
// waiter has left still writes into a live object.
QCoro::Task<> completeInto(std::shared_ptr<CappedRun> run, QCoro::Task<CheckResultSpeedModel> test)
{
    // The task is spawned and not awaited by runCapped, so an exception has to be handled here. If
    // it escaped, finished would stay false and the waiter would sit until the cap.
    try {
        run->result = co_await std::move(test);
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("Speed test failed: %1").arg(QString::fromUtf8(error.what())), speedTestLog);
    }
    // Set before the wake: a waiter resumed first would find the flag still false and wait again.
    run->finished = true;
    run->wakeup.wake();
}

} // namespace

SpeedTest::SpeedTest(ProbeEnvironment environment)
    : _environment(std::make_shared<const ProbeEnvironment>(std::move(environment)))
{
}

QCoro::Task<QList<CheckResultSpeedModel>> SpeedTest::checkSpeeds(QList<ProxyModel> proxies,
                                                                  TypeProxyEnum defaultProtocol) const
{
    // A local copy keeps the environment alive and means that no member is read after a
    // suspension, even if this object is gone by then.
    const auto environment = _environment;
    QList<CheckResultSpeedModel> results;
    for (const ProxyModel &proxy : proxies) {
        // Each proxy is awaited before the next starts, so four proxies that hit the cap take
        // about two minutes. An aborted test may still be winding down when its successor begins.
        if (auto result = co_await runCapped(environment, proxy, defaultProtocol))
            results.append(*result);
    }
    co_return results;
}

QCoro::Task<CheckResultSpeedModel> SpeedTest::checkSpeed(ProxyModel proxy, TypeProxyEnum defaultProtocol) const
{
    const auto environment = _environment;
    co_return co_await run(environment, std::make_shared<ProbeContext>(environment->clock), std::move(proxy),
                           defaultProtocol);
}

QCoro::Task<CheckResultSpeedModel> SpeedTest::run(std::shared_ptr<const ProbeEnvironment> environment,
                                                  std::shared_ptr<ProbeContext> context, ProxyModel proxy,
                                                  TypeProxyEnum defaultProtocol)
{
    // Started before anything else, as the latency is counted from here.
    const Stopwatch stopwatch(*context);
    // Must be read before the proxy is moved into the result below.
    const TypeProxyEnum protocol = proxy.typeProtocol == TypeProxyEnum::none ? defaultProtocol : proxy.typeProtocol;
    CheckResultSpeedModel result{std::move(proxy), -1, 0.0, 0.0};
    switch (protocol) {
    case TypeProxyEnum::http:
        co_return co_await measureThroughHttpProxy(environment, context, std::move(result), stopwatch);
    case TypeProxyEnum::socks:
        co_return co_await measureThroughSocks5Proxy(environment, context, std::move(result), stopwatch);
    // Nothing is measured or logged for these. The result goes back with latency -1 and rates 0.0,
    // and runCapped treats it as a finished test, so it does appear in the list. The same happens
    // when both the proxy and the default say none.
    case TypeProxyEnum::vless:
    case TypeProxyEnum::shadowsocks:
    case TypeProxyEnum::none:
        break;
    }
    co_return result;
}

QCoro::Task<std::optional<CheckResultSpeedModel>> SpeedTest::runCapped(
    std::shared_ptr<const ProbeEnvironment> environment, ProxyModel proxy, TypeProxyEnum defaultProtocol)
{
    // Each test has its own context, so aborting it does not touch any other test.
    auto context = std::make_shared<ProbeContext>(environment->clock);
    auto capped = std::make_shared<CappedRun>();
    // Spawned, because awaiting it directly would leave no way to return at the cap.
    shared::spawn(completeInto(capped, run(environment, context, std::move(proxy), defaultProtocol)));
    const auto cap = environment->clock->startTimer(testCap, [capped] {
        capped->timedOut = true;
        capped->wakeup.wake();
    });
    // The flags are tested before the first wait, so a test that has already finished is not
    // waited for.
    while (!capped->finished && !capped->timedOut)
        co_await capped->wakeup.wait();
    // Looked at first: if the test ended and the timer fired before this resumed, the result is
    // kept.
    if (capped->finished)
        co_return capped->result;
    // Past the cap: cut its connections so it ends now; whatever it still reports is dropped.
    context->abort();
    co_return std::nullopt;
}

QCoro::Task<ProbeResult<double>> SpeedTest::measureHttpDownloadSpeed(ProxiedHttpClient client,
                                                                     ServiceAddress speedTest)
{
    const Stopwatch stopwatch(client.context());
    const HttpTarget download = HttpTarget::https(speedTest, downloadPath);
    // A copy with the same start time, so set-up counts against the time box: one second of
    // connecting leaves about two for the data.
    const std::optional<Stopwatch> timeBox = stopwatch;
    const auto bytes = co_await downloadBytes(client, download, timeBox);
    if (!bytes)
        co_return std::unexpected(bytes.error());
    co_return megabitsPerSecond(*bytes, stopwatch.elapsedMs(), decimalMegabit);
}

QCoro::Task<ProbeResult<double>> SpeedTest::measureHttpUploadSpeed(ProxiedHttpClient client, ServiceAddress speedTest)
{
    const auto &context = client.context();
    const Stopwatch stopwatch(context);
    // Chunked, because the total size is not known until the time box ends.
    const QList<QPair<QByteArray, QByteArray>> fields{{"Content-Type", "application/octet-stream"},
                                                      {"Transfer-Encoding", "chunked"}};
    auto exchange = co_await client.open("POST", HttpTarget::https(speedTest, uploadPath), fields,
                                         Deadline::after(context, stepLimit));
    if (!exchange)
        co_return std::unexpected(exchange.error());
    const QByteArray block(uploadBlockBytes, '\0');
    qint64 bytes = 0;
    // Checked between blocks, so the last one may run past three seconds. If opening the exchange
    // took that long already, no block is sent and the rate is 0.0.
    while (stopwatch.elapsedMs() < timeBoxMs) {
        (*exchange)->writeChunk(block);
        if (auto flushed = co_await (*exchange)->flush(Deadline::after(context, stepLimit)); !flushed)
            co_return std::unexpected(flushed.error());
        // Counted only after its flush, and without the chunk framing, so the figure is payload
        // alone.
        bytes += block.size();
    }
    (*exchange)->finishChunks();
    // The closing chunk has to be out before the server can know that the body is complete and
    // answer.
    if (auto flushed = co_await (*exchange)->flush(Deadline::after(context, stepLimit)); !flushed)
        co_return std::unexpected(flushed.error());
    // Head and remaining body share this one deadline, unlike the downloads, where each wait gets
    // a new one.
    const Deadline answerDeadline = Deadline::after(context, stepLimit);
    auto head = co_await (*exchange)->readHead(answerDeadline);
    if (!head)
        co_return std::unexpected(head.error());
    if (!head->isSuccess())
        co_return statusFailure(head->status);
    if (auto rest = co_await (*exchange)->readBodyToEnd(answerDeadline); !rest)
        co_return std::unexpected(rest.error());
    // The time includes waiting for the answer: 30 blocks are 1,966,080 bytes, which over 3.2 s
    // give about 4.9 megabits per second.
    co_return megabitsPerSecond(bytes, stopwatch.elapsedMs(), decimalMegabit);
}

} // namespace tervane::data
