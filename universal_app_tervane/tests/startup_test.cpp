/*
 * Follows the program's start from the ordered steps to the reports of what went wrong. The steps
 * are replaced by small functions that note their names or throw, and a failure travels from the
 * step through the error scope to the log and then to the startupFailed callback. Other tests call
 * the error hooks, the hook registration, the option parser and the failure message directly. Many
 * results are read back from the log's history, which is shared by the tests, so they look at the
 * last record or at how a count changes.
 */
#include "app/bootstrap.h"
#include "app/error_hooks.h"
#include "app/startup_failure_window.h"
#include "data/preferences/key_value_store.h"
#include "app/firebase_runtime.h"
#include "app/shell/billing_hook.h"
#include "di/hook_registration.h"
#include "app/navigation/navigation_service.h"
#include "resources/app_platform_config.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"
#include "shared/logging/log.h"
#include "testing/support/run_task.h"
#include "testing/support/test_environment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace tervane;
using tervane::testing::runTask;

namespace {

// The logger settings and the error handler are reached through static calls and outlive a test,
// so the fixture sets them before each test and puts them back after it.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the console goes quiet; records still enter the history, which the tests read.
        shared::Log::logger().setConsoleOutput(false);
        shared::ErrorScope::setHandler(&app::ErrorHooks::reportError);
    }
    void TearDown() override
    {
        shared::ErrorScope::setHandler({});
        locator.reset();
        shared::Log::logger().setConsoleOutput(true);
    }
    // Counts the records that begin with the text over the whole history. The fixture does not
    // empty the history, so records of earlier tests count too: callers compare with a count taken
    // before, or ask for at least one.
    [[nodiscard]] static qsizetype countRecords(const QString &text)
    {
        qsizetype count = 0;
        for (const auto &record : shared::Log::logger().history())
            count += record.text.startsWith(text) ? 1 : 0;
        return count;
    }

    shared::ServiceLocator locator;
};

// The name is taken by value so that the coroutine keeps its own copy; the list is a reference and
// must outlive the task.
QCoro::Task<> step(QStringList &order, QString name)
{
    order << name;
    // Makes the function a coroutine; without it the body would have to return a task itself.
    co_return;
}

} // namespace

TEST_F(StartupTest, StepsRunInOrderAfterTheEnvironmentLine)
{
    QStringList order;
    // Awaited and plain steps write to the same list, so their order relative to each other is
    // checked too.
    app::StartupSteps steps;
    steps.warmUpGlass = [&] { return step(order, QStringLiteral("warmUp")); };
    steps.installToolkitHook = [&] { order << QStringLiteral("toolkitHook"); };
    steps.openPreferences = [&] { return step(order, QStringLiteral("preferences")); };
    steps.lockPortrait = [&] { order << QStringLiteral("portrait"); };
    steps.initializeApp = [&] { return step(order, QStringLiteral("initializer")); };
    steps.fetchLocalization = [&] { return step(order, QStringLiteral("localisation")); };
    steps.attachRouter = [&] { order << QStringLiteral("router"); };
    steps.showRootView = [&] { order << QStringLiteral("rootView"); };
    // Runs the task to its end, so the list is complete when it is compared.
    runTask(app::runMyApp(std::move(steps)));

    // Comparing the whole list catches a step that is missing or run twice as well as one out of
    // place.
    EXPECT_EQ(order, (QStringList{QStringLiteral("warmUp"), QStringLiteral("toolkitHook"), QStringLiteral("preferences"),
                                  QStringLiteral("portrait"), QStringLiteral("initializer"),
                                  QStringLiteral("localisation"), QStringLiteral("router"), QStringLiteral("rootView")}));
    EXPECT_GE(countRecords(QStringLiteral("[bootstrap] 💡 Запуск приложения в окружении: prod")), 1);
    // The platform as main() makes it for a user's start.
    const app::AppPlatformConfig platform(app::ProgramOptions::fromArguments({QStringLiteral("tervane")}));
    EXPECT_TRUE(platform.isDesktop());
    EXPECT_EQ(platform.formFactor(), app::AppFormFactor::desktop);
    EXPECT_EQ(platform.os(), app::AppOS::linux);
}

TEST_F(StartupTest, AFailingAwaitedStepEndsTheSequenceInTheErrorScope)
{
    bool rootViewShown = false;
    QStringList failures;
    // The steps before initializeApp, such as openPreferences, are left unset; the sequence is
    // expected to pass over them and still reach the one that throws.
    app::StartupSteps steps;
    steps.initializeApp = []() -> QCoro::Task<> {
        throw std::runtime_error("store cannot be opened");
        // Never reached, but it makes the lambda a coroutine: the exception is then kept in the
        // task and comes out where the task is awaited, not from the call itself.
        co_return;
    };
    steps.showRootView = [&] { rootViewShown = true; };
    // Told after the error is in the log, so the message window never shows an unlogged failure.
    steps.startupFailed = [&](std::exception_ptr error) {
        EXPECT_GE(countRecords(QStringLiteral("Uncaught exception")), 1);
        failures << shared::ErrorScope::describe(error);
    };
    // Taken just before the start, so the check below sees only this failure: if the count was 2,
    // it must become 3, not 4.
    const auto before = countRecords(QStringLiteral("Uncaught exception"));
    app::bootstrap(std::move(steps));
    // The result arrives through startupFailed, so events are processed until it has been called.
    // The callbacks hold references to this test's variables, which must live until then.
    tervane::testing::processEventsUntil([&] { return !failures.isEmpty(); });

    EXPECT_EQ(countRecords(QStringLiteral("Uncaught exception")), before + 1);
    // The root view comes after the failed step in the sequence and must not be reached.
    EXPECT_FALSE(rootViewShown);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains(QStringLiteral("store cannot be opened")));
    const auto &record = shared::Log::logger().history().constLast();
    EXPECT_EQ(record.level, shared::LogLevel::exception);
    EXPECT_TRUE(record.text.contains(QStringLiteral("store cannot be opened")));
}

TEST_F(StartupTest, TheBillingHooksAreRegisteredFirst)
{
    // Declared before the navigation service, which is given it, and so destroyed after it.
    shared::SystemClock clock;
    app::NavigationService navigation(clock);
    app::registerHooks(locator, navigation, clock);
    ASSERT_TRUE(locator.isRegistered<app::BillingHook>());
    ASSERT_TRUE(locator.isRegistered<app::ProxyRenewalHook>());
    // Two lookups must give the same object, not a new one each time.
    EXPECT_EQ(locator.get<app::BillingHook>(), locator.get<app::BillingHook>());
    EXPECT_TRUE(locator.get<app::BillingHook>()->isAvailable());
}

TEST_F(StartupTest, ToolkitErrorsWithoutStackOrContextGetDefaults)
{
    // With neither stack nor context given, the record opens with a general title and takes a
    // stack of its own. The second call gives both: the context becomes the opening and the stack
    // is kept unchanged.
    app::ErrorHooks::reportToolkitError(QStringLiteral("binding loop"), std::nullopt, std::nullopt);
    const auto &record = shared::Log::logger().history().constLast();
    EXPECT_TRUE(record.text.startsWith(QStringLiteral("Tessel framework error")));
    EXPECT_FALSE(record.stackTrace.isEmpty()); // the stack current in the hook

    app::ErrorHooks::reportToolkitError(QStringLiteral("bad delegate"), QStringLiteral("#0 paint"),
                                        QStringLiteral("while painting"));
    EXPECT_TRUE(shared::Log::logger().history().constLast().text.startsWith(QStringLiteral("while painting")));
    EXPECT_EQ(shared::Log::logger().history().constLast().stackTrace, QStringLiteral("#0 paint"));
}

TEST_F(StartupTest, DispatcherErrorsAreHandledAndTheCrashFacadeDoesNothing)
{
    // True tells the caller that the error has been handled; the empty stack argument must not
    // prevent the record.
    EXPECT_TRUE(app::ErrorHooks::reportDispatcherError(std::make_exception_ptr(std::runtime_error("x")), {}));
    EXPECT_TRUE(shared::Log::logger().history().constLast().text.startsWith(QStringLiteral("Platform dispatcher error")));
    EXPECT_FALSE(app::FirebaseRuntime::isAvailable());
    // Callers need not ask isAvailable first: the call must finish without throwing even when it
    // is false.
    EXPECT_NO_THROW(runTask(app::FirebaseRuntime::recordError(std::make_exception_ptr(std::runtime_error("x")),
                                                              QString(), QStringLiteral("reason"))));
}

TEST_F(StartupTest, PlatformConfigIsFixedOnce)
{
    const app::AppPlatformConfig platform;
    const auto first = platform.formFactor();
    // The environment holds no test switch any more: it cannot change the layout.
    tervane::testing::setTestEnvironment("TERVANE_FORM_FACTOR", "phone");
    const app::AppPlatformConfig later;
    // Cleared before the comparison so that later tests in this process do not see the variable.
    tervane::testing::clearTestEnvironment("TERVANE_FORM_FACTOR");
    EXPECT_EQ(later.formFactor(), first);
}

// The test entry's switches come from the command line only; the toolkit's and the test
// framework's arguments beside them change nothing.
TEST(ProgramOptionsTest, SwitchesAreReadFromTheCommandLine)
{
    struct Case {
        const char *name;
        QStringList arguments;
        bool closeAfterStart;
        app::AppFormFactor formFactor;
    };
    const QString program = QStringLiteral("tervane");
    // An unknown layout such as "tablet" falls back to desktop here, whereas
    // ProgramCommandLine::read answers it with an error. In the last case the switch stands in the
    // first place, which belongs to the program's name, so it is not read.
    const std::vector<Case> cases = {
        {"a user's start", {program}, false, app::AppFormFactor::desktop},
        {"other arguments", {program, QStringLiteral("--gtest_brief=1"), QStringLiteral("-platform"), QStringLiteral("offscreen")},
         false, app::AppFormFactor::desktop},
        {"close after start", {program, QStringLiteral("--test-close-after-start")}, true, app::AppFormFactor::desktop},
        {"phone layout", {program, QStringLiteral("--gtest_brief=1"), QStringLiteral("--test-form-factor=phone")}, false,
         app::AppFormFactor::phone},
        {"another form factor", {program, QStringLiteral("--test-form-factor=tablet")}, false, app::AppFormFactor::desktop},
        {"a switch as the program's name", {QStringLiteral("--test-close-after-start")}, false, app::AppFormFactor::desktop},
    };
    for (const Case &c : cases) {
        const auto options = app::ProgramOptions::fromArguments(c.arguments);
        EXPECT_EQ(options.closeAfterStart, c.closeAfterStart) << c.name;
        // The layout is read from the platform config and not from the options, which checks the
        // handover between them as well.
        EXPECT_EQ(app::AppPlatformConfig(options).formFactor(), c.formFactor) << c.name;
    }
}

// The full console is meant for development: a production build's console keeps to warnings and
// errors whatever the command line says.
TEST(ProgramOptionsTest, TheFullConsoleWorksOnlyOutsideAProductionBuild)
{
    using Build = app::ProgramOptions::Build;
    const QStringList arguments = {QStringLiteral("tervane"), QStringLiteral("--test-full-console")};
    // The build is passed in, so both kinds can be tried from one test program. The switch and a
    // development build are needed together: either alone leaves the full console off.
    EXPECT_FALSE(app::ProgramOptions::fromArguments(arguments, Build::production).fullConsole);
    EXPECT_TRUE(app::ProgramOptions::fromArguments(arguments, Build::development).fullConsole);
    EXPECT_FALSE(app::ProgramOptions::fromArguments({QStringLiteral("tervane")}, Build::development).fullConsole);
    // Only test and develop builds are development builds; this one is built with its tests.
    EXPECT_EQ(app::ProgramOptions::thisBuild(), Build::development);
}

TEST(StartupFailureMessageTest, NamesTheUnreadablePreferencesFileInBothLanguages)
{
    // Only text for the message: the exception is made by hand, so no such file has to exist.
    const QString path = QStringLiteral("/home/user/.config/Tervane/tervane/preferences.json");
    const QString text = app::StartupFailureWindow::message(
        std::make_exception_ptr(data::PreferencesUnreadable(path, QStringLiteral("Permission denied"))));
    // The Russian part must open the message; the English one may stand anywhere in it. Both name
    // the path.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось запустить программу. Файл настроек «%1»").arg(path)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The program could not start. The preferences file “%1” cannot be read")
                                  .arg(path)));
    // Any other failure keeps the general message.
    EXPECT_EQ(app::StartupFailureWindow::message(std::make_exception_ptr(std::runtime_error("boom"))),
              app::StartupFailureWindow::message());
}
