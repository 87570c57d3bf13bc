// The checker's own limits on the real clock, against a server that accepts and then stays
// silent, as a hanging proxy does. Real timers fire a little early and the system clock may be
// set at any time; the waits must still end at their limits. Several checks run at once, so the
// test takes about one check's limit, not one per run.
#include "data/checker/proxy_checker.h"

#include "testing/fake_proxies/loopback_tls.h"
#include "testing/fake_proxies/silent_server.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

using domain::CheckProxyModel;
using domain::ProxyCheckResultModel;
using namespace std::chrono_literals;

constexpr int runs = 6;
constexpr qint64 answerLimitMs = 400;
constexpr qint64 probeLimitMs = 10'000;
// What a loaded machine may add to a timer before the event loop gets to it: under the
// sanitizers, with a test program running on every core, six timers due together were seen
// handled 510 ms late. A wait that ignores its limit overshoots by seconds.
constexpr qint64 schedulingSlackMs = 1500;
// Far past every limit: a wait that hangs fails the test instead of holding it.
constexpr auto hangGuard = 25s;

QCoro::Task<> checkInto(ProxyChecker checker, CheckProxyModel proxy, std::optional<ProxyCheckResultModel> *result,
                        int *pending, QEventLoop *loop)
{
    *result = co_await checker.checkProxy(std::move(proxy));
    if (--*pending == 0)
        loop->quit();
}

TEST(ProxyCheckerOnTheRealClock, GivesUpOnASilentServerWithinItsLimits)
{
    const auto clock = std::make_shared<shared::SystemClock>();
    testing::SilentServer server(*clock);
    ASSERT_TRUE(server.listen());
    CheckerEndpoints endpoints;
    endpoints.ipEcho = ServiceAddress{QStringLiteral("localhost"), server.port()};
    const ProxyChecker checker(ProbeEnvironment{clock, endpoints, testing::LoopbackTls::clientConfiguration()});
    const CheckProxyModel proxy{QStringLiteral("127.0.0.1"), QString::number(server.port()), {}, {}};

    QEventLoop loop;
    QTimer::singleShot(hangGuard, &loop, &QEventLoop::quit);
    std::vector<std::optional<ProxyCheckResultModel>> results(runs);
    int pending = runs;
    const shared::MonotonicTime start = clock->monotonicNow();
    std::vector<QCoro::Task<>> checks;
    for (auto &result : results)
        checks.push_back(checkInto(checker, proxy, &result, &pending, &loop));
    if (pending > 0)
        loop.exec();
    const qint64 totalMs = shared::millisecondsBetween(start, clock->monotonicNow());

    ASSERT_EQ(pending, 0) << "checks still pending after " << totalMs << " ms";
    for (const auto &result : results) {
        EXPECT_FALSE(result->isWorking);
        EXPECT_EQ(result->type, shared::TypeProxyEnum::http);
        EXPECT_EQ(result->responseTime, 0ms);
    }
    EXPECT_LE(totalMs, answerLimitMs + probeLimitMs + schedulingSlackMs);

    // The server hears of the last closes once the event loop gets to them.
    QEventLoop closing;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &closing, [&] {
        const auto &all = server.connections();
        if (std::all_of(all.cbegin(), all.cend(), [](const auto &c) { return c.closedAt.has_value(); }))
            closing.quit();
    });
    poll.start(5ms);
    QTimer::singleShot(2s, &closing, &QEventLoop::quit);
    closing.exec();

    // Each check greets the server to detect the type, then probes it over a second connection.
    QList<testing::SilentServer::Connection> connections = server.connections();
    ASSERT_EQ(connections.size(), 2 * runs);
    std::sort(connections.begin(), connections.end(),
              [](const auto &a, const auto &b) { return a.acceptedAt < b.acceptedAt; });
    for (int index = 0; index < connections.size(); ++index) {
        const auto &connection = connections.at(index);
        const bool detection = index < runs;
        const qint64 limitMs = detection ? answerLimitMs : probeLimitMs;
        SCOPED_TRACE(detection ? "detection" : "probe");
        ASSERT_TRUE(connection.closedAt.has_value());
        EXPECT_GT(connection.bytesReceived, 0);
        const qint64 heldMs = shared::millisecondsBetween(connection.acceptedAt, *connection.closedAt);
        // Never before the limit, never much after it. The accept reaches this server when the
        // event loop gets to it, after the client started counting: 53 ms later was seen on a
        // loaded machine. A timer let fire early (5 % of the limit) still falls short of this.
        const qint64 acceptLagMs = std::max<qint64>(50, limitMs / 50);
        EXPECT_GE(heldMs, limitMs - acceptLagMs);
        EXPECT_LE(heldMs, limitMs + schedulingSlackMs);
    }
}

} // namespace
} // namespace tervane::data
