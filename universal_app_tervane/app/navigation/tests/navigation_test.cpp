/*
 * Drives snack bars, overlays and panel pages through their public calls and checks what is shown
 * after each step. Time moves when a test advances the fake clock, so a limit can be checked one
 * millisecond before its end and exactly at it. The tests of the application's navigation share a
 * fixture built afresh for each test, while the panel and lifetime tests make their own objects.
 * Tasks that wait for a dialog or a page are spawned, and report their end through a pointer to a
 * local variable.
 */
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using app::NavigationService;
using app::OverlayModel;
using app::PanelNavigator;
using app::SnackBarType;

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the clock and the
// router outlive the navigation that uses them, and the model tester goes before the overlays it
// watches. Keep that order when adding a member.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shared::Log::logger().setConsoleOutput(false);
        navigation.setRouter(&router);
        router.go(QStringLiteral("/a"));
    }
    // The logger outlives the fixture, so the console output switched off in SetUp must be
    // switched on again for later tests.
    void TearDown() override { shared::Log::logger().setConsoleOutput(true); }

    // Counts the records that contain the text anywhere; a record with the text twice still counts
    // once.
    [[nodiscard]] static qsizetype countLog(const QString &text)
    {
        qsizetype count = 0;
        for (const auto &record : shared::Log::logger().history())
            count += record.text.contains(text) ? 1 : 0;
        return count;
    }

    tervane::testing::FakeClock clock;
    app::Router router{{app::route(QStringLiteral("/a"), app::pages::placeholder),
                        app::route(QStringLiteral("/b"), app::pages::placeholder)},
                       app::Router::Options{{}, app::pages::routeError, true, 5}};
    NavigationService navigation{clock};
    // Every open and close of an overlay is checked against the item-model contract.
    QAbstractItemModelTester overlayTester{navigation.overlays(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(NavigationTest, SnackBarsWaitForEachOtherAndCloseOnTime)
{
    navigation.setRootViewAttached(true);
    auto *snackBars = navigation.snackBars();
    navigation.showSnackBar(QStringLiteral("first"));
    navigation.showSnackBar(QStringLiteral("second"), 5, SnackBarType::error);
    navigation.showSnackBar(QStringLiteral("third"), 1, SnackBarType::success);

    EXPECT_EQ(snackBars->text(), QStringLiteral("first"));
    EXPECT_EQ(snackBars->type(), SnackBarType::normal) << "normal by default";
    EXPECT_EQ(snackBars->durationInSeconds(), 3) << "three seconds by default";
    // The snack bar on show is not counted: three were asked for, one is current and two wait.
    EXPECT_EQ(snackBars->waitingCount(), 2);

    clock.advance(2999ms);
    EXPECT_EQ(snackBars->text(), QStringLiteral("first"));
    clock.advance(1ms);
    EXPECT_EQ(snackBars->text(), QStringLiteral("second"));
    EXPECT_EQ(snackBars->type(), SnackBarType::error);

    // The close control shows the next one at once; its own timer starts then.
    snackBars->hideCurrent();
    EXPECT_EQ(snackBars->text(), QStringLiteral("third"));
    // The third starts at 3 s, when the second is closed by hand, and its one second ends at 4 s.
    // Had the second kept its five seconds, it would have stayed until 8 s.
    clock.advance(1s);
    EXPECT_FALSE(snackBars->visible());
    clock.advance(10s);
    EXPECT_FALSE(snackBars->visible());
}

// An error the request handler shows now replaces its own older error at once, with its own
// time; behind a message of another kind it waits as any other.
TEST_F(NavigationTest, AnErrorShownNowReplacesAnOlderErrorButNotAnotherKind)
{
    navigation.setRootViewAttached(true);
    auto *snackBars = navigation.snackBars();
    navigation.showSnackBar(QStringLiteral("older error"), 5, SnackBarType::error);
    clock.advance(1s);
    navigation.showErrorSnackBarNow(QStringLiteral("newer error"), 5);
    EXPECT_EQ(snackBars->text(), QStringLiteral("newer error"));
    EXPECT_EQ(snackBars->waitingCount(), 0) << "the older error does not come back";
    // The newer error starts at 1 s and runs until 6 s. This step goes to 5.999 s, past the 5 s at
    // which the older error's timer was due, so it also shows that the replaced timer does not
    // close its successor.
    clock.advance(4999ms);
    EXPECT_EQ(snackBars->text(), QStringLiteral("newer error"));
    clock.advance(1ms);
    EXPECT_FALSE(snackBars->visible());

    navigation.showSnackBar(QStringLiteral("Password updated!"), 3, SnackBarType::success);
    navigation.showErrorSnackBarNow(QStringLiteral("an error"), 5);
    EXPECT_EQ(snackBars->text(), QStringLiteral("Password updated!"));
    clock.advance(3s);
    EXPECT_EQ(snackBars->text(), QStringLiteral("an error"));
}

TEST_F(NavigationTest, WithoutTheRootViewASnackBarIsOnlyLogged)
{
    const QString line = QStringLiteral("Ошибка: не удалось получить контекст для Snackbar.");
    // The history may already hold this line from an earlier test, so the check compares the count
    // before and after instead of expecting exactly one.
    const auto before = countLog(line);
    navigation.showSnackBar(QStringLiteral("lost"));
    EXPECT_FALSE(navigation.snackBars()->visible());
    EXPECT_EQ(countLog(line), before + 1);
}

TEST_F(NavigationTest, PopClosesTheNewestOverlayBeforeAnyPage)
{
    // Gives the last pop a page to leave: the three pops close the dialog, then the sheet, then
    // return from /b to /a.
    router.push(QStringLiteral("/b"));
    int sheetClosed = 0;
    navigation.showBottomSheet(app::OverlayContent{}, [&] { ++sheetClosed; });
    bool dialogDone = false;
    // The lambda takes pointers as parameters instead of capturing. Parameters are copied into the
    // coroutine's frame, while captures would live in a temporary lambda that is gone by the time
    // the task resumes.
    shared::spawn([](NavigationService *service, bool *done) -> QCoro::Task<> {
        co_await service->showAlertDialog(app::OverlayContent{});
        *done = true;
    }(&navigation, &dialogDone));
    EXPECT_EQ(navigation.overlays()->count(), 2);

    navigation.pop();
    EXPECT_TRUE(dialogDone) << "the dialog's task completes when it is closed";
    EXPECT_EQ(sheetClosed, 0);
    navigation.pop();
    EXPECT_EQ(sheetClosed, 1);
    EXPECT_EQ(router.location(), QStringLiteral("/b"));
    navigation.pop();
    EXPECT_EQ(router.location(), QStringLiteral("/a"));
}

TEST_F(NavigationTest, ASheetClosedByATapOutsideStillRunsItsCallback)
{
    int closed = 0;
    const int id = navigation.showBottomSheet(app::OverlayContent{}, [&] { ++closed; });
    EXPECT_TRUE(navigation.overlays()->dismiss(id));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(navigation.overlays()->close(id)) << "closing twice runs nothing more";
    EXPECT_EQ(closed, 1);
}

TEST_F(NavigationTest, ADialogWithoutBarrierDismissStaysOnATapOutside)
{
    bool done = false;
    shared::spawn([](NavigationService *service, bool *finished) -> QCoro::Task<> {
        co_await service->showAlertDialog(app::OverlayContent{}, false);
        *finished = true;
    }(&navigation, &done));
    // showAlertDialog gives back a task and no id, so the id is read from the first row of the
    // model, the one overlay open here.
    const int id = navigation.overlays()->data(navigation.overlays()->index(0), OverlayModel::IdRole).toInt();
    EXPECT_FALSE(navigation.overlays()->dismiss(id));
    EXPECT_FALSE(done);
    // Refusing a tap outside does not lock the dialog: close still works on the same id and lets
    // the waiting task finish.
    EXPECT_TRUE(navigation.overlays()->close(id));
    EXPECT_TRUE(done);
}

TEST(PanelNavigatorTest, StartsAfreshAndNeverPopsItsFirstPage)
{
    shared::Log::logger().setConsoleOutput(false);
    PanelNavigator panel;
    panel.attach();
    EXPECT_EQ(panel.routeNames(), QStringList{QStringLiteral("/my_proxy")});
    EXPECT_FALSE(panel.pop()) << "the first page stays";

    // A valid value to start with, so that a push completed with nothing, which leaves an invalid
    // QVariant, can be told from one that has not completed.
    QVariant result = QStringLiteral("unset");
    shared::spawn([](PanelNavigator *navigator, QVariant *out) -> QCoro::Task<> {
        *out = co_await navigator->pushNamed(QStringLiteral("/about_proxy"), 5);
    }(&panel, &result));
    panel.open(QStringLiteral("/notes"));
    EXPECT_EQ(panel.routeNames(), (QStringList{QStringLiteral("/my_proxy"), QStringLiteral("/about_proxy"),
                                               QStringLiteral("/notes")}));

    // A sheet is closed before any page.
    panel.showSheet(app::OverlayContent{});
    EXPECT_TRUE(panel.pop());
    EXPECT_EQ(panel.sheets()->count(), 0);
    EXPECT_EQ(panel.routeNames().size(), 3);

    // Takes /notes off; the next pop takes /about_proxy off and hands "saved" to the task that
    // pushed it. The first page is then alone again.
    EXPECT_TRUE(panel.pop());
    EXPECT_TRUE(panel.pop(QStringLiteral("saved")));
    EXPECT_EQ(result, QStringLiteral("saved")) << "a push completes with the result it was popped with";

    // Leaving the view and coming back starts at the list again; waiting pushes complete empty.
    QVariant pending = QStringLiteral("unset");
    shared::spawn([](PanelNavigator *navigator, QVariant *out) -> QCoro::Task<> {
        *out = co_await navigator->pushNamed(QStringLiteral("/local_proxy_form"));
    }(&panel, &pending));
    panel.detach();
    EXPECT_FALSE(pending.isValid());
    EXPECT_TRUE(panel.routeNames().isEmpty());
    panel.attach();
    EXPECT_EQ(panel.routeNames(), QStringList{QStringLiteral("/my_proxy")});
    shared::Log::logger().setConsoleOutput(true);
}

TEST(NavigatorLifetimeTest, TasksWaitingOnANavigatorEndWhenItGoes)
{
    // A dialog or page nobody answers must not keep its task suspended for ever once its
    // navigator is gone: the task and the value it awaits would keep each other alive.
    bool dialogDone = false;
    // Both results are declared outside the inner block, because the tasks write to them while the
    // navigators are destroyed at its end.
    QVariant pushed = QStringLiteral("unset");
    {
        tervane::testing::FakeClock clock;
        NavigationService navigation(clock);
        shared::spawn([](NavigationService *service, bool *done) -> QCoro::Task<> {
            co_await service->showAlertDialog(app::OverlayContent{}, false);
            *done = true;
        }(&navigation, &dialogDone));
        PanelNavigator panel;
        panel.attach();
        shared::spawn([](PanelNavigator *navigator, QVariant *out) -> QCoro::Task<> {
            *out = co_await navigator->pushNamed(QStringLiteral("/notes"));
        }(&panel, &pushed));
        // Both tasks must still be waiting here; otherwise the checks after the block would not
        // prove that destruction ended them.
        EXPECT_FALSE(dialogDone);
        EXPECT_EQ(pushed, QStringLiteral("unset"));
    }
    EXPECT_TRUE(dialogDone) << "an unanswered dialog counts as dismissed";
    EXPECT_FALSE(pushed.isValid()) << "a waiting push completes with nothing";
}

TEST(PanelNavigatorTest, UnknownNamesShowTheProxyList)
{
    EXPECT_EQ(PanelNavigator::shownRoute(QStringLiteral("/about_proxy")), QStringLiteral("/about_proxy"));
    EXPECT_EQ(PanelNavigator::shownRoute(QStringLiteral("/notes")), QStringLiteral("/notes"));
    EXPECT_EQ(PanelNavigator::shownRoute(QStringLiteral("/local_proxy_form")), QStringLiteral("/local_proxy_form"));
    // A name outside the three above falls back to the panel's first page.
    EXPECT_EQ(PanelNavigator::shownRoute(QStringLiteral("/anything")), QStringLiteral("/my_proxy"));
}
