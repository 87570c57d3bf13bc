// ProxyVpnCore over a scripted core client and a fake clock: the exclusive chain, the waits,
// retries and confirmations with their exact timing, every failure code, and the streams.
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "vpn/core/tests/fake_vpn_core_client.h"

using namespace tervane::app;
using namespace tervane::app::testing;
using namespace std::chrono_literals;
using tervane::testing::FakeClock;
using tessel::singbox::OutboundGroupItem;
using tessel::singbox::PlatformException;
using tessel::singbox::ProcessNotFoundException;

namespace {

// The tests compare checkedConfigs and startedConfigs with this exact text, so the core has to
// hand the configuration on unchanged.
const QString kConfig = QStringLiteral(R"({"outbounds":[{"type":"selector","tag":"proxy"}]})");

// Every test also runs with early timers and with the wall clock set an hour forward or back
// during each wait: no wait may end sooner or later for it.
class ProxyVpnCoreTest : public ::testing::TestWithParam<tervane::testing::ClockQuirks> {
protected:
    // Builds a core over whatever `client` points to at this moment. A test that replaces `client`
    // must call this again, or the old core goes on talking to the old fake.
    std::shared_ptr<ProxyVpnCore> makeCore(bool platformSupported = true)
    {
        auto made = ProxyVpnCore::create({.client = client,
            .clock = clock,
            .platformSupported = platformSupported,
            .output = [this](const QString &line) { output.append(line); }});
        // Listening starts before any call is made on the core, so `statuses` also holds the first
        // `connecting`. Each core made this way appends to the same list, hence the
        // `statuses.clear()` calls in tests that build several.
        subscriptions.push_back(made->statusStream().listen([this](const ConnectionStatus &s) { statuses.append(s); }));
        return made;
    }

    // Milliseconds of fake time the call took.
    template<typename T>
    std::pair<T, qint64> timed(QCoro::Task<T> task)
    {
        // QCoro tasks start eagerly, so the call may already have run up to its first wait by now.
        // Time is read from the monotonic clock because the quirks move the wall clock: an hour's
        // jump would show up as 3,600,000 ms.
        const auto before = clock->monotonicNow();
        T result = finishOnClock(*clock, std::move(task));
        return {result, clock->msSince(before)};
    }

    // Runs `step` once the fake clock has moved on by `delay`.
    void later(std::chrono::milliseconds delay, std::function<void()> step)
    {
        // The delay counts from this call, not from the start of the test: used inside `onConnect`
        // it counts from the moment the start was sent. The handle is kept in the fixture so that
        // it outlives the hook that set the timer.
        timers.push_back(clock->startTimer(delay, std::move(step)));
    }

    // Works on a copy, so the journal itself stays whole for later checks. Every occurrence of the
    // entry is removed; the tests use it to compare the order of the other calls exactly, wherever
    // and however often `initialize` was asked.
    [[nodiscard]] QStringList journalWithout(const QString &entry) const
    {
        QStringList calls = client->journal;
        calls.removeAll(entry);
        return calls;
    }

    std::shared_ptr<FakeVpnCoreClient> client = std::make_shared<FakeVpnCoreClient>();
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may be used in
    // a member initializer.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(GetParam());
    QStringList output;
    QList<ConnectionStatus> statuses;
    std::vector<tessel::singbox::StreamSubscription> subscriptions;
    std::vector<std::unique_ptr<tervane::shared::TimerHandle>> timers;
    // Must stay the last member: its initializer runs makeCore(), which uses `client`, `clock`,
    // `output`, `statuses` and `subscriptions`, and members are initialized in the order of
    // declaration.
    std::shared_ptr<ProxyVpnCore> core = makeCore();
};

TEST_P(ProxyVpnCoreTest, ConnectChecksAndStartsTheConfigurationThenSelectsTheOutbound)
{
    const auto result = finishOnClock(*clock, core->connect(kConfig, QStringLiteral("vless-12")));

    EXPECT_EQ(result, ConnectResult(ConnectSuccess{}));
    EXPECT_EQ(client->checkedConfigs, QStringList{kConfig});
    EXPECT_EQ(client->startedConfigs, QStringList{kConfig});
    // The whole list is compared, so this fixes the order: permission first, then the check of the
    // configuration, then the start, and the selection only once the service runs.
    EXPECT_EQ(journalWithout(QStringLiteral("initialize")),
        (QStringList{QStringLiteral("permission"), QStringLiteral("checkConfig"), QStringLiteral("connect"),
            QStringLiteral("select:vless-12")}));
    // An exact list: a second `connecting` or `connected` for the same session would fail here.
    EXPECT_EQ(statuses, (QList<ConnectionStatus>{ConnectionStatus::connecting, ConnectionStatus::connected}));
    EXPECT_EQ(core->lastReportedOutbound(), QStringLiteral("vless-12"));
    EXPECT_TRUE(output.contains(QStringLiteral("singbox-go [outbound] vless-12")));

    // The first connect left a `select:` entry in the journal, which would defeat the search
    // below.
    client->journal.clear();
    EXPECT_TRUE(isSuccess(finishOnClock(*clock, core->connect(kConfig, QString()))));
    // QStringList::contains matches whole entries only. Joining the journal into one string finds
    // a selection with any tag, even an empty one.
    EXPECT_FALSE(client->journal.join(u',').contains(QLatin1String("select:"))) << "an empty tag selects nothing";
}

TEST_P(ProxyVpnCoreTest, ASecondConnectStopsTheFirstSessionWaitsAndPausesBeforeItsOwn)
{
    finishOnClock(*clock, core->connect(kConfig, QString()));
    client->journal.clear();
    // The daemon takes 2 s to stop.
    client->onDisconnect = [this] {
        // Replaces the fake's own reaction to a disconnect: the request returns while the service
        // is still stopping, so the core has to wait for `stopped` before it may start the second
        // session.
        client->state = ServiceState::stopping;
        later(2s, [this] { client->state = ServiceState::stopped; });
    };

    const auto [result, elapsed] = timed(core->connect(QStringLiteral("{\"second\":true}"), QString()));

    EXPECT_TRUE(isSuccess(result));
    // Permission is asked while the first session still runs. The second configuration is checked
    // only after the old connections are closed and the old session is stopped.
    EXPECT_EQ(journalWithout(QStringLiteral("initialize")),
        (QStringList{QStringLiteral("permission"), QStringLiteral("close"), QStringLiteral("disconnect"),
            QStringLiteral("checkConfig"), QStringLiteral("connect")}));
    EXPECT_EQ(client->startedConfigs.last(), QStringLiteral("{\"second\":true}"));
    // 2 s of stopping, the 600 ms pause, the 300 ms pause after the start.
    EXPECT_EQ(elapsed, 2'000 + 600 + 300);
}

TEST_P(ProxyVpnCoreTest, ExclusiveOperationsRunStrictlyInCallOrder)
{
    // The start takes a while, so the other calls arrive while connect still waits.
    client->onConnect = [this] {
        client->state = ServiceState::starting;
        later(1s, [this] { client->state = ServiceState::started; });
    };
    QStringList finished;
    // `start` begins a call without driving the clock, so all three are under way before any fake
    // time passes. Only the first can reach the client; the others queue behind it.
    const auto connecting = start(core->connect(kConfig, QStringLiteral("http-1")));
    const auto disconnecting = start(core->disconnect());
    const auto selecting = start(core->selectOutbound(QStringLiteral("http-2"), false));
    EXPECT_FALSE(connecting->done);
    EXPECT_EQ(client->journal.count(QStringLiteral("disconnect")), 0) << "the disconnect waits for the connect";

    // Driving the last call is enough: it cannot finish before the two ahead of it have finished.
    runOnClock(*clock, selecting);
    // Has to be an ASSERT, because the values dereferenced below exist only once the calls are
    // done.
    ASSERT_TRUE(connecting->done && disconnecting->done);
    EXPECT_TRUE(isSuccess(*connecting->value));
    EXPECT_TRUE(*disconnecting->value);
    // Run out of turn, between the connect and the disconnect, the selection would have met a
    // started service and returned true.
    EXPECT_FALSE(*selecting->value) << "the selection ran after the disconnect and found the service stopped";
    const QStringList calls = journalWithout(QStringLiteral("initialize"));
    EXPECT_LT(calls.indexOf(QStringLiteral("select:http-1")), calls.indexOf(QStringLiteral("disconnect")));
    EXPECT_FALSE(calls.contains(QStringLiteral("select:http-2")));
}

TEST_P(ProxyVpnCoreTest, AFailingOperationDoesNotBlockTheNextOne)
{
    // The error stays set and fails each disconnect until the test clears it below.
    client->disconnectError
        = std::make_exception_ptr(PlatformException(QStringLiteral("DISCONNECT_FAILED"), QStringLiteral("busy")));
    finishOnClock(*clock, core->connect(kConfig, QString()));
    const auto failing = start(core->disconnect());
    // Queued behind the failing disconnect. Its answer does not matter here, only that it finishes
    // at all: a chain broken by the failure would leave it waiting.
    const auto next = start(core->isConnected());
    runOnClock(*clock, failing);
    runOnClock(*clock, next);
    // The client's exception does not reach the caller: disconnect() turns it into false and an
    // `error` status.
    EXPECT_FALSE(*failing->value);
    EXPECT_EQ(statuses.last(), ConnectionStatus::error);
    client->disconnectError = nullptr;
    EXPECT_TRUE(finishOnClock(*clock, core->disconnect()));
    // The failed attempt also left statuses in the list, so only the last two, those of the
    // successful disconnect, are compared.
    EXPECT_EQ(statuses.mid(statuses.size() - 2),
        (QList<ConnectionStatus>{ConnectionStatus::disconnecting, ConnectionStatus::disconnected}));
}

// One row of the failure table: how to prepare a fresh fake, and what connect() must then return,
// report last and take in fake time.
struct FailureCase {
    const char *name;
    // Runs before the core is made over the fake. A hook set here may capture the fake by
    // reference, since the fake owns the hook.
    std::function<void(FakeVpnCoreClient &)> arrange;
    bool platformSupported;
    QString code;
    QString message;
    // The code alone does not decide this: `connect_failed` ends in `disconnected` when the start
    // was refused, but in `error` when the configuration was rejected.
    ConnectionStatus lastStatus;
    qint64 elapsedMs; // -1: not checked
};

TEST_P(ProxyVpnCoreTest, EveryFailureHasItsCodeMessageAndLastStatus)
{
    // The parameter is `auto` and taken by value so that the exact exception type is kept. A
    // parameter of a common base type would slice the exception, and the core could no longer tell
    // a PlatformException from a TimeoutException.
    const auto error = [](auto exception) { return std::make_exception_ptr(exception); };
    const std::vector<FailureCase> cases = {
        {"unsupported platform", [](FakeVpnCoreClient &) {}, false, QStringLiteral("unsupported_platform"),
            QStringLiteral("Sing-box VPN is not supported on this platform."), ConnectionStatus::error, 0},
        {"permission refused", [](FakeVpnCoreClient &c) { c.readiness = tessel::singbox::DaemonReadiness::refused; }, true,
            QStringLiteral("permission_denied"), QStringLiteral("VPN permission was not granted."),
            ConnectionStatus::disconnected, 0},
        {"started but never ready",
            [](FakeVpnCoreClient &c) { c.onConnect = [&c] { c.state = ServiceState::starting; }; }, true,
            QStringLiteral("service_not_ready"),
            QStringLiteral("The VPN service did not start the connection in time."), ConnectionStatus::disconnected,
            -1},
        {"start refused, never started",
            [&](FakeVpnCoreClient &c) {
                // A start error is a failure only if the service does not reach `started`
                // afterwards, so the hook that could move the state is emptied. The length of that
                // wait is measured in a test of its own below.
                c.onConnect = {};
                c.connectError
                    = error(PlatformException(QStringLiteral("CONNECT_FAILED"), QStringLiteral("tun: busy")));
            },
            true, QStringLiteral("connect_failed"), QStringLiteral("The VPN service could not start the connection."),
            ConnectionStatus::disconnected, -1},
        {"configuration rejected",
            [&](FakeVpnCoreClient &c) {
                // This row and the next two share the code `connect_failed`; the kind of exception
                // picks the message. The exception's own text, here "unknown outbound", does not
                // appear in the message the caller gets.
                c.checkError
                    = error(PlatformException(QStringLiteral("INVALID_CONFIG"), QStringLiteral("unknown outbound")));
            },
            true, QStringLiteral("connect_failed"),
            QStringLiteral("The VPN service rejected the connection settings."), ConnectionStatus::error, 0},
        {"the check worker does not start",
            [&](FakeVpnCoreClient &c) {
                c.checkError = error(tessel::singbox::ProcessException(
                    QStringLiteral("/opt/tervane/daemon"), {}, QStringLiteral("permission denied")));
            },
            true, QStringLiteral("connect_failed"), QStringLiteral("The VPN service program could not be started."),
            ConnectionStatus::error, 0},
        {"the check worker does not answer in time",
            [&](FakeVpnCoreClient &c) {
                c.checkError = error(tessel::singbox::TimeoutException(QStringLiteral("no port within 10 seconds")));
            },
            true, QStringLiteral("connect_failed"), QStringLiteral("The VPN service program did not answer in time."),
            ConnectionStatus::error, 0},
        {"pkexec missing", [&](FakeVpnCoreClient &c) { c.permissionError = error(ProcessNotFoundException()); }, true,
            QStringLiteral("connect_failed"), QStringLiteral("Could not ask for VPN permission: pkexec is not installed."),
            ConnectionStatus::error, 0},
        // The old session runs on: its "started" must not pass for the new one.
        {"previous session does not stop",
            [](FakeVpnCoreClient &c) {
                c.state = ServiceState::started;
                // With the hook empty the disconnect call raises no error but changes nothing, so
                // the state stays `started` for the whole wait.
                c.onDisconnect = {};
            },
            true, QStringLiteral("connect_failed"), QStringLiteral("The previous VPN connection could not be stopped."),
            ConnectionStatus::error, -1},
        {"permission error while the old session runs",
            [&](FakeVpnCoreClient &c) {
                // The state query would answer `started` here, yet the result must be the
                // permission failure. The 0 ms show that the core neither waits for the old
                // session to stop nor polls for a new one.
                c.state = ServiceState::started;
                c.permissionError = error(ProcessNotFoundException());
            },
            true, QStringLiteral("connect_failed"), QStringLiteral("Could not ask for VPN permission: pkexec is not installed."),
            ConnectionStatus::error, 0},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own fake, so that errors, hooks and journal entries of one row cannot
        // reach the next. The order matters: new fake, then `arrange`, then the core over it.
        client = std::make_shared<FakeVpnCoreClient>();
        statuses.clear();
        c.arrange(*client);
        core = makeCore(c.platformSupported);
        // The tag is not empty on purpose: a connect that wrongly went on would select it, and the
        // journal check at the end of the loop would see it.
        const auto [result, elapsed] = timed(core->connect(kConfig, QStringLiteral("http-1")));
        // std::get below throws on the other alternative, so a success has to stop the test here.
        ASSERT_TRUE(std::holds_alternative<ConnectFailure>(result));
        EXPECT_EQ(std::get<ConnectFailure>(result), (ConnectFailure{c.code, c.message}));
        ASSERT_FALSE(statuses.isEmpty());
        EXPECT_EQ(statuses.last(), c.lastStatus);
        if (c.elapsedMs >= 0) {
            EXPECT_EQ(elapsed, c.elapsedMs);
        }
        EXPECT_FALSE(client->journal.join(u',').contains(QLatin1String("select:")));
    }
}

TEST_P(ProxyVpnCoreTest, StartWaitsAreTenSecondsOrTwentyAfterAStartError)
{
    client->onConnect = [this] { client->state = ServiceState::starting; };
    const auto [notReady, plainWait] = timed(core->connect(kConfig, QString()));
    EXPECT_EQ(std::get<ConnectFailure>(notReady).code, QStringLiteral("service_not_ready"));
    // 10 s of polling, then the internal disconnect's 2 s wait for a start that never comes.
    EXPECT_EQ(plainWait, 10'000 + 2'000);

    // A new fake and a new core, so that the service left behind by the first half cannot
    // influence the second measurement.
    client = std::make_shared<FakeVpnCoreClient>();
    core = makeCore();
    client->onConnect = {};
    client->connectError
        = std::make_exception_ptr(PlatformException(QStringLiteral("CONNECT_FAILED"), QStringLiteral("x")));
    const auto [failed, longWait] = timed(core->connect(kConfig, QString()));
    EXPECT_EQ(std::get<ConnectFailure>(failed).code, QStringLiteral("connect_failed"));
    // Exactly 20,000 ms: unlike the 12,000 ms above, no 2 s wait of an internal disconnect is
    // added.
    EXPECT_EQ(longWait, 20'000) << "a stopped service during the wait does not end it";
    EXPECT_TRUE(output.contains(
        QStringLiteral("singbox-go [connect] plugin reported failure: PlatformException(CONNECT_FAILED, x)")));
}

TEST_P(ProxyVpnCoreTest, AStartErrorFollowedByAStartedServiceIsASuccess)
{
    // 15 s lies between the two limits: past the 10 s of a plain start, within the 20 s that
    // follow a start error. Success is therefore possible only if the longer wait applies.
    client->onConnect = [this] { later(15s, [this] { client->state = ServiceState::started; }); };
    client->connectError
        = std::make_exception_ptr(PlatformException(QStringLiteral("CONNECT_FAILED"), QStringLiteral("slow")));
    const auto [result, elapsed] = timed(core->connect(kConfig, QString()));
    EXPECT_TRUE(isSuccess(result));
    // The 15 s until the service runs, then the same 300 ms pause that follows any successful
    // start.
    EXPECT_EQ(elapsed, 15'000 + 300);
    EXPECT_EQ(statuses.last(), ConnectionStatus::connected);
}

TEST_P(ProxyVpnCoreTest, IsConnectedPollsForOneAndAHalfSeconds)
{
    struct Case {
        const char *name;
        ServiceState state;
        // The state query never answers. The row that uses it sets the state to `started`, so a
        // result of false shows that silence does not count as connected.
        bool hangs;
        bool expected;
        qint64 elapsedMs;
    };
    const std::vector<Case> cases = {
        {"started", ServiceState::started, false, true, 0},
        {"stopped", ServiceState::stopped, false, false, 1'500},
        {"starting", ServiceState::starting, false, false, 1'500},
        {"no answer", ServiceState::started, true, false, 1'500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one core, so its initialization falls into the first row, whose 0 ms show
        // that it takes no fake time.
        client->state = c.state;
        client->stateHangs = c.hangs;
        const auto [connected, elapsed] = timed(core->isConnected());
        EXPECT_EQ(connected, c.expected);
        EXPECT_EQ(elapsed, c.elapsedMs);
    }
}

// Whether a VPN may run, at a session's end: the state query decides when it answers; when it
// does not, only a daemon whose service does not run at all runs no VPN, else nobody can tell.
TEST_P(ProxyVpnCoreTest, AnUnansweredStateQueryIsNoStoppedVpnUnlessTheServiceIsDown)
{
    struct Case {
        const char *name;
        ServiceState state;
        bool hangs;
        bool serviceDown;
        // Empty means that nobody can tell, which callers must keep apart from false, a definite
        // "no VPN runs".
        std::optional<bool> expected;
    };
    const std::vector<Case> cases = {
        {"stopped", ServiceState::stopped, false, false, false},
        {"started", ServiceState::started, false, false, true},
        {"stopping", ServiceState::stopping, false, false, true},
        {"no answer, service running", ServiceState::stopped, true, false, std::nullopt},
        {"no answer, service down", ServiceState::started, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In both rows without an answer the hidden state contradicts the expected result:
        // `stopped` must give no verdict, and `started` must give false. The result can thus come
        // only from the probe.
        client->state = c.state;
        client->stateHangs = c.hangs;
        client->daemonServiceDown = c.serviceDown;
        client->journal.clear();
        const auto [mayRun, elapsed] = timed(core->mayRunNow());
        EXPECT_EQ(mayRun, c.expected);
        // The query waits at most 3 seconds; the probe is asked only when it said nothing.
        EXPECT_EQ(elapsed, c.hangs ? 3'000 : 0);
        EXPECT_EQ(client->journal.contains(QStringLiteral("probe")), c.hangs);
    }
}

TEST_P(ProxyVpnCoreTest, SelectionRetriesConfirmsAndResets)
{
    finishOnClock(*clock, core->connect(kConfig, QString()));

    // Reported by the daemon at once: confirmed while the 120 ms pause runs.
    client->journal.clear();
    // 120 ms in all: the confirmation arrives during the pause, so nothing is added after it.
    auto [confirmed, fast] = timed(core->selectOutbound(QStringLiteral("http-2"), false));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(fast, 120);

    // Never reported: still done, after the 3 s confirmation and a further 300 ms.
    client->reportSelection = false;
    auto [unconfirmed, slow] = timed(core->selectOutbound(QStringLiteral("http-3"), false));
    EXPECT_TRUE(unconfirmed);
    // Waits of 1 s, then 400 ms + 80 ms rounds, the last one cut short at the 3 s deadline.
    EXPECT_EQ(slow, 120 + 3'000 + 300);

    // With a reset, all connections are closed three times, 80 + 120 + 160 ms apart.
    client->reportSelection = true;
    client->journal.clear();
    auto [reset, withReset] = timed(core->selectOutbound(QStringLiteral("http-4"), true));
    EXPECT_TRUE(reset);
    EXPECT_EQ(client->journal.count(QStringLiteral("close")), 3);
    EXPECT_EQ(withReset, 120 + 80 + 120 + 160);
    // indexOf finds the first of the three closes. The selection has to stand right before it:
    // connections closed earlier could be opened again through the old outbound.
    EXPECT_EQ(
        client->journal.indexOf(QStringLiteral("select:http-4")), client->journal.indexOf(QStringLiteral("close")) - 1);

    // Refused three times: pauses of 300 and 600 ms between the attempts.
    client->selectError = std::make_exception_ptr(std::runtime_error("outbound not found"));
    client->journal.clear();
    auto [refused, refusedTime] = timed(core->selectOutbound(QStringLiteral("http-9"), false));
    EXPECT_FALSE(refused);
    EXPECT_EQ(client->journal.count(QStringLiteral("select:http-9")), 3);
    EXPECT_EQ(refusedTime, 300 + 600);

    // A stopped service fails each attempt at once: 200 + 400 + 600 ms of pauses.
    client->selectError = nullptr;
    client->state = ServiceState::stopped;
    client->journal.clear();
    auto [stopped, stoppedTime] = timed(core->selectOutbound(QStringLiteral("http-5"), false));
    EXPECT_FALSE(stopped);
    EXPECT_EQ(stoppedTime, 200 + 400 + 600);
    EXPECT_FALSE(client->journal.contains(QStringLiteral("select:http-5")));
}

TEST_P(ProxyVpnCoreTest, UrlTestRunsOnlyOnAStartedService)
{
    client->state = ServiceState::starting;
    // Measured by hand because `timed` stores the task's result in a variable, which a task
    // without a value does not have.
    const auto before = clock->monotonicNow();
    finishOnClock(*clock, core->urlTest(QStringLiteral("latency-de")));
    // After 3 s the call gives up quietly: it finishes without an exception and without having
    // sent the test.
    EXPECT_EQ(clock->msSince(before), 3'000);
    EXPECT_FALSE(client->journal.contains(QStringLiteral("urlTest:latency-de")));

    client->state = ServiceState::started;
    finishOnClock(*clock, core->urlTest(QStringLiteral("latency-de")));
    EXPECT_TRUE(client->journal.contains(QStringLiteral("urlTest:latency-de")));
}

TEST_P(ProxyVpnCoreTest, DisconnectReportsWhetherTheServiceStopped)
{
    finishOnClock(*clock, core->connect(kConfig, QString()));
    statuses.clear();
    EXPECT_TRUE(finishOnClock(*clock, core->disconnect()));
    EXPECT_EQ(statuses, (QList<ConnectionStatus>{ConnectionStatus::disconnecting, ConnectionStatus::disconnected}));
    EXPECT_TRUE(core->lastReportedOutbound().isEmpty());

    finishOnClock(*clock, core->connect(kConfig, QString()));
    // The service hangs in `stopping` and never reaches `stopped`. Only `stopped` counts as
    // success, so the call uses up its whole 15 s and then reports `error`.
    client->onDisconnect = [this] { client->state = ServiceState::stopping; };
    statuses.clear();
    const auto [stopped, elapsed] = timed(core->disconnect());
    EXPECT_FALSE(stopped);
    EXPECT_EQ(elapsed, 15'000);
    EXPECT_EQ(statuses.last(), ConnectionStatus::error);
}

TEST_P(ProxyVpnCoreTest, StreamsCarryStatesFaultsLogsLatenciesAndTraffic)
{
    // The client's streams are usable only after initialization, and this is where the core
    // subscribes to them. Events added earlier would reach nobody.
    finishOnClock(*clock, core->initialize());
    statuses.clear();
    client->states.add(ServiceState::starting);
    client->states.add(ServiceState::started);
    client->states.add(ServiceState::stopping);
    client->states.add(ServiceState::stopped);
    client->faults.add(QStringLiteral("tun device lost"));
    // The clock is not driven between adding and comparing, so events must be passed on at once.
    // Each state gives one status, and a fault gives `error` whatever the state was.
    EXPECT_EQ(statuses,
        (QList<ConnectionStatus>{ConnectionStatus::connecting, ConnectionStatus::connected,
            ConnectionStatus::disconnecting, ConnectionStatus::disconnected, ConnectionStatus::error}));
    client->logs.add({{tessel::singbox::LogLevel::warn, QStringLiteral("dns: slow")}});
    EXPECT_TRUE(output.contains(QStringLiteral("singbox-go [fault] tun device lost")));
    EXPECT_TRUE(output.contains(QStringLiteral("singbox-go [warn] dns: slow")));

    QList<ProxyVpnCore::LatencyMap> latencies;
    // Declared after `latencies` and so destroyed before it, since the listener appends to that
    // list by reference.
    auto latencySubscription = core->listenOutboundLatencies([&](const auto &map) { latencies.append(map); });
    const QDateTime tested = clock->now();
    // The test time decides, not the delay. http-1 was tested and keeps its 0; http-2 has no time
    // and drops out; http-3 is skipped with 90 in the first group, which has no time, and gets 140
    // from the second.
    client->groups.add({
        OutboundGroup{.tag = QStringLiteral("latency-de"),
            .selected = {},
            .items = {{QStringLiteral("http-1"), tested, 0}, {QStringLiteral("http-2"), std::nullopt, 0},
                {QStringLiteral("http-3"), std::nullopt, 90}}},
        OutboundGroup{
            .tag = QStringLiteral("proxy"), .selected = {}, .items = {{QStringLiteral("http-3"), tested, 140}}},
    });
    // Both groups arrive in one event and must be merged into one map, not reported group by
    // group.
    ASSERT_EQ(latencies.size(), 1);
    EXPECT_EQ(
        latencies.front(), (ProxyVpnCore::LatencyMap{{QStringLiteral("http-1"), 0}, {QStringLiteral("http-3"), 140}}));

    QList<VpnTrafficStats> readings;
    auto trafficSubscription = core->listenTrafficStats([&](const VpnTrafficStats &stats) { readings.append(stats); });
    client->trafficReadings.add(TrafficStats{.downlink = 7, .downlinkTotal = 700});
    EXPECT_EQ(readings, (QList<VpnTrafficStats>{{.totalDownloaded = 700, .downlinkRate = 7}}));
    // Differs from the reading sent on the stream, 900 and 3 against 700 and 7, so the call below
    // must ask the client and not repeat the last event.
    client->traffic = TrafficStats{.downlink = 3, .downlinkTotal = 900};
    EXPECT_EQ(
        finishOnClock(*clock, core->getTrafficStats()), (VpnTrafficStats{.totalDownloaded = 900, .downlinkRate = 3}));
    EXPECT_EQ(finishOnClock(*clock, core->getNativeLog()), QString());
}

// Without a sink of its own the core's lines (the hosts the person visits among them) go to the
// in-app log at debug level, which the console leaves out outside the developer flavour.
TEST_P(ProxyVpnCoreTest, TheCoresLinesGoToTheInAppLogByDefault)
{
    auto quiet = ProxyVpnCore::create({.client = client, .clock = clock, .platformSupported = true});
    finishOnClock(*clock, quiet->initialize());
    client->logs.add({{tessel::singbox::LogLevel::debug, QStringLiteral("outbound/vless: dial example.org:443")}});
    // The logger is shared by the whole process and may hold lines of earlier tests, so only the
    // newest entry is looked at.
    const auto &history = tervane::shared::Log::logger().history();
    ASSERT_FALSE(history.isEmpty());
    EXPECT_EQ(history.constLast().level, tervane::shared::LogLevel::debug);
    EXPECT_TRUE(
        history.constLast().text.endsWith(QStringLiteral("singbox-go [debug] outbound/vless: dial example.org:443")))
        << history.constLast().text.toStdString();
    quiet->dispose();
}

// The session these calls were for has ended: a prompt answered afterwards, a connect or a
// selection still queued, and a start already sent all leave nothing running and select nothing.
TEST_P(ProxyVpnCoreTest, AbandonedCallsStartAndSelectNothingAndLaterCallsRunAsEver)
{
    using tessel::singbox::DaemonReadiness;
    // The success check comes first because std::get would throw on a ConnectSuccess.
    const auto isAbandoned = [](const ConnectResult &result) {
        return !isSuccess(result) && std::get<ConnectFailure>(result).code == connect_failure_codes::abandoned;
    };

    // The prompt is open; a second connect and a selection wait behind it.
    client->permissionGate = tessel::singbox::Settable<DaemonReadiness>::create();
    const auto prompted = start(core->connect(kConfig, QStringLiteral("vless-12")));
    const auto queued = start(core->connect(kConfig, QStringLiteral("vless-12")));
    const auto selection = start(core->selectOutbound(QStringLiteral("vless-13"), true));
    clock->advance(1s);
    core->abandonPending();
    EXPECT_EQ(client->journal.count(QStringLiteral("abandon")), 1) << "the prompt's process is ended";
    // The person approves all the same.
    client->permissionGate->set(DaemonReadiness::ready);
    // The selection was queued last, so once it is done both connects are done too.
    runOnClock(*clock, selection);
    ASSERT_TRUE(prompted->done && queued->done);
    EXPECT_TRUE(isAbandoned(*prompted->value));
    EXPECT_TRUE(isAbandoned(*queued->value));
    // Compares the optional itself: an unfinished selection has no value and would not equal
    // false.
    EXPECT_EQ(selection->value, false);
    for (const QString &call : client->journal)
        EXPECT_TRUE(call != QLatin1String("connect") && call != QLatin1String("checkConfig") && !call.startsWith(u"select:"))
            << call.toStdString();
    EXPECT_EQ(statuses.last(), ConnectionStatus::disconnected);

    // The end lands just as our start went out: the service is stopped again.
    client->permissionGate.reset();
    // Abandons from inside the client's connect call, when the start can no longer be held back.
    // The core has to notice this afterwards and stop the service itself.
    client->onConnect = [this] {
        client->state = ServiceState::started;
        core->abandonPending();
    };
    EXPECT_TRUE(isAbandoned(finishOnClock(*clock, core->connect(kConfig, QStringLiteral("vless-12")))));
    EXPECT_EQ(client->state, ServiceState::stopped);
    EXPECT_FALSE(client->journal.join(u',').contains(QLatin1String("select:")));

    // A connect asked for afterwards (the next session's) runs as ever.
    client->onConnect = [this] { client->state = ServiceState::started; };
    EXPECT_TRUE(isSuccess(finishOnClock(*clock, core->connect(kConfig, QStringLiteral("vless-12")))));
    EXPECT_EQ(client->state, ServiceState::started);
}

TEST_P(ProxyVpnCoreTest, DisposeEndsTheStreamsButNotTheVpn)
{
    finishOnClock(*clock, core->connect(kConfig, QString()));
    core->dispose();
    statuses.clear();
    client->journal.clear();
    // This only sends an event; the fake's `state` stays `started`, which the new core below
    // relies on.
    client->states.add(ServiceState::stopping);
    client->faults.add(QStringLiteral("fatal"));
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(client->states.listenerCount(), 0);
    EXPECT_EQ(client->groups.listenerCount(), 0);
    EXPECT_TRUE(client->journal.isEmpty()) << "nothing was stopped";

    // The old core goes completely before a new one is made over the same fake. The new one finds
    // the session still running, as after a restart of the program.
    core.reset();
    const auto next = makeCore();
    EXPECT_TRUE(finishOnClock(*clock, next->isConnected()));
}

TEST_P(ProxyVpnCoreTest, InitializationIsSharedWhileItRunsAndRetriedAfterAFailure)
{
    client->initializeError = std::make_exception_ptr(std::runtime_error("no daemon channel"));
    // isConnected() initializes on demand, and an initialization error reaches its caller as an
    // exception, not as false.
    EXPECT_THROW(finishOnClock(*clock, core->isConnected()), std::runtime_error);
    EXPECT_FALSE(core->isInitialized());

    client->initializeGate = tessel::singbox::Settable<std::monostate>::create();
    // Both calls start while the gate is closed, so the second has to join the run of the first. A
    // second run would make the count below 3.
    const auto first = start(core->initialize());
    const auto second = start(core->initialize());
    EXPECT_FALSE(first->done || second->done);
    client->initializeGate->set({});
    EXPECT_TRUE(first->done && !first->error && second->done && !second->error);
    EXPECT_EQ(client->journal.count(QStringLiteral("initialize")), 2) << "one failed run, one shared run";
    EXPECT_EQ(client->states.listenerCount(), 1) << "subscribed once";

    // On an unsupported platform calls answer with a neutral value and do not throw. disconnect()
    // answers true, as there is no session to stop, and a listener gets an inactive subscription.
    const auto unsupported = makeCore(false);
    EXPECT_FALSE(finishOnClock(*clock, unsupported->isConnected()));
    EXPECT_FALSE(finishOnClock(*clock, unsupported->selectOutbound(QStringLiteral("x"), false)));
    EXPECT_FALSE(finishOnClock(*clock, unsupported->closeAllConnections()));
    EXPECT_TRUE(finishOnClock(*clock, unsupported->disconnect()));
    EXPECT_TRUE(finishOnClock(*clock, unsupported->getTrafficStats()).isEmpty());
    EXPECT_FALSE(unsupported->listenTrafficStats([](const VpnTrafficStats &) {}).isActive());
}

// TEST_P bodies run only through this line, once per clock quirk. The quirk's name becomes the end
// of the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Quirks, ProxyVpnCoreTest, ::testing::ValuesIn(tervane::testing::everyClockQuirk()),
    [](const ::testing::TestParamInfo<tervane::testing::ClockQuirks> &info) { return std::string(info.param.name); });

} // namespace
