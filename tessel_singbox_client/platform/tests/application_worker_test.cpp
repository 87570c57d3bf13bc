// Configuration checks in the short-lived worker: its port, the check's verdict as
// "INVALID_CONFIG", the ways a worker can be unusable, and that every worker process is reaped.
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "tessel_singbox_client/platform/tests/daemon_test_support.h"

#include <QFile>

using namespace tessel::singbox;
using namespace tessel::singbox::testing;
using nlohmann::json;

namespace {

const QString kConfig = QStringLiteral(R"({"outbounds":[{"type":"direct","tag":"direct"}]})");

// Every test begins with the daemon program in place and a client made after it, so tests of a
// missing or broken program alter the file afterwards.
class ConfigCheckTest : public DaemonTest {
protected:
    void SetUp() override
    {
        daemon.placeProgram();
        desktop = makeDesktop();
    }

    [[nodiscard]] qint64 onlyWorkerPid() const
    {
        const auto workers = daemon.events(QStringLiteral("worker"));
        // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is
        // recorded here and an empty list yields pid 0.
        EXPECT_EQ(workers.size(), 1U);
        return workers.empty() ? 0 : workers.front().value("pid", 0);
    }

    // The worker is gone altogether: terminated and reaped, not left as a zombie.
    void expectReaped(qint64 pid)
    {
        EXPECT_TRUE(driveUntil([&] { return !FakeDaemon::processExists(pid); })) << "worker " << pid << " still exists";
    }

    std::shared_ptr<SingboxDesktop> desktop;
};

TEST_F(ConfigCheckTest, AcceptedConfigurationPassesAndTheWorkerIsReaped)
{
    finish(desktop->checkConfig(kConfig));

    const auto checks = daemon.calls(QStringLiteral("CheckConfig"));
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(checks.front().value("config", std::string()), kConfig.toStdString());
    // Port 0 lets the system pick a free port, which is why the worker has to report the one it
    // got.
    EXPECT_EQ(daemon.events(QStringLiteral("command")).front()["args"], json({"worker", "--listen", "127.0.0.1:0"}));
    expectReaped(onlyWorkerPid());
}

TEST_F(ConfigCheckTest, RejectedConfigurationIsInvalidConfigWithTheDaemonsReason)
{
    struct Case {
        const char *name;
        json knobs;
        QString config;
        QString message;
    };
    // The first text fails while being decoded and needs no knob; the second is valid JSON, so its
    // refusal comes from the knob. Messages are compared by their beginning, which leaves the
    // decoder's own detail after "decode config: " open.
    const std::vector<Case> cases = {
        {"not JSON", json::object(), QStringLiteral("{\"outbounds\": ["), QStringLiteral("decode config: ")},
        {"refused by the core", {{"checkConfigError", "outbound[0]: unknown type \"vmess2\""}}, kConfig,
            QStringLiteral("outbound[0]: unknown type \"vmess2\"")},
    };
    for (const Case &c : cases) {
        daemon.setKnobs(c.knobs);
        try {
            finish(desktop->checkConfig(c.config));
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": expected a PlatformException";
        } catch (const PlatformException &error) {
            EXPECT_EQ(error.code(), QStringLiteral("INVALID_CONFIG")) << c.name;
            EXPECT_TRUE(error.message().startsWith(c.message)) << c.name << ": " << error.message().toStdString();
        }
        // Worker events pile up over the loop, so the last one belongs to this case.
        const auto workers = daemon.events(QStringLiteral("worker"));
        expectReaped(workers.back().value("pid", 0));
    }
}

TEST_F(ConfigCheckTest, WorkerWithoutAUsablePortFailsWithItsErrorOutput)
{
    struct Case {
        const char *name;
        json knobs;
        QString message;
    };
    // The worker's error output is appended after a colon when there is some; without it the
    // message ends at "port", with no dangling separator.
    const std::vector<Case> cases = {
        {"ready line without a number", {{"workerMode", "badPort"}, {"workerStderr", "bind: address in use"}},
            QStringLiteral("worker did not report a ready port: bind: address in use")},
        // Read only once the worker has ended, while its end is being reported.
        {"unterminated ready line without a number", {{"workerMode", "badPortUnterminated"}},
            QStringLiteral("worker did not report a ready port")},
        {"exits before it is ready", {{"workerMode", "exitWithoutReady"}, {"workerStderr", "cannot read config dir"}},
            QStringLiteral("worker did not report a ready port: cannot read config dir")},
        {"exits silently", {{"workerMode", "exitWithoutReady"}}, QStringLiteral("worker did not report a ready port")},
    };
    for (const Case &c : cases) {
        daemon.setKnobs(c.knobs);
        try {
            finish(desktop->checkConfig(kConfig));
            // The handler also accepts WorkerNotReadyException, which derives from StateError.
            ADD_FAILURE() << c.name << ": expected a StateError";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
        expectReaped(daemon.events(QStringLiteral("worker")).back().value("pid", 0));
    }
    // Without a port there is nothing to call, so none of the four cases may have sent a check.
    EXPECT_TRUE(daemon.calls(QStringLiteral("CheckConfig")).empty());
}

TEST_F(ConfigCheckTest, SilentWorkerTimesOutAfterTenSecondsAndIsReaped)
{
    daemon.setKnobs({{"workerMode", "silent"}});
    const auto outcome = start(desktop->checkConfig(kConfig));
    // The worker must be running before time moves, and this wait must not use up any of the
    // limit, hence Clocked::no.
    ASSERT_TRUE(driveUntil([&] { return !daemon.events(QStringLiteral("worker")).empty(); }, Clocked::no));
    processPostedEvents();

    // 9,999 ms leaves the check pending and one more millisecond reaches exactly ten seconds,
    // which pins the limit from both sides.
    clock->advance(9'999ms);
    EXPECT_FALSE(outcome->done);
    clock->advance(1ms);
    // No event loop run is needed here: the timeout completes the check within advance() itself.
    ASSERT_TRUE(outcome->done);
    EXPECT_THROW(outcome->rethrow(), TimeoutException);
    expectReaped(onlyWorkerPid());
}

TEST_F(ConfigCheckTest, WorkerThatIgnoresTerminationIsKilledAfterAGraceTime)
{
    daemon.setKnobs({{"workerMode", "ignoreTerm"}});
    // The check finishes while its worker is still alive, so the caller does not wait for the
    // worker's end. The clock stands still so that the grace time cannot pass unnoticed.
    finish(desktop->checkConfig(kConfig), Clocked::no);
    const qint64 pid = onlyWorkerPid();

    // The worker has taken the termination signal and lives on.
    driveUntil([&] { return !daemon.events(QStringLiteral("signalIgnored")).empty(); }, Clocked::no);
    EXPECT_TRUE(FakeDaemon::processExists(pid)) << "the termination signal alone does not end it";
    // Only this step lets the grace time run out; the worker's disappearance afterwards is
    // therefore due to the kill and not to the earlier signal.
    clock->advance(5s);
    expectReaped(pid);
}

TEST_F(ConfigCheckTest, HungCheckEndsAtItsDeadline)
{
    daemon.setKnobs({{"hang", {"CheckConfig"}}});
    const auto outcome = start(desktop->checkConfig(kConfig));
    // Waiting until the daemon has recorded the call makes sure that the hang is in the check
    // itself and not in the worker's start.
    ASSERT_TRUE(driveUntil([&] { return !daemon.calls(QStringLiteral("CheckConfig")).empty(); }, Clocked::no));

    clock->advance(29s);
    // Queued events are handled first, so a check that had ended too early would show up in the
    // next expectation.
    processPostedEvents();
    EXPECT_FALSE(outcome->done);
    // 29 s plus 1 s makes the 30 s deadline. Unlike the worker's start limit, this end arrives
    // through the event loop and has to be driven.
    clock->advance(1s);
    ASSERT_TRUE(driveUntil([&] { return outcome->done; }, Clocked::no));
    try {
        outcome->rethrow();
        FAIL() << "expected a PlatformException";
    } catch (const PlatformException &error) {
        // A check that runs out of time carries the same code as a rejected configuration; only
        // the message, gRPC's own deadline text, tells them apart.
        EXPECT_EQ(error.code(), QStringLiteral("INVALID_CONFIG"));
        EXPECT_EQ(error.message(), QStringLiteral("Deadline Exceeded"));
    }
    expectReaped(onlyWorkerPid());
}

TEST_F(ConfigCheckTest, ProgramThatCannotBeStartedIsAProcessError)
{
    // Replaced after the client started, by a file that is no program.
    const QString program = daemon.placeProgram();
    QFile file(program);
    // Truncating swaps the contents but leaves the file at its path, so the program is still found
    // and it is the start that fails.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a program\n");
    file.close();
    try {
        finish(desktop->checkConfig(kConfig));
        FAIL() << "expected a ProcessException";
    } catch (const ProcessException &error) {
        EXPECT_EQ(error.executable(), program);
        EXPECT_EQ(error.arguments(),
            QStringList({QStringLiteral("worker"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")}));
    }
}

TEST_F(ConfigCheckTest, MissingProgramIsReportedAsMissing)
{
    QFile::remove(daemon.programDirectory() + QStringLiteral("/tessel-singbox-daemon"));
    EXPECT_THROW(finish(desktop->checkConfig(kConfig)), DaemonNotFoundException);
    // The lookup fails before any process is started, so there is no worker to reap.
    EXPECT_TRUE(daemon.events(QStringLiteral("worker")).empty());

    // A program that appears later is found when the next worker starts, as the service
    // manager finds it.
    daemon.placeProgram(FakeDaemon::Placement::inLib);
    // The same client object succeeds now, which shows that the earlier failed lookup was not
    // remembered.
    finish(desktop->checkConfig(kConfig));
    // Exactly one worker in total: the first attempt contributed none.
    EXPECT_EQ(daemon.events(QStringLiteral("worker")).size(), 1U);
}

} // namespace
