// The core client's pure parts: daemon message translation, the staleness rule, the worker's ready
// line, error texts, the broadcast stream, and the process-wide instance and initialisation.
#include "tessel_singbox_client/platform/desktop/application_worker.h"
#include "tessel_singbox_client/platform/desktop/daemon_channel.h"
#include "tessel_singbox_client/platform/desktop/daemon_messages.h"
#include "tessel_singbox_client/platform/desktop/daemon_service_manager.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/event_stream.h"
#include "tessel_singbox_client/platform/singbox_client.h"
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tessel::singbox;
using namespace std::chrono_literals;
using tervane::testing::FakeClock;
using tervane::testing::runTask;

namespace {

// A fatal daemon and a number outside the enum both read as stopped: 42 matches no known status
// and comes out the same as IDLE, so an unknown status is not taken for a live service.
TEST(DaemonMessages, StatusTypesMapToServiceStates)
{
    const std::vector<std::pair<int, ServiceState>> cases = {
        {daemon_rpc::ServiceStatus::IDLE, ServiceState::stopped},
        {daemon_rpc::ServiceStatus::STARTING, ServiceState::starting},
        {daemon_rpc::ServiceStatus::STARTED, ServiceState::started},
        {daemon_rpc::ServiceStatus::STOPPING, ServiceState::stopping},
        {daemon_rpc::ServiceStatus::FATAL, ServiceState::stopped},
        {42, ServiceState::stopped},
    };
    for (const auto &[status, state] : cases)
        EXPECT_EQ(serviceStateOf(status), state) << "status " << status;
}

TEST(DaemonMessages, LogLevelsMapWithInfoAsFallback)
{
    // 17 is none of the known levels and falls back to info, so an entry with a level this client
    // does not know is still converted.
    const std::vector<std::pair<int, LogLevel>> cases = {
        {daemon_rpc::TRACE, LogLevel::trace},
        {daemon_rpc::DEBUG, LogLevel::debug},
        {daemon_rpc::INFO, LogLevel::info},
        {daemon_rpc::WARN, LogLevel::warn},
        {daemon_rpc::ERROR, LogLevel::error},
        {daemon_rpc::FATAL, LogLevel::fatal},
        {daemon_rpc::PANIC, LogLevel::panic},
        {17, LogLevel::info},
    };
    for (const auto &[level, expected] : cases)
        EXPECT_EQ(logLevelOf(level), expected) << "level " << level;
    // The text form puts the level in capitals and in brackets before the message.
    EXPECT_EQ((LogEntry{LogLevel::warn, QStringLiteral("dns: slow")}).toString(), QStringLiteral("[WARN] dns: slow"));
}

TEST(DaemonMessages, GroupsKeepTagsSelectionAndTestResults)
{
    daemon_rpc::Groups groups;
    auto *group = groups.add_group();
    group->set_tag("proxy");
    group->set_type("selector");
    group->set_selected("vless-7");
    // No test time is set on this item, so the protobuf default of 0 reaches the conversion and
    // has to become an empty optional, not a date in 1970.
    auto *untested = group->add_items();
    untested->set_tag("http-7");
    auto *tested = group->add_items();
    tested->set_tag("vless-7");
    tested->set_urltesttime(1'767'225'600);
    // A delay of 0 beside a real test time is kept as a result: only the time decides whether an
    // item counts as tested.
    tested->set_urltestdelay(0);

    const QList<OutboundGroup> converted = outboundGroupsOf(groups);

    // The sizes are asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(converted.size(), 1);
    EXPECT_EQ(converted[0].tag, QStringLiteral("proxy"));
    EXPECT_EQ(converted[0].selected, QStringLiteral("vless-7"));
    ASSERT_EQ(converted[0].items.size(), 2);
    EXPECT_FALSE(converted[0].items[0].urlTestTime.has_value()) << "a test time of 0 means never tested";
    ASSERT_TRUE(converted[0].items[1].urlTestTime.has_value());
    EXPECT_EQ(converted[0].items[1].urlTestTime->toSecsSinceEpoch(), 1'767'225'600);
    EXPECT_EQ(converted[0].items[1].urlTestDelay, 0);
}

TEST(DaemonMessages, LogBatchKeepsOrder)
{
    daemon_rpc::Log log;
    // The reset flag does not show in the converted list: both messages still come out, in the
    // order they were added.
    log.set_reset(true);
    for (const auto *text : {"first", "second"}) {
        auto *message = log.add_messages();
        message->set_level(daemon_rpc::ERROR);
        message->set_message(text);
    }
    const QList<LogEntry> entries = logEntriesOf(log);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], (LogEntry{LogLevel::error, QStringLiteral("first")}));
    EXPECT_EQ(entries[1].message, QStringLiteral("second"));
}

TEST(DaemonMessages, StartRequestReadBackAsVpnWithEveryFlagOff)
{
    // Whatever the session options say, the wire carries VPN mode with every flag off.
    const SessionOptions options{.configContent = QStringLiteral("{\"log\":{}}"),
        .networkMode = NetworkMode::vpn,
        .systemProxyEnabled = true,
        .disableIpv6 = true};
    // The request is serialised and parsed again, so the checks see what a receiver reads from the
    // bytes and not what the builder happened to hold in memory.
    singbox_desktop::StartServiceRequest received;
    ASSERT_TRUE(received.ParseFromString(startRequestOf(options).SerializeAsString()));

    EXPECT_EQ(received.configcontent(), "{\"log\":{}}");
    // The options message has to be present. If it were missing, its accessors would return
    // protobuf defaults, and the flag checks below would pass without any options having been
    // sent.
    ASSERT_TRUE(received.has_options());
    EXPECT_FALSE(received.options().systemproxyenabled());
    EXPECT_FALSE(received.options().oomkillerenabled());
    EXPECT_FALSE(received.options().oomkillerdisabled());
    EXPECT_EQ(received.options().oommemorylimit(), 0);
    EXPECT_FALSE(received.options().disableipv6());
    EXPECT_EQ(received.options().networkmode(), singbox_desktop::NETWORK_MODE_VPN);
}

TEST(DaemonChannelSettings, CarryTimeoutsAndCapTheReconnectBackoff)
{
    const grpc::ChannelArguments arguments = channelArguments(ChannelSettings{});
    std::map<std::string, int> values;
    // The raw structure points into storage owned by the arguments object, which therefore has to
    // outlive the loop.
    const grpc_channel_args raw = arguments.c_channel_args();
    for (size_t i = 0; i < raw.num_args; ++i) {
        // The value is a union, so only integer arguments may be read through its integer member;
        // string and pointer arguments are skipped.
        if (raw.args[i].type == GRPC_ARG_INTEGER)
            values[raw.args[i].key] = raw.args[i].value.integer;
    }
    EXPECT_EQ(values[GRPC_ARG_MAX_RECONNECT_BACKOFF_MS], 2'000);
    EXPECT_EQ(values[GRPC_ARG_MIN_RECONNECT_BACKOFF_MS], 5'000);
    EXPECT_EQ(values[GRPC_ARG_CLIENT_IDLE_TIMEOUT_MS], 300'000);
    EXPECT_EQ(values[GRPC_ARG_ENABLE_HTTP_PROXY], 0);
}

TEST(DaemonChannelSettings, ChannelIsRenewedForCallsAfterItsLifetime)
{
    auto clock = std::make_shared<FakeClock>();
    // gRPC connects lazily, so the channel can be created and compared although no call is ever
    // made to port 1.
    DaemonChannel channel(QStringLiteral("127.0.0.1"), 1, ChannelSettings{}, clock);
    const auto first = channel.stubs().channel;

    // The lifetime is 3,000 seconds and its end is inclusive: at 2,999 the old channel is still
    // handed out, and one second later the next request for stubs gets a new one.
    clock->advance(std::chrono::seconds(2'999));
    EXPECT_EQ(channel.stubs().channel, first);
    clock->advance(1s);
    const auto renewed = channel.stubs().channel;
    EXPECT_NE(renewed, first);
    // Renewal starts a new lifetime. Without that, each call after the first 3,000 seconds would
    // make another channel.
    EXPECT_EQ(channel.stubs().channel, renewed);
}

// With no shipped file there is nothing to compare, so the install is never stale, even when the
// daemon reports nothing. With one, size and modification time must both match exactly: 4097
// against 4096 bytes is stale, and so is a time one second later.
TEST(StaleInstall, ComparesTheInstalledFileWithTheShippedOne)
{
    struct Case {
        const char *name;
        qint64 reportedSize;
        qint64 reportedTime;
        std::optional<DaemonFingerprint> shipped;
        bool stale;
    };
    const DaemonFingerprint shipped{.size = 4096, .modificationTimeUnix = 1'700'000'000};
    const std::vector<Case> cases = {
        {"same file", 4096, 1'700'000'000, shipped, false},
        {"no shipped file to compare with", 1, 2, std::nullopt, false},
        {"daemon reports nothing", 0, 0, shipped, true},
        {"nothing reported and nothing shipped", 0, 0, std::nullopt, false},
        {"other size", 4097, 1'700'000'000, shipped, true},
        {"other modification second", 4096, 1'700'000'001, shipped, true},
    };
    for (const Case &c : cases) {
        singbox_desktop::DaemonInfo info;
        info.set_executablesize(c.reportedSize);
        info.set_executablemodtimeunix(c.reportedTime);
        EXPECT_EQ(isStaleInstall(info, c.shipped), c.stale) << c.name;
    }
}

TEST(WorkerReadyLine, PortIsTheLastWordWhenItIsAPortNumber)
{
    // Only the text after the last space counts, and it must be a number from 1 to 65535. A double
    // space before the number does no harm, but a trailing space leaves an empty last word, so
    // "READY 8080 " gives no port. 70000 does not fit 16 bits, and 0 is rejected although it would
    // fit.
    const std::vector<std::pair<QString, std::optional<quint16>>> cases = {
        {QStringLiteral("READY 40123"), 40123},
        {QStringLiteral("READY  8080"), 8080},
        {QStringLiteral("READY on 127.0.0.1 port 5000"), 5000},
        {QStringLiteral("READY "), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("READY abc"), std::nullopt},
        {QStringLiteral("READY -5"), std::nullopt},
        {QStringLiteral("READY 0"), std::nullopt},
        {QStringLiteral("READY 70000"), std::nullopt},
        {QStringLiteral("READY 8080 "), std::nullopt},
    };
    for (const auto &[line, port] : cases)
        EXPECT_EQ(ApplicationWorker::portOfReadyLine(line), port) << line.toStdString();
}

TEST(PlatformErrors, MessageIsTheGrpcMessageOrItsFullText)
{
    // When the daemon sent a message, that text alone is passed on; the gRPC code 2 does not
    // appear in it.
    const PlatformException withMessage = platformErrorOf(kConnectFailed, GrpcError(2, QStringLiteral("bad outbound")));
    EXPECT_EQ(withMessage.code(), QStringLiteral("CONNECT_FAILED"));
    EXPECT_EQ(withMessage.message(), QStringLiteral("bad outbound"));
    EXPECT_EQ(withMessage.toString(), QStringLiteral("PlatformException(CONNECT_FAILED, bad outbound)"));

    // An empty message would leave the caller with a blank error, so the full gRPC text takes its
    // place, with code 14 spelled out as UNAVAILABLE.
    const PlatformException withoutMessage = platformErrorOf(kDisconnectFailed, GrpcError(14, QString()));
    EXPECT_EQ(withoutMessage.message(), QStringLiteral("gRPC error (code: 14, codeName: UNAVAILABLE, message: )"));

    // The text of a process error holds both the message and the command line, with program and
    // arguments joined by spaces.
    const ProcessException failed(QStringLiteral("/opt/t/tessel-singbox-daemon"),
        {QStringLiteral("service"), QStringLiteral("start")}, QStringLiteral("elevated service command failed"), 4);
    EXPECT_TRUE(failed.toString().contains(QStringLiteral("elevated service command failed")));
    EXPECT_TRUE(failed.toString().contains(QStringLiteral("/opt/t/tessel-singbox-daemon service start")));
}

TEST(EventStreamTest, ListenersReceiveEventsAddedWhileTheyListen)
{
    int hookRuns = 0;
    // The hook runs once for each listen() call, not just for the first listener, which is why
    // three listeners give three runs below.
    EventStream<int> stream([&] { ++hookRuns; });
    std::vector<std::pair<char, int>> received;
    // Nobody listens yet, so 1 is dropped: the stream keeps no events for later listeners.
    stream.add(1);
    auto first = stream.listen([&](int value) { received.emplace_back('a', value); });
    // Declared before the canceller, whose callback refers to it, but filled only afterwards. The
    // second listener is thus registered after the canceller and would be served after it, which
    // lets the cancellation during delivery take effect in time.
    StreamSubscription second;
    // The first listener cancels the second during delivery of 3: the second never sees it.
    auto canceller = stream.listen([&](int value) {
        if (value == 3)
            second.cancel();
    });
    second = stream.listen([&](int value) { received.emplace_back('b', value); });
    stream.add(2);
    stream.add(3);
    first.cancel();
    stream.add(4);

    EXPECT_EQ(hookRuns, 3);
    // Event 2 reaches both recorders. Event 3 reaches the first, then the canceller removes the
    // second before its turn. By event 4 the first is cancelled too, so nothing is recorded and
    // only the canceller is still listening.
    const std::vector<std::pair<char, int>> expected = {{'a', 2}, {'b', 2}, {'a', 3}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(stream.listenerCount(), 1);
}

TEST(EventStreamTest, NextGivesTheNextEventOrNothingAtTheTimeLimit)
{
    auto clock = std::make_shared<FakeClock>();
    EventStream<QString> stream;

    // The outer optional tells whether the coroutine has finished, the inner one whether it got an
    // event, so "still waiting" and "timed out" stay distinct.
    std::optional<std::optional<QString>> result;
    // The stream, clock and result are parameters and not captures: the lambda object is gone
    // after this statement while its coroutine is still suspended, and captures would dangle.
    auto waiting = [](EventStream<QString> &events, std::shared_ptr<FakeClock> c,
                       std::optional<std::optional<QString>> &out) -> QCoro::Task<> {
        out = co_await events.next(c, 1s);
    }(stream, clock, result);
    stream.add(QStringLiteral("update"));
    // The waiting coroutine resumes inside add() itself, so the result is there without running an
    // event loop.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringLiteral("update"));
    // next() removes its own listener once it has its event; otherwise each call would leave one
    // behind.
    EXPECT_EQ(stream.listenerCount(), 0);

    result.reset();
    auto timingOut = [](EventStream<QString> &events, std::shared_ptr<FakeClock> c,
                         std::optional<std::optional<QString>> &out) -> QCoro::Task<> {
        out = co_await events.next(c, 1s);
    }(stream, clock, result);
    // The limit is exact: nothing has happened after 999 ms, and the next millisecond ends the
    // wait with an empty inner value.
    clock->advance(999ms);
    EXPECT_FALSE(result.has_value());
    clock->advance(1ms);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

TEST(PlatformInstanceTest, UseWithoutAnInstanceIsAStateError)
{
    SingboxClient client(nullptr);
    // The result is dropped without being awaited, so the error has to come out of the call
    // itself.
    try {
        (void)client.getTrafficStats();
        FAIL() << "expected a StateError";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("SingboxPlatformInterface not initialized"));
    }
}

TEST(PlatformInstanceTest, UninitialisedInstanceAnswersStoppedAndRefusesDaemonCalls)
{
    const auto desktop = std::make_shared<SingboxDesktop>();
    SingboxClient client(desktop);

    // Asking for the state is allowed before initialisation and simply answers stopped, unlike the
    // daemon calls below.
    EXPECT_EQ(runTask(client.getServiceState()), ServiceState::stopped);
    // The task is made by the caller, outside this try block, so the refusal has to arrive through
    // the running task. An error thrown while the argument is built would escape and fail the
    // test.
    const auto expectRefused = [](QCoro::Task<> task) {
        try {
            runTask(std::move(task));
            ADD_FAILURE() << "expected a StateError";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("SingboxClient.initialize() must be called first"));
        }
    };
    expectRefused(client.disconnect());
    expectRefused(client.connect({}));
    expectRefused(client.closeAllConnections());
    expectRefused(client.checkConfig(QStringLiteral("{}")));
}

TEST(PlatformInstanceTest, InitializationRunsOnceAndKeepsTheInstancesEnvironment)
{
    DesktopEnvironment environment;
    environment.daemonPort = 1;
    const auto desktop = std::make_shared<SingboxDesktop>(environment);

    SingboxClient first(desktop);
    runTask(first.initialize());
    // The manager's address is kept to tell whether the second initialisation, made through
    // another client on the same desktop, replaces it.
    const DaemonServiceManager *manager = desktop->serviceManager();
    SingboxClient second(desktop);
    runTask(second.initialize());

    EXPECT_EQ(desktop->serviceManager(), manager) << "a second initialisation makes nothing new";
    EXPECT_TRUE(desktop->isInitialized());
    // Neither client passes options, so the port comes from the environment given to the desktop,
    // and the listen address below is built from it.
    EXPECT_EQ(desktop->options().grpcPort, 1);
    EXPECT_TRUE(desktop->options().engineDirectory.endsWith(QStringLiteral("/tessel_singbox_client_engine")));
    EXPECT_EQ(desktop->options().workingDirectory, desktop->options().engineDirectory + QStringLiteral("/working"));
    EXPECT_FALSE(desktop->options().temporaryDirectory.isEmpty());
    EXPECT_EQ(desktop->serviceManager()->listenAddress(), QStringLiteral("127.0.0.1:1"));
}

} // namespace
