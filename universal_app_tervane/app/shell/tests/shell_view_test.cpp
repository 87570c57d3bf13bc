// The shell's views over the program's own container (its initializer over the fake web API): the
// main frames with each side-bar entry, the side panel, the overlays and the language. Any QML
// warning or error fails. Every route's own screen is loaded by the start-up test.
//
// Setting TERVANE_SHELL_SHOTS to a folder also saves a picture of each main-frame entry there.
#include "app/logic/auth/auth_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/session/session_service.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/root_view.h"
#include "testing/program/program_test.h"
#include "testing/program/program_window.h"
#include "router/router.h"
#include "shared/l10n/localization.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/qml_harness/animation_clock.h"
#include "testing/support/run_task.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace tervane;
using tervane::testing::FakeApiState;
using tervane::testing::itemsBelow;
using tervane::testing::runTask;
using tervane::testing::visibleNamed;

namespace {

// The root window over the program's container with the sample account signed in, in English;
// every route on its placeholder page, so only the frames are under test.
class ShellViewTest : public tervane::testing::ProgramTest {
protected:
    // The table is emptied here because googletest constructs the fixture before it calls SetUp,
    // so the replacement is already in place when startProgram runs.
    ShellViewTest()
        : ProgramTest(Face::window)
    {
        // Every route on its placeholder page.
        screens = app::ScreenTable();
    }

    // A fatal failure inside a helper returns from that helper alone. ASSERT_NO_FATAL_FAILURE
    // carries it further and ends SetUp too, so a failed sign-in is not followed by the language
    // change.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startProgram();
        // The window opens the session's main shell once it shows the main screens.
        ASSERT_NO_FATAL_FAILURE(signIn());
        // Fixes the starting language for the tests. The Russian test relies on it when it first
        // expects "en".
        finish(locator().get<app::LocaleService>()->changeLocalization(shared::LocaleEnum::en));
    }

    // Opens the shells on a location and lets the window settle before handing it over. The result
    // is null when no window came up, so callers assert on it before they use it.
    QQuickWindow *show(const QString &location)
    {
        auto *shown = openShellsOn(location);
        if (shown)
            settle(shown);
        return shown;
    }

    static void settle(QQuickWindow *window) { tervane::testing::settleWindow(window); }
    template<typename T = QQuickItem>
    static T *find(QObject *root, const QString &objectName)
    {
        return tervane::testing::findBelow<T>(root, objectName);
    }

    // The form factor goes first in the file name, so desktop and phone pictures of the same entry
    // do not overwrite one another: "home" becomes "phone-home.png" on a phone.
    void shoot(QQuickWindow *window, const QString &name)
    {
        const QString form = platformConfig.isDesktop() ? QStringLiteral("desktop") : QStringLiteral("phone");
        tervane::testing::saveShot(window, form + u'-' + name + QStringLiteral(".png"));
    }

    // Reaches the store through the QML property of the main shell item. Gives null when the shell
    // is not in the window or the property holds another type. The store can die with its shell,
    // so a caller that leaves the shell needs a QPointer.
    [[nodiscard]] app::MainStore *mainStore(QQuickWindow *window) const
    {
        auto *mainShell = find<QQuickItem>(window, QStringLiteral("mainShell"));
        return mainShell ? qobject_cast<app::MainStore *>(mainShell->property("mainStore").value<QObject *>()) : nullptr;
    }
};

} // namespace

TEST_F(ShellViewTest, PushedPagesStackAndPopInsideTheirShell)
{
    auto *window = show(QStringLiteral("/home"));
    ASSERT_NE(window, nullptr);
    // Two pages are put above /home in two different ways, a nested push and a plain one, and the
    // two pops below must undo both.
    navigation().pushNested(QStringLiteral("/home"), QStringLiteral("/my_proxy"), QStringLiteral("/home"));
    navigation().push(QStringLiteral("/my_proxy/about_proxy"));
    settle(window);
    EXPECT_EQ(router()->location(), QStringLiteral("/my_proxy/about_proxy"));
    // Kept for comparison after the pops: finding the same item again shows that the shell was not
    // rebuilt on the way back.
    auto *host = find<QQuickItem>(window, QStringLiteral("mainShell"));
    ASSERT_NE(host, nullptr);
    navigation().pop();
    navigation().pop();
    settle(window);
    EXPECT_EQ(router()->location(), QStringLiteral("/home"));
    EXPECT_EQ(find<QQuickItem>(window, QStringLiteral("mainShell")), host) << "the main shell stayed";

    // Leaving the main shell disposes it and its stores.
    QPointer<app::MainStore> store = mainStore(window);
    // The store must exist at this point. A QPointer that was null from the start would let the
    // later check for its destruction pass without proving anything.
    ASSERT_TRUE(store);
    router()->go(QStringLiteral("/no-internet"));
    settle(window);
    // On phones the page leaves once its fade has run, which this test does not wait for.
    if (platformConfig.isDesktop()) {
        EXPECT_FALSE(store) << "the main store went with its shell";
    }
    // Checked last, so warnings raised while the shell is being left count as well.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ShellViewTest, TheMainFrameFollowsTheSelectedEntry)
{
    auto *window = show(QStringLiteral("/home_desktop"));
    ASSERT_NE(window, nullptr);
    auto *store = mainStore(window);
    ASSERT_NE(store, nullptr);
    shoot(window, QStringLiteral("0-servers"));

    // Phones have a bottom bar instead of the side bar, so they move from the desktop location to
    // /home, check the bar's entries and return before the click-through table.
    if (!platformConfig.isDesktop()) {
        router()->go(QStringLiteral("/home"));
        settle(window);
        auto *bar = find<QQuickItem>(window, QStringLiteral("bottomBar"));
        ASSERT_NE(bar, nullptr);
        QStringList entries;
        // The name prefix "navEntry_" is nine characters long, so mid(9) turns "navEntry_homeBar"
        // into "homeBar".
        for (auto *cell : visibleNamed(bar, QStringLiteral("navEntry_")))
            entries << cell->objectName().mid(9);
        EXPECT_EQ(entries, (QStringList{QStringLiteral("homeBar"), QStringLiteral("subscriptionsBar"),
                                        QStringLiteral("ordersBar"), QStringLiteral("settingsBar"),
                                        QStringLiteral("chatBar")}));
        shoot(window, QStringLiteral("home"));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        return;
    }

    auto *sidebar = find<QQuickItem>(window, QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    QStringList entries;
    QList<QQuickItem *> cells = visibleNamed(sidebar, QStringLiteral("navEntry_"));
    // Sorting by y compares the entries in the order seen on screen, whatever order the item
    // search gives. y is measured within an item's parent, so the comparison is meaningful for
    // cells that share one.
    std::sort(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    for (auto *cell : cells)
        entries << cell->objectName().mid(9);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("homeBar"), QStringLiteral("subscriptionsBar"),
                                    QStringLiteral("ordersBar"), QStringLiteral("settingsDesktop"),
                                    QStringLiteral("personalSettings"), QStringLiteral("chatBar")}));

    // What one click on a side-bar entry must lead to. The index is the store's own number for the
    // entry, not its place in the bar: settingsDesktop stands fourth but has index 6.
    struct Case {
        const char *entry;
        int index;
        const char *route;
        int panelWidth;
        const char *panelShows; // the placeholder's text inside the panel, "" when it shows none
    };
    // The window starts on the home entry, so homeBar comes last: its click is then a real change,
    // and the panel check after the loop starts from the home list.
    const Case cases[] = {
        {"subscriptionsBar", 1, "/create_order", 388, ""},
        {"ordersBar", 2, "/orders_desktop", 376, ""},
        // A signed-in user's settings open on the partner programme.
        {"settingsDesktop", 6, "/partner_program", 376, "/settings"},
        {"personalSettings", 5, "/operations", 376, "/operations"},
        {"chatBar", 7, "/jivo_chat", 376, "/jivo_chat"},
        {"homeBar", 0, "/home_desktop", 388, "/my_proxy"},
    };
    // Starts at 1 because the picture taken on opening is "0-servers". The loop goes on with
    // "1-subscriptionsBar" and ends with "6-homeBar".
    int shot = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        auto *cell = find<QQuickItem>(sidebar, QStringLiteral("navEntry_") + QString::fromUtf8(c.entry));
        ASSERT_NE(cell, nullptr);
        // The click is sent to the window, so the cell's middle has to be converted from its own
        // coordinates to those of the scene.
        const QPointF centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        settle(window);
        EXPECT_EQ(store->indexNavBar(), c.index);
        EXPECT_EQ(router()->location(), QString::fromUtf8(c.route));
        auto *panelItem = find<QQuickItem>(window, QStringLiteral("secondaryPanel"));
        ASSERT_NE(panelItem, nullptr);
        EXPECT_EQ(panelItem->width(), c.panelWidth);
        QStringList panelTexts;
        for (auto *text : visibleNamed(panelItem, QStringLiteral("placeholderPath")))
            panelTexts << text->property("text").toString();
        // An empty panelShows has the terminating zero as its first character, which selects the
        // empty list. Otherwise exactly one text is expected, so a page of the previous entry
        // still visible in the panel fails the test.
        EXPECT_EQ(panelTexts, c.panelShows[0] ? QStringList{QString::fromUtf8(c.panelShows)} : QStringList{});
        // Looser than the panel check: one visible placeholder with the route's path is enough,
        // even if others are visible beside it.
        bool contentShown = false;
        auto *content = find<QQuickItem>(window, QStringLiteral("desktopContent"));
        for (auto *text : visibleNamed(content, QStringLiteral("placeholderPath")))
            contentShown = contentShown || text->property("text").toString() == QString::fromUtf8(c.route);
        EXPECT_TRUE(contentShown);
        shoot(window, QStringLiteral("%1-%2").arg(shot++).arg(QString::fromUtf8(c.entry)));
    }

    // The side panel's navigator starts afresh at the list each time its entry is selected.
    panel().open(QStringLiteral("/notes"));
    settle(window);
    // The two routes are the home list, /my_proxy, and /notes opened above it.
    EXPECT_EQ(panel().routeNames().size(), 2);
    // Home is already selected, so the test goes to another entry and back. After that /notes must
    // be gone and /my_proxy alone remain.
    store->switchTab(2, QStringLiteral("/orders_desktop"));
    store->switchTab(0, QStringLiteral("/home_desktop"));
    settle(window);
    EXPECT_EQ(panel().routeNames(), QStringList{QStringLiteral("/my_proxy")});
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ShellViewTest, AGuestSeesThreeEntries)
{
    // Replaces the signed-in session from SetUp before the shells are opened on the main screen.
    finish(locator().get<app::SessionService>()->enterGuestMode());
    auto *window = show(platformConfig.isDesktop() ? QStringLiteral("/home_desktop") : QStringLiteral("/home"));
    ASSERT_NE(window, nullptr);
    // Searches the whole window rather than a particular bar, so the same count serves the phone
    // and desktop frames.
    const auto cells = visibleNamed(window, QStringLiteral("navEntry_"));
    EXPECT_EQ(cells.size(), 3);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ShellViewTest, OverlaysAndSnackBarsShowOverEverything)
{
    auto *window = show(QStringLiteral("/home_desktop"));
    ASSERT_NE(window, nullptr);
    navigation().showSnackBar(QStringLiteral("Session expired. Please log in again"), 3, app::SnackBarType::error);
    settle(window);
    auto *snackBar = find<QQuickItem>(window, QStringLiteral("snackBar"));
    ASSERT_NE(snackBar, nullptr);
    EXPECT_TRUE(snackBar->isVisible());
    EXPECT_EQ(snackBar->width(), 360);
    shoot(window, QStringLiteral("snack-bar"));
    // Moves the test's clock by the three seconds given to showSnackBar, so the bar expires
    // without a real wait.
    clock->advance(std::chrono::seconds(3));
    settle(window);
    EXPECT_FALSE(snackBar->isVisible());

    QQmlComponent sheet(engine());
    sheet.setData("import QtQuick\nimport Tervane.Shell\nActionMenuBottomSheet { firstGroup: [{ text: 'Copy' }] }",
                  QUrl(QStringLiteral("qrc:/tests/sheet.qml")));
    // Broken inline QML stops the test here with the engine's own error text, before the component
    // is shown.
    ASSERT_TRUE(sheet.isReady()) << sheet.errorString().toStdString();
    bool closed = false;
    auto *app = rootView();
    {
        // The desktop's sheet comes up and goes down on a clock of the test's own.
        tervane::testing::AnimationClock animations;
        app->showAdaptivePanelBottomSheet(&sheet);
        settle(window);
        EXPECT_NE(find<QQuickItem>(window, QStringLiteral("actionMenuBottomSheet")), nullptr);
        // The rise is stepped in two halves of 100 ms so that a picture can be taken midway. The
        // way down below is advanced by the full 200 ms at once.
        animations.advance(std::chrono::milliseconds(100));
        settle(window);
        shoot(window, QStringLiteral("sheet-half-way"));
        animations.advance(std::chrono::milliseconds(100));
        settle(window);
        shoot(window, QStringLiteral("sheet"));
        navigation().pop();
        settle(window);
        animations.advance(std::chrono::milliseconds(200));
        settle(window);
        // Objects passed to deleteLater stay alive until their deferred-delete event is delivered.
        // Delivering those events here keeps the search below from finding a closed sheet that is
        // merely waiting to be destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(find<QQuickItem>(window, QStringLiteral("actionMenuBottomSheet")), nullptr);
    }

    QQmlComponent dialog(engine());
    dialog.setData("import QtQuick\nimport Tervane.Shell\nBaseAlertDialogs { title: 'Title'; description: 'Text' }",
                   QUrl(QStringLiteral("qrc:/tests/dialog.qml")));
    ASSERT_TRUE(dialog.isReady()) << dialog.errorString().toStdString();
    // The id names this dialog for dismiss, whereas the sheet above was closed through
    // navigation's pop.
    const int id = navigation().showAlertDialog(&dialog);
    settle(window);
    EXPECT_NE(find<QQuickItem>(window, QStringLiteral("baseAlertDialog")), nullptr);
    navigation().overlays()->dismiss(id);
    // Read straight after dismiss without settling, so the overlay must leave the count at once.
    // Zero also shows that the earlier sheet left no entry behind.
    closed = navigation().overlays()->count() == 0;
    EXPECT_TRUE(closed);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ShellViewTest, TheLanguageReachesCodeWithoutAView)
{
    auto *window = show(platformConfig.isDesktop() ? QStringLiteral("/home_desktop") : QStringLiteral("/home"));
    ASSERT_NE(window, nullptr);
    auto localization = locator().get<shared::LocalizationService>();
    EXPECT_EQ(localization->localeName(), QStringLiteral("en"));
    // The language changes while the window is open, so both the service held since before the
    // change and the visible frame have to follow.
    finish(locator().get<app::LocaleService>()->changeLocalization(shared::LocaleEnum::ru));
    settle(window);
    EXPECT_EQ(localization->localeName(), QStringLiteral("ru"));
    // The label is read from the live navigation entry, which shows that the translation reached
    // the view as well as the service.
    auto *cell = find<QQuickItem>(window, QStringLiteral("navEntry_homeBar"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->property("label").toString(), QStringLiteral("Серверы"));
    shoot(window, QStringLiteral("russian"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}
