// The desktop core client against a running test daemon: the unary calls and their errors, the
// one-shot state query, deadlines, and the four stream loops, also across a daemon restart.
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "tessel_singbox_client/platform/tests/daemon_test_support.h"

using namespace tessel::singbox;
using namespace tessel::singbox::testing;
using nlohmann::json;

namespace {

// A selector "proxy" over two outbounds and a latency group, as the configuration builder makes them.
const QString kDesktopConfig = QStringLiteral(R"({
  "outbounds": [
    {"type": "selector", "tag": "proxy", "outbounds": ["http-1", "vless-2"], "default": "http-1"},
    {"type": "urltest", "tag": "latency-de", "outbounds": ["http-1", "vless-2"]},
    {"type": "http", "tag": "http-1"},
    {"type": "vless", "tag": "vless-2"}
  ]
})");

// Holds what the tests share: a test daemon in its own process and one client that talks to it.
// The client's deadlines and retry pauses run on the inherited fake clock, so a test can cross a
// thirty-second limit without waiting for it.
class SingboxDesktopTest : public DaemonTest {
protected:
    void SetUp() override
    {
        // The program must be placed first because its path is what install takes.
        program = daemon.placeProgram();
        daemon.install(program);
        desktop = makeDesktop();
    }

    // Throws what the query throws, so a test can tell a failed query from a reported state. Each
    // use adds a SubscribeServiceStatus call to the daemon's record, which matters to tests that
    // count those calls.
    ServiceState state() { return finish(desktop->getServiceState(), Clocked::no); }

    // Asks the daemon again after every answer until it reports the state.
    bool waitForState(ServiceState expected)
    {
        return driveUntil([&] { return state() == expected; }, Clocked::no);
    }

    void startSession()
    {
        // The connect call ends while the service may still be starting, so the helper also waits
        // for "started". ASSERT_TRUE needs a void function and on failure leaves only this helper,
        // not the calling test.
        finish(desktop->connect(SessionOptions{.configContent = kDesktopConfig}), Clocked::no);
        ASSERT_TRUE(waitForState(ServiceState::started));
    }

    // Calls of a gRPC method made to the service process that runs now.
    [[nodiscard]] size_t callsToCurrentService(const QString &method) const
    {
        // The daemon's record keeps the calls made to earlier processes too, so after a restart
        // only the process id separates old calls from new ones. Without a running service the
        // count is 0.
        const auto pid = daemon.servicePid();
        size_t count = 0;
        for (const auto &call : daemon.calls(method))
            count += pid && call.value("pid", 0) == *pid ? 1 : 0;
        return count;
    }

    QString program;
    std::shared_ptr<SingboxDesktop> desktop;
};

TEST_F(SingboxDesktopTest, StartRequestCarriesTheConfigurationInVpnModeWithFlagsOff)
{
    // The system proxy is asked for here on purpose: the check below expects the flag to reach the
    // daemon as false all the same.
    finish(desktop->connect(SessionOptions{.configContent = kDesktopConfig, .systemProxyEnabled = true}), Clocked::no);

    const auto starts = daemon.calls(QStringLiteral("StartService"));
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts.front().value("config", std::string()), kDesktopConfig.toStdString());
    // The whole object is compared, so a flag that is added, dropped or switched on fails the
    // test, not only a wrong value in one of them.
    EXPECT_EQ(starts.front()["options"],
        json({{"present", true}, {"systemProxyEnabled", false}, {"oomKillerEnabled", false},
            {"oomKillerDisabled", false}, {"oomMemoryLimit", 0}, {"disableIpv6", false}, {"networkMode", 0}}));
}

TEST_F(SingboxDesktopTest, ServiceStateFollowsTheSessionAndAnUnreachableDaemonIsUnknown)
{
    EXPECT_EQ(state(), ServiceState::stopped);
    // The delays hold the daemon in "starting" and "stopping" for 300 ms each, long enough for a
    // single query to see these passing states.
    daemon.setKnobs({{"startDelayMs", 300}, {"stopDelayMs", 300}});
    finish(desktop->connect(SessionOptions{.configContent = kDesktopConfig}), Clocked::no);
    EXPECT_EQ(state(), ServiceState::starting);
    EXPECT_TRUE(waitForState(ServiceState::started));
    finish(desktop->disconnect(), Clocked::no);
    EXPECT_EQ(state(), ServiceState::stopping);
    EXPECT_TRUE(waitForState(ServiceState::stopped));

    // The query fails: the state is unknown, never taken for "stopped".
    daemon.killService();
    EXPECT_THROW(state(), GrpcError);
}

TEST_F(SingboxDesktopTest, StateQueryWithoutAnswerIsUnknownAfterThreeSeconds)
{
    startSession();
    // Set only after the session runs, because startSession itself asks for the state through this
    // method and would hang.
    daemon.setKnobs({{"hang", {"SubscribeServiceStatus"}}});
    // The queries of startSession are already on record, so the new one shows only as a growth of
    // this count.
    const size_t queriesBefore = daemon.calls(QStringLiteral("SubscribeServiceStatus")).size();
    const auto outcome = start(desktop->getServiceState());
    // The clock may move only once the daemon has the query. Moved earlier, it could pass before
    // the call has set its deadline, and the times below would not be measured from the call.
    ASSERT_TRUE(driveUntil(
        [&] { return daemon.calls(QStringLiteral("SubscribeServiceStatus")).size() > queriesBefore; }, Clocked::no));

    // One millisecond short of the limit the call must still be open; the next millisecond makes
    // it 3,000 and ends it.
    clock->advance(2'999ms);
    processPostedEvents();
    EXPECT_FALSE(outcome->done);
    clock->advance(1ms);
    ASSERT_TRUE(driveUntil([&] { return outcome->done; }, Clocked::no));
    EXPECT_THROW(outcome->rethrow(), GrpcError) << "the service runs: an unanswered query must not count as stopped";
}

TEST_F(SingboxDesktopTest, StartAndStopRefusalsBecomePlatformErrors)
{
    // One row per refused call: the knob that makes the daemon refuse, the call itself, and the
    // code and message expected from it. The daemon's text must arrive unchanged as the message.
    struct Case {
        const char *name;
        json knobs;
        std::function<QCoro::Task<>(SingboxDesktop &)> call;
        QString code;
        QString message;
    };
    const std::vector<Case> cases = {
        {"start", {{"startError", "outbound vless-2: invalid uuid"}},
            [](SingboxDesktop &d) { return d.connect(SessionOptions{.configContent = kDesktopConfig}); },
            QStringLiteral("CONNECT_FAILED"), QStringLiteral("outbound vless-2: invalid uuid")},
        {"stop", {{"stopError", "tun: busy"}}, [](SingboxDesktop &d) { return d.disconnect(); },
            QStringLiteral("DISCONNECT_FAILED"), QStringLiteral("tun: busy")},
    };
    for (const Case &c : cases) {
        daemon.setKnobs(c.knobs);
        try {
            finish(c.call(*desktop), Clocked::no);
            // Records the failure without leaving the loop, so the remaining case is still run.
            ADD_FAILURE() << c.name << ": expected a PlatformException";
        } catch (const PlatformException &error) {
            EXPECT_EQ(error.code(), c.code) << c.name;
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
    }
}

TEST_F(SingboxDesktopTest, StartOnAnUnreachableDaemonIsConnectFailed)
{
    daemon.killService();
    try {
        finish(desktop->connect(SessionOptions{.configContent = kDesktopConfig}), Clocked::no);
        FAIL() << "expected a PlatformException";
    } catch (const PlatformException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("CONNECT_FAILED"));
        // The text comes from the failed connection and not from a knob, so only its presence is
        // checked.
        EXPECT_FALSE(error.message().isEmpty());
    }
}

TEST_F(SingboxDesktopTest, OtherCallsPassTheirGrpcErrorsOn)
{
    // Unlike start and stop, these calls are not turned into a PlatformException: the gRPC code
    // and the daemon's text reach the caller as they are.
    daemon.setKnobs({{"closeError", "no connections tracker"}});
    try {
        finish(desktop->closeAllConnections(), Clocked::no);
        FAIL() << "expected a GrpcError";
    } catch (const GrpcError &error) {
        EXPECT_EQ(error.codeName(), QStringLiteral("UNKNOWN"));
        EXPECT_EQ(error.message(), QStringLiteral("no connections tracker"));
    }
    try {
        // Needs no knob, since no session was started and the daemon therefore has no group of
        // this name.
        finish(desktop->urlTest(QStringLiteral("latency-de")), Clocked::no);
        FAIL() << "expected a GrpcError";
    } catch (const GrpcError &error) {
        EXPECT_EQ(error.codeName(), QStringLiteral("NOT_FOUND")) << "no session, no groups";
    }
}

TEST_F(SingboxDesktopTest, SelectionAlwaysNamesTheProxyGroup)
{
    startSession();
    // The group given here is "latency-de", yet the request must name "proxy"; only the outbound
    // is taken from the caller.
    finish(desktop->selectOutbound(QStringLiteral("latency-de"), QStringLiteral("vless-2")), Clocked::no);

    const auto selections = daemon.calls(QStringLiteral("SelectOutbound"));
    ASSERT_EQ(selections.size(), 1U);
    EXPECT_EQ(selections.front().value("groupTag", std::string()), "proxy");
    EXPECT_EQ(selections.front().value("outboundTag", std::string()), "vless-2");
}

TEST_F(SingboxDesktopTest, HungCallEndsAtItsThirtySecondDeadline)
{
    startSession();
    daemon.setKnobs({{"hang", {"SelectOutbound"}}});
    const auto outcome = start(desktop->selectOutbound(QStringLiteral("proxy"), QStringLiteral("vless-2")));
    // Nothing has selected an outbound before, so any recorded call is the hung one and no earlier
    // count is needed.
    ASSERT_TRUE(driveUntil([&] { return !daemon.calls(QStringLiteral("SelectOutbound")).empty(); }, Clocked::no));

    // 29,999 ms leave the call open and one more reaches 30,000. A deadline that is too short
    // fails the first check, one that is too long the wait after it.
    clock->advance(29'999ms);
    processPostedEvents();
    EXPECT_FALSE(outcome->done);
    clock->advance(1ms);
    ASSERT_TRUE(driveUntil([&] { return outcome->done; }, Clocked::no));
    try {
        outcome->rethrow();
        FAIL() << "expected a GrpcError";
    } catch (const GrpcError &error) {
        EXPECT_EQ(error.codeName(), QStringLiteral("DEADLINE_EXCEEDED"));
    }
}

// Adds listeners that gather the events of the client's streams in plain vectors. Each loop keeps
// a daemon stream open and pauses three seconds on the fake clock before it opens the next, so
// tests decide when a retry happens by advancing the clock.
class StreamLoopTest : public SingboxDesktopTest {
protected:
    // Status, traffic, outbound groups and core log.
    static constexpr size_t kLoops = 4;

    // Collects every event of every stream.
    void listenToAll()
    {
        // Five listeners give only four loops, because service states and faults both come from
        // the status loop.
        subscriptions.push_back(desktop->serviceStateStream().listen([this](ServiceState s) { states.push_back(s); }));
        subscriptions.push_back(desktop->faultStream().listen([this](const QString &f) { faults.push_back(f); }));
        subscriptions.push_back(
            desktop->trafficStatsStream().listen([this](TrafficStats t) { readings.push_back(t); }));
        subscriptions.push_back(
            desktop->coreLogStream().listen([this](const QList<LogEntry> &l) { logBatches.push_back(l); }));
        subscriptions.push_back(desktop->outboundGroupStream().listen(
            [this](const QList<OutboundGroup> &g) { groupUpdates.push_back(g); }));
    }

    // Returns a copy, or nothing when the update lacks the tag. Callers that read through the
    // result at once depend on the group being in the update.
    [[nodiscard]] static std::optional<OutboundGroup> group(const QList<OutboundGroup> &update, const QString &tag)
    {
        for (const auto &g : update) {
            if (g.tag == tag)
                return g;
        }
        return std::nullopt;
    }

    std::vector<StreamSubscription> subscriptions;
    std::vector<ServiceState> states;
    std::vector<QString> faults;
    std::vector<TrafficStats> readings;
    std::vector<QList<LogEntry>> logBatches;
    std::vector<QList<OutboundGroup>> groupUpdates;
};

TEST_F(StreamLoopTest, FaultListenerAloneStartsTheStatusLoopAndAStateListenerAddsNoSecond)
{
    subscriptions.push_back(desktop->faultStream().listen([this](const QString &f) { faults.push_back(f); }));
    // The wait comes before the second listener, so the call seen here can only be due to the
    // fault listener.
    ASSERT_TRUE(
        driveUntil([&] { return !daemon.calls(QStringLiteral("SubscribeServiceStatus")).empty(); }, Clocked::no));
    subscriptions.push_back(desktop->serviceStateStream().listen([this](ServiceState s) { states.push_back(s); }));
    // Gives a wrongly started second loop the chance to run before the calls are counted. Calling
    // state() here would spoil the count, as it uses the same method.
    processPostedEvents();
    EXPECT_EQ(daemon.calls(QStringLiteral("SubscribeServiceStatus")).size(), 1U);
}

TEST_F(StreamLoopTest, StatusLoopEmitsEachChangeOnceAndFatalMessagesAsFaults)
{
    listenToAll();
    // The state before the start must be read first; otherwise the list could begin with
    // "starting" and match neither expected run.
    ASSERT_TRUE(driveUntil([&] { return !states.empty(); }, Clocked::no));
    // The service fails 200 ms after the start, which leaves time for "started" to be seen before
    // the stop.
    daemon.setKnobs({{"fatalAfterMs", 200}, {"fatalMessage", "tun: device vanished"}});
    finish(desktop->connect(SessionOptions{.configContent = kDesktopConfig}), Clocked::no);
    ASSERT_TRUE(driveUntil([&] { return !faults.empty(); }, Clocked::no));

    // The stream tells only changes: on a loaded machine "starting" can be over before it was
    // read, so the stop after the start is waited for, and the states seen are checked to be the
    // full run or that run without "starting", each once.
    ASSERT_TRUE(driveUntil([&] { return states.size() >= 3 && states.back() == ServiceState::stopped; }, Clocked::no))
        << "no stop after the start; states seen: " << states.size();
    // Lets a late duplicate arrive, so the exact comparisons below can catch it.
    processPostedEvents();
    const std::vector<ServiceState> full
        = {ServiceState::stopped, ServiceState::starting, ServiceState::started, ServiceState::stopped};
    const std::vector<ServiceState> withoutStarting
        = {ServiceState::stopped, ServiceState::started, ServiceState::stopped};
    EXPECT_TRUE(states == full || states == withoutStarting) << "states seen: " << states.size();
    EXPECT_EQ(faults, std::vector<QString>{QStringLiteral("tun: device vanished")});
}

TEST_F(StreamLoopTest, ReopenedStatusStreamEmitsOnlyChanges)
{
    startSession();
    // Ends a stream after its first message, so the loop has to reopen it while the state stays
    // "started". Listeners must see neither a second "started" nor a "stopped" for the gap.
    daemon.setKnobs({{"dropStreamsAfter", 1}});
    subscriptions.push_back(desktop->serviceStateStream().listen([this](ServiceState s) { states.push_back(s); }));
    ASSERT_TRUE(driveUntil([&] { return !states.empty(); }, Clocked::no));
    // The stream has ended: the loop pauses on the fake clock before it opens the next one.
    driveUntil([&] { return clock->pendingCount() > 0; }, Clocked::no);
    clock->advance(3s);
    ASSERT_TRUE(
        driveUntil([&] { return daemon.calls(QStringLiteral("SubscribeServiceStatus")).size() >= 2; }, Clocked::no));
    // The reopened stream has handed on its one message and ended again.
    driveUntil([&] { return clock->pendingCount() > 0; }, Clocked::no);

    EXPECT_EQ(states, std::vector<ServiceState>{ServiceState::started}) << "a stream that ends is no failure";
}

TEST_F(StreamLoopTest, FatalStateWithoutMessageIsStoppedWithoutFault)
{
    listenToAll();
    ASSERT_TRUE(driveUntil([&] { return !states.empty(); }, Clocked::no));
    daemon.setKnobs({{"fatalAfterMs", 50}, {"fatalMessage", ""}});
    finish(desktop->connect(SessionOptions{.configContent = kDesktopConfig}), Clocked::no);
    // The stream tells only changes: on a loaded machine the fatal can come before "started"
    // was read, so the stop after the start is waited for, not a count of states.
    ASSERT_TRUE(driveUntil([&] { return states.size() >= 2 && states.back() == ServiceState::stopped; }, Clocked::no))
        << "no stop after the start; states seen: " << states.size();
    // A fault that came right behind the stop would still be delivered here, before the list is
    // checked to be empty.
    processPostedEvents();

    EXPECT_EQ(states.back(), ServiceState::stopped);
    EXPECT_TRUE(faults.empty());
}

TEST_F(StreamLoopTest, UnreachableDaemonEmitsStoppedOnceAcrossRetries)
{
    daemon.killService();
    listenToAll();
    // Every loop has failed to reach the daemon and pauses on the fake clock.
    const auto everyLoopPauses = [&] { return driveUntil([&] { return clock->pendingCount() == kLoops; }, Clocked::no); };
    // Four passes of three seconds bring four retries after the first attempt. These five failures
    // must add up to a single "stopped", and no traffic reading may be made up for them.
    for (int pass = 0; pass < 4; ++pass) {
        everyLoopPauses();
        clock->advance(3s);
    }
    everyLoopPauses();
    EXPECT_EQ(states, std::vector<ServiceState>{ServiceState::stopped});
    EXPECT_TRUE(readings.empty());
}

TEST_F(StreamLoopTest, TrafficReadingIsForgottenWhenItsStreamEndsUntilTheStreamReopens)
{
    startSession();
    // Three readings come 20 ms apart, then the daemon ends the stream.
    daemon.setKnobs({{"statusIntervalMs", 20}, {"dropStreamsAfter", 3}});
    subscriptions.push_back(desktop->trafficStatsStream().listen([this](TrafficStats t) { readings.push_back(t); }));
    // The third reading alone is not enough: the stored one is cleared only when the end of the
    // stream is noticed, so both are waited for.
    ASSERT_TRUE(driveUntil([&] { return readings.size() == 3 && desktop->getTrafficStats().isEmpty(); }, Clocked::no));
    EXPECT_GT(readings[2].downlinkTotal, readings[0].downlinkTotal);
    EXPECT_GT(readings[2].downlink, 0);

    // The pause is measured to the millisecond: at 2,999 the daemon must have seen one
    // SubscribeStatus call, and the next millisecond lets the second one through.
    clock->advance(2'999ms);
    processPostedEvents();
    EXPECT_EQ(daemon.calls(QStringLiteral("SubscribeStatus")).size(), 1U) << "reopened before three seconds";
    clock->advance(1ms);
    ASSERT_TRUE(driveUntil([&] { return readings.size() > 3; }, Clocked::no));
    // The stored reading is back and equals the newest event. This holds only while the second
    // stream is open, since its end clears the reading again.
    EXPECT_EQ(desktop->getTrafficStats(), readings.back());
    EXPECT_EQ(daemon.calls(QStringLiteral("SubscribeStatus")).size(), 2U);
}

TEST_F(StreamLoopTest, LogResetDropsHeldLinesBeforeTheNewBatch)
{
    // The session starts before the listener, so the daemon already holds both log lines and sends
    // them together after the reset.
    startSession();
    subscriptions.push_back(
        desktop->coreLogStream().listen([this](const QList<LogEntry> &l) { logBatches.push_back(l); }));
    ASSERT_TRUE(driveUntil([&] { return logBatches.size() >= 2; }, Clocked::no));

    EXPECT_TRUE(logBatches[0].isEmpty()) << "the reset comes first, as an empty batch";
    const QList<LogEntry> expected
        = {{LogLevel::info, QStringLiteral("service starting")}, {LogLevel::info, QStringLiteral("service started")}};
    EXPECT_EQ(logBatches[1], expected);
}

TEST_F(StreamLoopTest, GroupUpdatesCarrySelectionsAndTestResults)
{
    startSession();
    subscriptions.push_back(
        desktop->outboundGroupStream().listen([this](const QList<OutboundGroup> &g) { groupUpdates.push_back(g); }));
    ASSERT_TRUE(driveUntil([&] { return !groupUpdates.empty(); }, Clocked::no));
    ASSERT_TRUE(group(groupUpdates.back(), QStringLiteral("proxy")).has_value());
    // "http-1" is the selector's default in the configuration; nothing has been selected yet.
    EXPECT_EQ(group(groupUpdates.back(), QStringLiteral("proxy"))->selected, QStringLiteral("http-1"));

    finish(desktop->selectOutbound(QStringLiteral("proxy"), QStringLiteral("vless-2")), Clocked::no);
    // The selection is read from the stream and not from the call, so the test waits for an update
    // that carries it.
    ASSERT_TRUE(driveUntil(
        [&] { return group(groupUpdates.back(), QStringLiteral("proxy"))->selected == QStringLiteral("vless-2"); },
        Clocked::no));

    daemon.setKnobs({{"urlTestDelays", {{"vless-2", 87}}}});
    finish(desktop->urlTest(QStringLiteral("latency-de")), Clocked::no);
    // Index 1 is "vless-2", because the members keep the order of the configuration. The test
    // result arrives in a later update, so its time stamp is waited for.
    ASSERT_TRUE(driveUntil(
        [&] { return group(groupUpdates.back(), QStringLiteral("latency-de"))->items[1].urlTestTime.has_value(); },
        Clocked::no));
    const OutboundGroup latency = *group(groupUpdates.back(), QStringLiteral("latency-de"));
    EXPECT_EQ(latency.items[1].tag, QStringLiteral("vless-2"));
    EXPECT_EQ(latency.items[1].urlTestDelay, 87);
    // Only the time is checked for "http-1", since no delay was set for it.
    EXPECT_TRUE(latency.items[0].urlTestTime.has_value()) << "testing a group tests all its members";
}

TEST_F(StreamLoopTest, EveryLoopOpensAgainAndDeliversAfterTheDaemonRestarts)
{
    // Frequent readings keep the waits for traffic short on both daemons.
    daemon.setKnobs({{"statusIntervalMs", 50}});
    listenToAll();
    startSession();
    // Each stream must have delivered something from the first daemon, so that the restart
    // interrupts working streams and not ones still opening.
    ASSERT_TRUE(driveUntil(
        [&] {
            return !states.empty() && states.back() == ServiceState::started && !readings.empty() && !logBatches.empty()
                && !groupUpdates.empty();
        },
        Clocked::no));

    daemon.killService();
    // The fake clock stands still here, so "stopped" must come from the failure itself and not
    // from a later retry.
    ASSERT_TRUE(driveUntil([&] { return states.back() == ServiceState::stopped; }, Clocked::no))
        << "the failed status stream reports the service stopped";
    daemon.startService();
    // The clock has not moved since the daemon was killed, so the loops are still in their pause
    // and these sizes mark the point before they reopen.
    const size_t logsBefore = logBatches.size();
    const size_t groupsBefore = groupUpdates.size();
    const size_t readingsBefore = readings.size();

    // The loops wait three seconds on the fake clock, then open their streams on the new daemon.
    ASSERT_TRUE(driveUntil([&] {
        return callsToCurrentService(QStringLiteral("SubscribeServiceStatus")) == 1
            && callsToCurrentService(QStringLiteral("SubscribeStatus")) == 1
            && callsToCurrentService(QStringLiteral("SubscribeLog")) == 1
            && callsToCurrentService(QStringLiteral("SubscribeGroups")) == 1;
    }));
    ASSERT_TRUE(driveUntil(
        [&] {
            return logBatches.size() > logsBefore && groupUpdates.size() > groupsBefore
                && readings.size() > readingsBefore;
        },
        Clocked::no));

    // Must follow the count above, because its state queries would add to SubscribeServiceStatus
    // on the new process. The new session then proves that the reopened status loop still passes
    // changes on.
    startSession();
    ASSERT_TRUE(driveUntil([&] { return states.back() == ServiceState::started; }, Clocked::no));
}

TEST_F(StreamLoopTest, LoopsEndWithTheirInstance)
{
    listenToAll();
    // The four streams must be open before the client goes, so that the test covers loops at work
    // and not loops that never began.
    ASSERT_TRUE(driveUntil(
        [&] {
            return callsToCurrentService(QStringLiteral("SubscribeServiceStatus")) == 1
                && callsToCurrentService(QStringLiteral("SubscribeStatus")) == 1
                && callsToCurrentService(QStringLiteral("SubscribeGroups")) == 1
                && callsToCurrentService(QStringLiteral("SubscribeLog")) == 1;
        },
        Clocked::no));
    const size_t calls = daemon.journal().size();

    // The subscriptions stay alive in the fixture; only the client is released. Neither they nor
    // the loops may keep it running.
    desktop.reset();
    // Nine seconds in three steps cover three retry pauses, with the posted events handled before
    // each step so that a surviving loop could set its next timer.
    for (int pass = 0; pass < 3; ++pass) {
        processPostedEvents();
        clock->advance(3s);
    }
    processPostedEvents();
    EXPECT_EQ(daemon.journal().size(), calls) << "no loop opened a stream after its instance ended";
    // No timer may be left either, as one would show a loop still waiting to retry.
    EXPECT_EQ(clock->pendingCount(), 0U);
}

} // namespace
