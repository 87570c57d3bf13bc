// Finding the daemon program, the service-status probe, and making the daemon ready through the
// fake pkexec: install, start, staleness, the wait for the daemon and every way it can fail.
#include "tessel_singbox_client/platform/desktop/daemon_service_manager.h"

#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "tessel_singbox_client/platform/tests/daemon_test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace tessel::singbox;
using namespace tessel::singbox::testing;
using nlohmann::json;

namespace {

class DaemonServiceManagerTest : public DaemonTest {
protected:
    // Each call builds a new manager, so nothing one instance may hold is carried from one check
    // to the next.
    [[nodiscard]] DaemonServiceManager manager() const
    {
        return DaemonServiceManager(daemon.listenAddress(), environment());
    }
};

TEST_F(DaemonServiceManagerTest, ProgramIsFoundBesideTheClientElseInLibAndMadeExecutable)
{
    const QString beside = daemon.programDirectory() + QStringLiteral("/tessel-singbox-daemon");
    // A path comes back even when no program exists, so an error can still say where it was
    // expected.
    EXPECT_EQ(manager().daemonBinaryPath(), beside) << "nothing found: the first candidate";

    // The file is placed without its executable bit, and the lookup itself sets it. The path
    // therefore has to be asked for before the permission is checked.
    const QString inLib = daemon.placeProgram(FakeDaemon::Placement::inLib, /*executable=*/false);
    EXPECT_EQ(manager().daemonBinaryPath(), inLib);
    EXPECT_TRUE(QFileInfo(inLib).isExecutable());

    // Both places now hold a program, and the one beside the client wins.
    EXPECT_EQ(daemon.placeProgram(FakeDaemon::Placement::besideProgram), beside);
    EXPECT_EQ(manager().daemonBinaryPath(), beside);
}

TEST_F(DaemonServiceManagerTest, ProbeExitCodesMapToServiceStatus)
{
    daemon.placeProgram();
    // Only 0, 2 and 3 have a meaning of their own. Other codes such as 1 and 4 are unknown, which
    // must not be confused with stopped, because the two lead to different elevated commands.
    const std::vector<std::pair<int, DaemonServiceStatus>> cases = {
        {0, DaemonServiceStatus::running},
        {2, DaemonServiceStatus::stopped},
        {3, DaemonServiceStatus::notInstalled},
        {1, DaemonServiceStatus::unknown},
        {4, DaemonServiceStatus::unknown},
    };
    for (const auto &[code, status] : cases) {
        daemon.setKnobs({{"probeExitCode", code}});
        EXPECT_EQ(finish(manager().probeService()), status) << "exit code " << code;
    }
}

TEST_F(DaemonServiceManagerTest, ProbeFollowsTheServiceThroughItsLife)
{
    // The program has to be there from the start: without it the first probe would give unknown
    // instead of notInstalled.
    const QString program = daemon.placeProgram();
    EXPECT_EQ(finish(manager().probeService()), DaemonServiceStatus::notInstalled);
    daemon.install(program);
    EXPECT_EQ(finish(manager().probeService()), DaemonServiceStatus::running);
    daemon.killService();
    EXPECT_EQ(finish(manager().probeService()), DaemonServiceStatus::stopped);
}

TEST_F(DaemonServiceManagerTest, ProbeOfAMissingProgramIsUnknown)
{
    EXPECT_EQ(finish(manager().probeService()), DaemonServiceStatus::unknown);
}

TEST_F(DaemonServiceManagerTest, HungProbeIsUnknownAfterTenSecondsAndIsReaped)
{
    daemon.placeProgram();
    daemon.setKnobs({{"probeHang", true}});
    const auto outcome = start(manager().probeService());
    // The clock stays still while the real probe process starts, so none of its ten seconds are
    // used up before the exact steps below.
    ASSERT_TRUE(driveUntil([&] { return !daemon.events(QStringLiteral("command")).empty(); }, Clocked::no));
    const qint64 pid = daemon.events(QStringLiteral("command")).front().value("pid", 0);

    // One millisecond short of the limit the probe is still pending. The posted events are
    // processed first, so that an early end would show.
    clock->advance(9'999ms);
    processPostedEvents();
    EXPECT_FALSE(outcome->done);
    clock->advance(1ms);
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, DaemonServiceStatus::unknown);
    // Ending a process takes real time even though the limit came from the fake clock, so its
    // disappearance is polled for.
    EXPECT_TRUE(driveUntil([&] { return !FakeDaemon::processExists(pid); }, Clocked::no))
        << "the probe is killed and reaped";
}

// Making the daemon ready, as the client's requestVPNPermission does it.
class DaemonReadinessTest : public DaemonTest {
protected:
    void SetUp() override { program = daemon.placeProgram(); }

    // The program followed by its arguments, as pkexec must receive them. Install carries the
    // listen address, while start does not.
    [[nodiscard]] QStringList installCall() const
    {
        return {program, QStringLiteral("service"), QStringLiteral("install"), QStringLiteral("--listen"),
            daemon.listenAddress()};
    }
    [[nodiscard]] QStringList startCall() const
    {
        return {program, QStringLiteral("service"), QStringLiteral("start")};
    }

    // Gives the exact outcome and lets exceptions through. requestPermission() folds every outcome
    // other than ready into false, so tests that care about the reason use this one.
    DaemonReadiness readiness() { return finish(desktop->requestVPNPermission()); }
    bool requestPermission() { return readiness() == DaemonReadiness::ready; }

    QString program;
    // Built from the base fixture's daemon and clock, which exist before this member does. It is
    // already initialised when SetUp() places the program.
    std::shared_ptr<SingboxDesktop> desktop = makeDesktop();
};

TEST_F(DaemonReadinessTest, MissingServiceIsInstalledThroughPkexecAndAnswers)
{
    EXPECT_TRUE(requestPermission());

    // Exactly one elevated command: the install also gets the service running, so no separate
    // start follows.
    EXPECT_EQ(daemon.pkexecCalls(), QList<QStringList>{installCall()});
    const auto commands = daemon.events(QStringLiteral("command"));
    // The status probe is logged as a command too, so the install entry is searched for. The size
    // check guards the index, since a shorter argument list has no second element.
    const auto install = std::find_if(commands.begin(), commands.end(),
        [](const json &entry) { return entry["args"].size() > 1 && entry["args"][1] == "install"; });
    ASSERT_NE(install, commands.end());
    EXPECT_TRUE(install->value("elevated", false));
    EXPECT_TRUE(daemon.servicePid().has_value());
    EXPECT_FALSE(daemon.calls(QStringLiteral("GetDaemonInfo")).empty()) << "the wait for the daemon reached it";
}

TEST_F(DaemonReadinessTest, StoppedServiceIsStarted)
{
    // Installed and then killed, the service probes as stopped, and starting it is enough: no
    // reinstall takes place.
    daemon.install(program);
    daemon.killService();

    EXPECT_TRUE(requestPermission());
    EXPECT_EQ(daemon.pkexecCalls(), QList<QStringList>{startCall()});
    EXPECT_TRUE(daemon.servicePid().has_value());
}

// A prompt nobody answers is given up: pkexec is ended, the request answers at once, and an
// approval that would have come later runs nothing. The next request asks again.
TEST_F(DaemonReadinessTest, AnUnansweredPromptThatIsGivenUpEndsAndRunsNothing)
{
    daemon.install(program);
    daemon.killService();
    daemon.holdPkexec();
    const auto asked = tervane::testing::start(desktop->requestVPNPermission());
    ASSERT_TRUE(driveUntil([&] { return daemon.heldPkexecPid().has_value(); }));
    // The process id is noted while pkexec is held, since it is needed later to see that this very
    // process has ended.
    const qint64 prompt = *daemon.heldPkexecPid();
    EXPECT_FALSE(asked->done);

    desktop->abandonPermissionRequests();
    ASSERT_TRUE(driveUntil([&] { return asked->done; }));
    // An exception kept in the outcome is raised here, before the value is dereferenced.
    asked->rethrow();
    EXPECT_EQ(*asked->value, DaemonReadiness::abandoned);
    ASSERT_TRUE(driveUntil([&] { return !FakeDaemon::processExists(prompt); })) << "pkexec is ended";
    EXPECT_FALSE(daemon.servicePid().has_value()) << "the given-up command never ran";

    // The next prompt is approved.
    daemon.releasePkexec();
    EXPECT_TRUE(requestPermission()) << "a later request runs as ever";
    // The given-up prompt counts as a pkexec call although its command never ran, hence two start
    // calls for one started service.
    EXPECT_EQ(daemon.pkexecCalls(), (QList<QStringList>{startCall(), startCall()}));
    EXPECT_TRUE(daemon.servicePid().has_value());
}

// A request given up before its prompt opens (while the service is probed, or while the daemon is
// asked whether its install is current) answers at once and opens no prompt afterwards.
TEST_F(DaemonReadinessTest, ARequestGivenUpBeforeItsPromptOpensNeverOpensOne)
{
    struct Case {
        const char *name;
        json knobs;
    };
    const Case cases[] = {
        {"during the status probe", {{"probeHang", true}}},
        {"while the running daemon is asked for its information", {{"hang", json::array({"GetDaemonInfo"})}}},
    };
    daemon.install(program);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        daemon.setKnobs(c.knobs);
        // The daemon's records pile up over the cases, so each round waits for growth over these
        // counts; a plain "not empty" would already be true in the second round.
        const std::size_t commandsBefore = daemon.events(QStringLiteral("command")).size();
        const std::size_t infoBefore = daemon.calls(QStringLiteral("GetDaemonInfo")).size();
        const auto asked = tervane::testing::start(desktop->requestVPNPermission());
        // The request must really be inside the step named by the case before it is given up. The
        // probe comes first in both, and the second case also waits for the information call to
        // arrive.
        ASSERT_TRUE(driveUntil(
            [&] {
                return daemon.events(QStringLiteral("command")).size() > commandsBefore
                       && (!c.knobs.contains("hang")
                           || daemon.calls(QStringLiteral("GetDaemonInfo")).size() > infoBefore);
            },
            Clocked::no))
            << "the probe or the information call never started";
        EXPECT_FALSE(asked->done);

        // Giving up has to end a hung probe by itself: the clock then moves by the three-second
        // information limit only, short of the probe's ten seconds.
        desktop->abandonPermissionRequests();
        // A hung information call ends at its own limit, which the fake clock brings.
        clock->advance(timing::daemonInfoDeadline);
        ASSERT_TRUE(driveUntil([&] { return asked->done; }, Clocked::no)) << "the request waits for its probe";
        asked->rethrow();
        EXPECT_EQ(*asked->value, DaemonReadiness::abandoned);
        EXPECT_EQ(daemon.pkexecCalls(), QList<QStringList>()) << "no prompt was opened";
    }
    // The next request runs as ever.
    daemon.setKnobs(json::object());
    // The service was running all along, so with the hang removed this request succeeds without
    // needing a prompt.
    EXPECT_TRUE(requestPermission());
}

TEST_F(DaemonReadinessTest, RunningCurrentServiceNeedsNoPkexec)
{
    daemon.install(program);
    EXPECT_TRUE(requestPermission());
    EXPECT_TRUE(daemon.pkexecCalls().isEmpty());
}

TEST_F(DaemonReadinessTest, StaleServiceIsReinstalled)
{
    struct Case {
        const char *name;
        std::function<void()> makeStale;
    };
    const std::vector<Case> cases = {
        {"the shipped program changed", [this] { daemon.touchProgram(program); }},
        {"the daemon reports size 0 and time 0",
            [this] {
                daemon.setKnobs({{"daemonInfo", {{"executableSize", 0}, {"executableModTimeUnix", 0}}}});
            }},
    };
    for (const Case &c : cases) {
        // Installing again makes the program current once more, so the change made in one round
        // does not make the next one stale.
        daemon.install(program);
        const auto before = daemon.servicePid();
        // Calls from earlier rounds stay in the list, so one reinstall shows as growth by exactly
        // one.
        const auto pkexecRuns = daemon.pkexecCalls().size();
        c.makeStale();

        // In the second case the daemon goes on reporting zeros after the reinstall, yet the
        // request ends as ready after one prompt: the wait that follows an install needs an
        // answer, not another comparison.
        EXPECT_TRUE(requestPermission()) << c.name;
        ASSERT_EQ(daemon.pkexecCalls().size(), pkexecRuns + 1) << c.name;
        EXPECT_EQ(daemon.pkexecCalls().last(), installCall()) << c.name;
        EXPECT_NE(daemon.servicePid(), before) << c.name << ": a new service runs";
        daemon.setKnobs(json::object());
    }
}

TEST_F(DaemonReadinessTest, ServiceThatDoesNotAnswerWithinThreeSecondsIsReinstalled)
{
    daemon.install(program);
    daemon.setKnobs({{"hang", {"GetDaemonInfo"}}});
    const auto outcome = start(desktop->requestVPNPermission());
    // The call must be hanging before the knob is cleared. It then stays unanswered, while the
    // daemon that runs after the reinstall answers normally.
    ASSERT_TRUE(driveUntil([&] { return !daemon.calls(QStringLiteral("GetDaemonInfo")).empty(); }, Clocked::no));
    daemon.setKnobs(json::object());

    // After 2,999 ms no prompt has been opened. The next millisecond ends the information call,
    // and a daemon that does not answer is treated like a stale one.
    clock->advance(2'999ms);
    processPostedEvents();
    EXPECT_TRUE(daemon.pkexecCalls().isEmpty());
    clock->advance(1ms);
    ASSERT_TRUE(driveUntil([&] { return outcome->done; }));
    outcome->rethrow();
    EXPECT_EQ(outcome->value, DaemonReadiness::ready);
    EXPECT_EQ(daemon.pkexecCalls(), QList<QStringList>{installCall()});
}

TEST_F(DaemonReadinessTest, FailedProbeLeadsToInstallNotStart)
{
    daemon.install(program);
    daemon.killService();
    // The service is in fact stopped, which would call for a start, but exit code 1 hides that.
    // Installing covers both a missing and a stopped service, so it is the choice for an unknown
    // status.
    daemon.setKnobs({{"probeExitCode", 1}});

    EXPECT_TRUE(requestPermission());
    EXPECT_EQ(daemon.pkexecCalls(), QList<QStringList>{installCall()});
}

// pkexec's exit code and error output, as the log records them.
QString loggedPkexecEnd(int code, const QString &errorOutput)
{
    return QStringLiteral("pkexec exited with code %1; its error output: %2").arg(code).arg(errorOutput);
}

TEST_F(DaemonReadinessTest, EachWayPkexecEndsWithoutARunIsItsOwnOutcomeAndIsLogged)
{
    const QString notAuthorized = QStringLiteral("Error executing command as another user: Not authorized");
    const QString noAgent = QStringLiteral("Error executing command as another user: No authentication agent found.");
    const struct {
        const char *name;
        int exitCode;
        QString errorOutput;
        DaemonReadiness expected;
    } cases[] = {
        {"prompt dismissed", 126, QString(), DaemonReadiness::refused},
        {"not authorised", 127, notAuthorized, DaemonReadiness::refused},
        {"no authentication agent", 127, noAgent, DaemonReadiness::noAuthenticationAgent},
        {"only 127 means no agent", 126, noAgent, DaemonReadiness::refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        daemon.setPkexecExitCode(c.exitCode);
        // The line break is trimmed before logging, so the empty output of the first case, which
        // arrives as a lone newline, is logged as "(none)".
        daemon.setPkexecErrorOutput(c.errorOutput.toUtf8() + "\n");

        EXPECT_EQ(readiness(), c.expected);
        EXPECT_TRUE(tervane::shared::Log::logger().historyText().contains(
            loggedPkexecEnd(c.exitCode, c.errorOutput.isEmpty() ? QStringLiteral("(none)") : c.errorOutput)))
            << tervane::shared::Log::logger().historyText().toStdString();
    }
    // One prompt for each of the four cases: a refusal is not retried.
    EXPECT_EQ(daemon.pkexecCalls().size(), 4);
    EXPECT_FALSE(daemon.servicePid().has_value());
}

TEST_F(DaemonReadinessTest, FailedElevatedCommandIsAProcessErrorWithItsOutputInTheLog)
{
    // Code 4 comes from the elevated command itself. Unlike 126 and 127 it means that the command
    // ran and failed, so it is thrown as an error and not returned as an outcome.
    daemon.setKnobs({{"installExitCode", 4}});
    daemon.setPkexecErrorOutput("install: cannot write the unit file\n");
    try {
        requestPermission();
        FAIL() << "expected an ElevatedCommandException";
    } catch (const ElevatedCommandException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("elevated service command failed"));
        EXPECT_EQ(error.executable(), program);
        // The exception keeps the program apart from its arguments, so the first element of the
        // expected call is left out.
        EXPECT_EQ(error.arguments(), installCall().mid(1));
        EXPECT_EQ(error.exitCode(), 4);
    }
    EXPECT_TRUE(tervane::shared::Log::logger().historyText().contains(
        loggedPkexecEnd(4, QStringLiteral("install: cannot write the unit file"))));
}

TEST_F(DaemonReadinessTest, MissingPkexecIsReportedAsSuch)
{
    const QTemporaryDir emptyPath;
    DesktopEnvironment withoutPkexec = environment();
    // Searching only an empty directory keeps a pkexec installed on the machine from being found.
    withoutPkexec.executableSearchPaths = {emptyPath.path()};
    // The fixture's desktop already has the ordinary environment, so this test needs one of its
    // own.
    auto bare = std::make_shared<SingboxDesktop>(withoutPkexec);
    bare->initialize(EngineOptions{.grpcPort = daemon.port()});

    try {
        finish(bare->requestVPNPermission());
        FAIL() << "expected a ProcessNotFoundException";
    } catch (const ProcessNotFoundException &error) {
        EXPECT_EQ(
            error.toString(), QStringLiteral("pkexec was not found; install polkit to allow privileged service setup"));
    }
}

TEST_F(DaemonReadinessTest, MissingDaemonProgramIsReportedAsMissingNotAsRefused)
{
    // SetUp() has placed the program, and it is removed again here. The check for it comes before
    // any prompt, so nobody is asked to approve a command that cannot run.
    QFile::remove(program);
    try {
        requestPermission();
        FAIL() << "expected a DaemonNotFoundException";
    } catch (const DaemonNotFoundException &error) {
        EXPECT_EQ(error.path(), program);
        EXPECT_TRUE(error.toString().contains(QStringLiteral("not found")));
    }
    EXPECT_TRUE(daemon.pkexecCalls().isEmpty());
}

TEST_F(DaemonReadinessTest, WaitsForTheDaemonHalfASecondBetweenAttempts)
{
    daemon.setKnobs({{"daemonInfoFailures", 5}});
    const QDateTime began = clock->now();

    EXPECT_TRUE(requestPermission());
    EXPECT_EQ(daemon.calls(QStringLiteral("GetDaemonInfo")).size(), 6U);
    // Six attempts have five pauses between them, 2,500 ms in all: there is no pause before the
    // first attempt or after the one that succeeds. The service was not installed at first, so no
    // staleness question adds to the six calls.
    EXPECT_EQ(began.msecsTo(clock->now()), 5 * 500);
}

TEST_F(DaemonReadinessTest, GivesUpAfterTwentyUnansweredAttempts)
{
    // 100 failures are more than the limit allows, so the wait has to stop by itself. Running out
    // of attempts is an outcome, not an exception.
    daemon.setKnobs({{"daemonInfoFailures", 100}});
    EXPECT_EQ(readiness(), DaemonReadiness::notAnswering);
    EXPECT_EQ(daemon.calls(QStringLiteral("GetDaemonInfo")).size(), 20U);
}

} // namespace
