// Each limit of ProxyVpnCore's waits against a daemon that never gets there: the wait ends at its
// deadline to the millisecond, never later and never hanging, with the platform's timers firing
// early and with the wall clock set an hour forward or back during every wait.
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "vpn/core/tests/fake_vpn_core_client.h"

using namespace tervane::app;
using namespace tervane::app::testing;
using namespace std::chrono_literals;
using tervane::testing::ClockQuirks;
using tervane::testing::FakeClock;

namespace {

const QString kLimitsConfig = QStringLiteral(R"({"outbounds":[{"type":"selector","tag":"proxy"}]})");

// What an operation ended with, as text: "success", a failure code, "true" or "false".
QCoro::Task<QString> described(QCoro::Task<ConnectResult> connecting)
{
    const ConnectResult result = co_await std::move(connecting);
    co_return isSuccess(result) ? QStringLiteral("success") : std::get<ConnectFailure>(result).code;
}

QCoro::Task<QString> described(QCoro::Task<bool> flag)
{
    co_return co_await std::move(flag) ? QStringLiteral("true") : QStringLiteral("false");
}

struct LimitCase {
    const char *name;
    std::function<void(FakeVpnCoreClient &)> arrange;
    std::function<QCoro::Task<QString>(ProxyVpnCore &)> run;
    QString outcome;
    qint64 elapsedMs;
};

void neverStarts(FakeVpnCoreClient &client)
{
    client.onConnect = [&client] { client.state = ServiceState::starting; };
}

void runsAndNeverStops(FakeVpnCoreClient &client)
{
    client.state = ServiceState::started;
    client.onDisconnect = [&client] { client.state = ServiceState::stopping; };
}

void neverAnswersStateQueries(FakeVpnCoreClient &client)
{
    client.stateHangs = true;
}

QCoro::Task<QString> connectTo(ProxyVpnCore &core)
{
    return described(core.connect(kLimitsConfig, QString()));
}

const LimitCase limitCases[] = {
    // 10 s for the start, then the internal disconnect's 2 s for a start that never comes.
    {"StartWait", neverStarts, connectTo, QStringLiteral("service_not_ready"), 10'000 + 2'000},
    // A refused start request waits 20 s; a stopped service does not end that wait.
    {"StartWaitAfterAStartError",
        [](FakeVpnCoreClient &client) {
            client.onConnect = {};
            client.connectError = std::make_exception_ptr(
                tessel::singbox::PlatformException(QStringLiteral("CONNECT_FAILED"), QStringLiteral("busy")));
        },
        connectTo, QStringLiteral("connect_failed"), 20'000},
    {"StopWait", runsAndNeverStops, [](ProxyVpnCore &core) { return described(core.disconnect()); },
        QStringLiteral("false"), 15'000},
    // The second connect finds the first session running; it waits 15 s for it to stop, then gives up.
    {"StopWaitBeforeANewSession", runsAndNeverStops, connectTo, QStringLiteral("connect_failed"), 15'000},
    {"ConnectionCheck", neverStarts, [](ProxyVpnCore &core) { return described(core.isConnected()); },
        QStringLiteral("false"), 1'500},
    {"ShortStartWaitOfClosingConnections", [](FakeVpnCoreClient &client) { client.state = ServiceState::starting; },
        [](ProxyVpnCore &core) { return described(core.closeAllConnections()); }, QStringLiteral("false"), 3'000},
    // Three attempts of a 10 s start wait, with pauses of 200, 400 and 600 ms.
    {"SelectionAttempts", [](FakeVpnCoreClient &client) { client.state = ServiceState::starting; },
        [](ProxyVpnCore &core) { return described(core.selectOutbound(QStringLiteral("http-1"), false)); },
        QStringLiteral("false"), 3 * 10'000 + 200 + 400 + 600},
    // Never reported: the 120 ms pause, the 3 s confirmation, the further 300 ms.
    {"SelectionConfirmation",
        [](FakeVpnCoreClient &client) {
            client.state = ServiceState::started;
            client.reportSelection = false;
        },
        [](ProxyVpnCore &core) { return described(core.selectOutbound(QStringLiteral("http-1"), false)); },
        QStringLiteral("true"), 120 + 3'000 + 300},
    // A daemon that never answers: each query ends at 3 s or at its wait's deadline.
    {"StateQueryWithinTheConnectionCheck", neverAnswersStateQueries,
        [](ProxyVpnCore &core) { return described(core.isConnected()); }, QStringLiteral("false"), 1'500},
    // 3 s of start wait, then the one last query's own 3 s.
    {"StateQueryWithinAStartWait", neverAnswersStateQueries,
        [](ProxyVpnCore &core) { return described(core.closeAllConnections()); }, QStringLiteral("false"),
        3'000 + 3'000},
    // An unknown state is not "stopped": the connect's own query (3 s), the internal disconnect's
    // 2 s and its last query's 3 s, then the 15 s stop wait; no session is started over it.
    {"StateQueryBeforeANewSession", neverAnswersStateQueries, connectTo, QStringLiteral("connect_failed"),
        3'000 + 2'000 + 3'000 + 15'000},
    // The internal disconnect's 2 s and its last query's 3 s, then the 15 s stop wait.
    {"StateQueryWithinAStopWait", neverAnswersStateQueries,
        [](ProxyVpnCore &core) { return described(core.disconnect()); }, QStringLiteral("false"),
        2'000 + 3'000 + 15'000},
};

class ProxyVpnCoreLimitTest : public ::testing::TestWithParam<std::tuple<LimitCase, ClockQuirks>> {
protected:
    std::shared_ptr<FakeVpnCoreClient> client = std::make_shared<FakeVpnCoreClient>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(std::get<1>(GetParam()));
    std::shared_ptr<ProxyVpnCore> core
        = ProxyVpnCore::create({.client = client, .clock = clock, .platformSupported = true, .output = [](const QString &) {}});
};

TEST_P(ProxyVpnCoreLimitTest, EndsTheWaitAtItsDeadline)
{
    const LimitCase &limit = std::get<0>(GetParam());
    limit.arrange(*client);
    const auto start = clock->monotonicNow();
    EXPECT_EQ(finishOnClock(*clock, limit.run(*core)), limit.outcome);
    EXPECT_EQ(clock->msSince(start), limit.elapsedMs);
}

INSTANTIATE_TEST_SUITE_P(Limits, ProxyVpnCoreLimitTest,
    ::testing::Combine(::testing::ValuesIn(limitCases), ::testing::ValuesIn(tervane::testing::everyClockQuirk())),
    [](const ::testing::TestParamInfo<std::tuple<LimitCase, ClockQuirks>> &info) {
        return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name;
    });

} // namespace
