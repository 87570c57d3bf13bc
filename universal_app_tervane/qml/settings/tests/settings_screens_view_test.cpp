// The settings hub, the personal cabinet, the account, password, preference, allowed-address and
// tag screens over the program's own stores (its container and shells over the fake web API):
// what each shows in its states, where each tap leads and what it asks of the server, the sheets'
// order of closing and acting, and texts in both languages. Any QML warning fails the test.
#include "app/debug/debug_store.h"
#include "app/debug/logo_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/design/design_system.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/billing_hook.h"
#include "testing/program/program_view_test.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/qml_harness/accessible_texts.h"
#include "testing/qml_harness/accessible_tree.h"
#include "testing/qml_harness/opened_links.h"
#include "testing/qml_harness/qml_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Loads one settings screen, sheet or dialog into a test window, clicks and types by object name,
// then checks the items, the stores and router behind them, and the requests recorded by the fake
// web API. Tests open the shells and enter first, since the load helpers take their stores from
// there. Faults can hold a request at the server, so that busy states can be examined until
// releaseHeld(). waitUntil() and waitOnClockUntil() wait for results, while processPostedEvents()
// lets queued work run before a check that nothing was sent. The plugin imports link in the static
// QML modules.
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)

using namespace tervane;
using tervane::testing::FakeFault;
using tervane::testing::FakeSettingsArea;
using tervane::testing::FakeWebApi;
using tervane::testing::inside;
using tervane::testing::processPostedEvents;
using tervane::testing::textOf;
using app::PersonalDesktopSettings;
using app::SettingsBloks;
using shared::Json;
using shared::TagsColor;

namespace {

// Builds a row's object name from the number of its enum member, so a test names the block and not
// the number. The prefix has to match the objectName that the hub's rows carry.
QString blockName(SettingsBloks block)
{
    return QStringLiteral("settingsBlock_%1").arg(static_cast<int>(block));
}

// The cabinet's rows have an enum of their own, whose numbers may equal those of the hub's blocks;
// the different prefix keeps the names apart.
QString personalName(PersonalDesktopSettings row)
{
    return QStringLiteral("personalBlock_%1").arg(static_cast<int>(row));
}

class SettingsScreensViewTest : public tervane::testing::ProgramViewTest {
protected:
    // The window has the same 480 by 900 size that load() gives to a root item, so the loaded
    // screen fills it.
    SettingsScreensViewTest()
        : ProgramViewTest(QSize(480, 900))
    {
    }

    // A guest's main shell.
    void startAsGuest()
    {
        // A fatal failure inside a helper returns from that helper alone. The macro makes this
        // method return as well, so guest entry is not attempted on shells that did not open.
        ASSERT_NO_FATAL_FAILURE(openShells());
        ASSERT_NO_FATAL_FAILURE(enterAsGuest());
    }

    [[nodiscard]] app::SettingsStore *store() { return stores().settingsStore(); }
    [[nodiscard]] QString location() const { return router()->location(); }
    [[nodiscard]] std::shared_ptr<app::SessionService> session() { return locator().get<app::SessionService>(); }
    // Returns a reference into the fake server's state, so a test can change what the next request
    // will be answered with as well as read what earlier requests left there.
    [[nodiscard]] FakeSettingsArea &serverSettings() { return api.state().area<FakeSettingsArea>(); }

    // The sheets and dialogs open on the navigation(), each as "<kind>:<dismissible|modal>".
    [[nodiscard]] QStringList overlays()
    {
        // An empty list means that nothing is open. One modal dialog gives "dialog:modal", so a
        // single comparison checks the number, the kinds, the order and whether a tap outside
        // closes them.
        QStringList open;
        const auto *model = navigation().overlays();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            const QString kind = model->data(index, app::OverlayModel::KindRole).toString();
            const bool dismissible = model->data(index, app::OverlayModel::BarrierDismissibleRole).toBool();
            open << kind + (dismissible ? QStringLiteral(":dismissible") : QStringLiteral(":modal"));
        }
        return open;
    }
    // Stands for the sheet a test loads on its own: what the sheet closes when it pops.
    void openSheetOverlay() { navigation().overlays()->open({}, {}); }

    // Changes the language of the design system alone and does not go through LocaleStore, so the
    // stored choice of language stays as it was.
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    QQuickItem *load(const char *type, QVariantMap properties = {})
    {
        // The map is taken by value, so adding the size here does not change the caller's copy. A
        // width or height passed in would be replaced.
        properties.insert(QStringLiteral("width"), 480);
        properties.insert(QStringLiteral("height"), 900);
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Settings\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        // A non-fatal check, since the fatal macros cannot be used in a function that returns a
        // value. The QML warnings are printed with the failure, because a null root alone does not
        // tell why loading failed.
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QQuickItem *loadWithStore(const char *type)
    {
        // The pointer is wrapped as a plain QObject *, the form in which the load helpers hand
        // their objects to QML properties.
        return load(type, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())}});
    }
    QQuickItem *loadHub(const QString &location = QStringLiteral("/settings"))
    {
        // The location is passed as a plain string, not bound to the router. The loaded hub keeps
        // the value given here even after a tap has moved the router elsewhere.
        return load("SettingsScreen",
                    {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
                     {QStringLiteral("debugStore"), QVariant::fromValue<QObject *>(stores().debugStore())},
                     {QStringLiteral("logoStoreFactory"), QVariant::fromValue<QObject *>(stores().logoStoreFactory())},
                     {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
                     {QStringLiteral("location"), location}});
    }
    QQuickItem *loadCabinet(const QString &location = QStringLiteral("/operations"))
    {
        // As with the hub, the location is a fixed value. A test that wants the cabinet to match
        // the router passes location() itself.
        return load("PersonalDesktopScreen",
                    {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
                     {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(stores().balanceStore())},
                     {QStringLiteral("logoStoreFactory"), QVariant::fromValue<QObject *>(stores().logoStoreFactory())},
                     {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
                     {QStringLiteral("location"), location}});
    }

    QQuickItem *item(const QString &objectName)
    {
        // A missing item is recorded as a failure and null is returned. For an item that may
        // rightly be absent, use shown() instead, which records nothing.
        QQuickItem *found = harness.find(objectName);
        EXPECT_NE(found, nullptr) << "no item " << objectName.toStdString();
        return found;
    }
    QQuickItem *item(const char *objectName) { return item(QString::fromLatin1(objectName)); }
    bool shown(const QString &objectName)
    {
        // An item that does not exist and one that exists but is hidden both count as not shown,
        // so a test need not know which of the two a screen uses.
        QQuickItem *found = harness.find(objectName);
        return found != nullptr && found->isVisible();
    }
    bool shown(const char *objectName) { return shown(QString::fromLatin1(objectName)); }
    QStringList visibleTexts(const char *objectName, const char *textName)
    {
        QStringList texts;
        // Several items may share an object name, and the hidden ones are skipped. With a textName
        // the text is read from that child, as for chips; with null it is read from the found item
        // itself, as for row titles.
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                texts << textOf(textName ? inside(found, textName) : found);
        }
        return texts;
    }
    QStringList blockTitles() { return visibleTexts("settingsBlockTitle", nullptr); }
    QStringList chipTexts() { return visibleTexts("settingsChip", "chipText"); }
    void tap(const QString &objectName)
    {
        // Settling after the click lets the bindings and layout catch up, so the caller can check
        // the screen straight away. Server answers still have to be waited for separately.
        harness.click(item(objectName));
        harness.settle();
    }
    void tap(const char *objectName) { tap(QString::fromLatin1(objectName)); }
    void clickButton(const char *objectName)
    {
        // The click goes to the tap area inside the button, which is a separate item from the one
        // that carries the button's name.
        harness.click(inside(item(objectName), "buttonTapArea"));
        harness.settle();
    }
};

// --- the hub ---

TEST_F(SettingsScreensViewTest, DesktopHubListsTheStoreBlocksUnderTheCheckTiles)
{
    openSignedIn();
    loadHub();
    EXPECT_TRUE(shown("checkTiles"));
    // The whole list is compared, so a missing row, an extra one or a changed order fails.
    EXPECT_EQ(blockTitles(), (QStringList{QStringLiteral("Partner program 10%"), QStringLiteral("Proxy type"),
                                          QStringLiteral("Notifications"), QStringLiteral("Allowed IPs"),
                                          QStringLiteral("Tags"), QStringLiteral("FAQ"), QStringLiteral("Contact us"),
                                          QStringLiteral("Language"), QStringLiteral("More options")}));

    // Developer mode adds the log row at once.
    finish(locator().get<app::DebugService>()->updateIsEnabled(true));
    harness.settle();
    // Nine rows become ten in the hub that is already loaded. Index 8 is the ninth place, so the
    // new row stands just before the last one.
    EXPECT_EQ(blockTitles().size(), 10);
    EXPECT_EQ(blockTitles().at(8), QStringLiteral("Логи"));

    setLanguage("ru");
    harness.settle();
    // The hub is not loaded again: its titles have to follow the language by themselves.
    EXPECT_EQ(blockTitles().first(), QStringLiteral("Партнерская программа 10%"));
}

TEST_F(SettingsScreensViewTest, DesktopRowsOpenTheirBlockExceptTheSelectedOne)
{
    openSignedIn();
    // The selection is made in the store before the hub loads, so the first state that the hub
    // shows already has a selected row.
    store()->openSelectedBlocks(QStringLiteral("/settings"), SettingsBloks::typeProxy);
    loadHub(QStringLiteral("/type_proxy"));
    // The selected row and an ordinary one are both checked, since one tint for all rows would
    // satisfy either check alone.
    EXPECT_EQ(item(blockName(SettingsBloks::typeProxy))->property("tint").value<QColor>().rgba(), 0xFFFAC637u);
    EXPECT_EQ(item(blockName(SettingsBloks::tags))->property("tint").value<QColor>().rgba(), 0xFFCBCBCBu);
    // The selected block (the proxy type) does not react.
    const QString before = location();
    tap(blockName(SettingsBloks::typeProxy));
    EXPECT_EQ(location(), before);
    tap(blockName(SettingsBloks::tags));
    EXPECT_EQ(location(), QStringLiteral("/tags"));
    // The tap has to move the router and the store's selection together, otherwise the page would
    // change while the old row stayed marked.
    EXPECT_EQ(store()->selectedBlock(), SettingsBloks::tags);
}

TEST_F(SettingsScreensViewTest, CheckTilesOpenTheirScreenAndTurnWhiteWhenSelected)
{
    openSignedIn();
    store()->openSelectedBlocks(QStringLiteral("/settings"), SettingsBloks::checkSpeed);
    loadHub();
    // Tiles are named like the rows, by the number of their block, but with a prefix of their own.
    const QString speed = QStringLiteral("checkTile_%1").arg(static_cast<int>(SettingsBloks::checkSpeed));
    const QString proxy = QStringLiteral("checkTile_%1").arg(static_cast<int>(SettingsBloks::checkProxy));
    EXPECT_EQ(item(speed)->property("tint").value<QColor>().rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(item(proxy)->property("tint").value<QColor>().rgba(), 0xFFF6BA40u);
    // The two tiles have different captions, yet their heights must match so that they stand as an
    // even pair.
    EXPECT_EQ(item(speed)->height(), item(proxy)->height());
    EXPECT_EQ(item(speed)->width(), 161);
    // The unselected tile is tapped first, so /check_speed at the end must come from the second
    // tap and cannot be left over from the selection made during setup.
    tap(proxy);
    EXPECT_EQ(location(), QStringLiteral("/check_proxy"));
    tap(speed);
    EXPECT_EQ(location(), QStringLiteral("/check_speed"));
}

TEST_F(SettingsScreensViewTest, GuestsSeeNeitherTilesNorTheAccountAction)
{
    startAsGuest();
    loadHub();
    EXPECT_FALSE(shown("checkTiles"));
    // A guest gets four rows, and the log in row is among them. The rows tied to an account, such
    // as the proxy type and tags, are missing altogether, not merely disabled.
    EXPECT_EQ(blockTitles(), (QStringList{QStringLiteral("FAQ"), QStringLiteral("Language"), QStringLiteral("Log in"),
                                          QStringLiteral("More options")}));
    tap(blockName(SettingsBloks::login));
    EXPECT_EQ(location(), QStringLiteral("/login"));
}

TEST_F(SettingsScreensViewTest, PhoneHubOffersTheAccountToSignedInUsersOnly)
{
    ASSERT_NO_FATAL_FAILURE(openShells({}, false));
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Set before the hub is loaded, so that it is built in its phone form from the start; finding
    // mobileSettingsScreen below confirms it.
    usePhoneLayout();
    router()->go(QStringLiteral("/settings"));
    loadHub();
    EXPECT_TRUE(shown("mobileSettingsScreen"));
    // Phone rows are never marked selected: the proxy type row takes taps too.
    tap(blockName(SettingsBloks::typeProxy));
    EXPECT_EQ(location(), QStringLiteral("/type_proxy"));
    // Puts the router back, so that the next location check starts from a known place. The hub
    // stays loaded, because the harness holds it and not the router.
    router()->go(QStringLiteral("/settings"));
    tap("settingsAccountAction");
    EXPECT_EQ(location(), QStringLiteral("/account"));

    // The session changes under the loaded hub. The account action has to disappear by itself,
    // without the screen being opened again.
    finish(session()->enterGuestMode());
    harness.settle();
    EXPECT_FALSE(shown("settingsAccountAction"));
    EXPECT_FALSE(shown("checkTiles"));
}

TEST_F(SettingsScreensViewTest, VersionLineCountsTapsOnItsOwnLogoStore)
{
    openSignedIn();
    loadHub();
    EXPECT_EQ(textOf(item("versionLine")), QStringLiteral("Tervane version ") + store()->version());

    // The store is read from the version widget itself, because the hub was given a factory and
    // not a ready LogoStore.
    auto *logoStore = item("versionWidget")->property("logoStore").value<app::LogoStore *>();
    ASSERT_NE(logoStore, nullptr);
    // Four taps are the last number that must do nothing, and the fifth opens the dialog. Checking
    // both sides fixes the threshold exactly.
    for (int i = 0; i < 4; ++i)
        tap("versionWidget");
    EXPECT_FALSE(logoStore->isDialogOpen());
    EXPECT_TRUE(overlays().isEmpty());
    tap("versionWidget");
    EXPECT_TRUE(logoStore->isDialogOpen());
    EXPECT_EQ(overlays(), QStringList{QStringLiteral("dialog:dismissible")});

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(item("versionLine")), QStringLiteral("Версия Tervane ") + store()->version());

    // The dialog goes with the line that opened it.
    loadCabinet();
    // Loading the cabinet replaces the hub and its version line. An overlay that stayed open would
    // no longer have the widget that opened it.
    EXPECT_TRUE(overlays().isEmpty());
}

// --- the personal cabinet ---

TEST_F(SettingsScreensViewTest, CabinetShowsTheBalanceWithTwoDecimals)
{
    // The balance is set on the server before signing in, so zero is what the program itself has
    // loaded. It must show as 0.00 and not as an empty text.
    openSignedIn([](FakeWebApi &server) { server.state().area<tervane::testing::FakeBillingArea>().balanceHundredths = 0; });
    loadCabinet();
    EXPECT_EQ(textOf(item("balanceAmount")), QStringLiteral("0.00 $"));
    // Changing the server's state tells the program nothing. The new amount appears after
    // updateBalance() has asked for it, and 1250 hundredths then read 12.50.
    api.state().area<tervane::testing::FakeBillingArea>().balanceHundredths = 1250;
    finish(locator().get<app::BillingHook>()->updateBalance());
    harness.settle();
    EXPECT_EQ(textOf(item("balanceAmount")), QStringLiteral("12.50 $"));

    clickButton("topUpButton");
    // Top up is not one of the cabinet's rows, so it changes the location and leaves the selected
    // row empty.
    EXPECT_FALSE(store()->selectedPersonalBlock().has_value());
    EXPECT_EQ(location(), QStringLiteral("/operations/payment"));
}

// "Top up" opens the payment page over the program's own desktop routes, whatever the main area
// shows: the profile, the password change, or a payment page opened by an earlier top-up.
TEST_F(SettingsScreensViewTest, CabinetTopUpOpensThePaymentPageFromEveryPage)
{
    openSignedIn();
    for (const char *start : {"/account", "/account/change_password", "/operations"}) {
        // Adds the starting page to any failure message inside the loop, since the same checks run
        // for three pages.
        SCOPED_TRACE(start);
        router()->go(QString::fromLatin1(start));
        // The cabinet gets the location that the router really reached, not the string that was
        // asked for.
        loadCabinet(location());
        // Once, and again from the payment page that the first top-up opened.
        for (int tap = 0; tap < 2; ++tap) {
            clickButton("topUpButton");
            EXPECT_EQ(location(), QStringLiteral("/operations/payment"));
            // The location alone is not enough: a route that could not be resolved may keep its
            // address and show the error page, so the page of the top entry is checked too.
            EXPECT_NE(router()->entries().last().page, app::pages::routeError);
        }
    }
}

TEST_F(SettingsScreensViewTest, CabinetRowsOpenPagesOrAskFirst)
{
    openSignedIn();
    router()->go(QStringLiteral("/operations"));
    QQuickItem *cabinet = loadCabinet();
    // The signals are declared in QML and have no C++ member to point to, so the spies take them
    // by their text signature.
    QSignalSpy logOut(cabinet, SIGNAL(logOutRequested()));
    QSignalSpy deletion(cabinet, SIGNAL(deleteAccountRequested()));
    EXPECT_EQ(visibleTexts("personalBlockTitle", nullptr),
              (QStringList{QStringLiteral("History of operations"), QStringLiteral("Profile"), QStringLiteral("Log out"),
                           QStringLiteral("Delete account")}));

    // The selected row (the profile) takes taps too.
    tap(personalName(PersonalDesktopSettings::account));
    EXPECT_EQ(location(), QStringLiteral("/account"));
    tap(personalName(PersonalDesktopSettings::operations));
    EXPECT_EQ(location(), QStringLiteral("/operations"));
    EXPECT_EQ(store()->selectedPersonalBlock(), PersonalDesktopSettings::operations);
    // The questions open in the cabinet: the page stays.
    tap(personalName(PersonalDesktopSettings::logout));
    tap(personalName(PersonalDesktopSettings::deleteAccount));
    EXPECT_EQ(location(), QStringLiteral("/operations"));
    // One tap gives one signal. The cabinet merely asks, and whoever listens to the signal opens
    // the question.
    EXPECT_EQ(logOut.count(), 1);
    EXPECT_EQ(deletion.count(), 1);

    // "Delete account" stays red even when it was the last row chosen.
    store()->openSelectedPersonalBlocks(location(), PersonalDesktopSettings::deleteAccount);
    harness.settle();
    // Two rules meet here: a selected row has the yellow title, but the delete row must stay red.
    // An unselected row is checked beside it, and the operations row further down shows the yellow
    // that the delete row did not take.
    EXPECT_EQ(item(personalName(PersonalDesktopSettings::deleteAccount))->property("titleColor").value<QColor>().rgba(),
              0xFFE23A3Au);
    EXPECT_EQ(item(personalName(PersonalDesktopSettings::account))->property("titleColor").value<QColor>().rgba(),
              0xFFCBCBCBu);
    store()->openSelectedPersonalBlocks(location(), PersonalDesktopSettings::operations);
    harness.settle();
    EXPECT_EQ(item(personalName(PersonalDesktopSettings::operations))->property("titleColor").value<QColor>().rgba(),
              0xFFFAC637u);
}

// --- sheets and the dialog ---

TEST_F(SettingsScreensViewTest, LogOutSheetClosesBeforeSigningOut)
{
    openSignedIn();
    // The sheet is loaded straight into the harness, not opened through navigation. This entry
    // gives its closing something to remove.
    openSheetOverlay();
    load("LogOutConfirmationSheet", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
                                     {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())}});
    EXPECT_EQ(textOf(item("sheetQuestion")), QStringLiteral("Do you want to log out?"));
    // "No" closes the sheet and leaves the session alone.
    clickButton("sheetNo");
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(session()->isAuthenticated());

    // "No" has removed the first entry, so "Yes" needs a new one. It is opened before the signal
    // is connected, so opening it is not mistaken for closing.
    openSheetOverlay();
    bool closedWhileSignedIn = false;
    // Samples the session at the moment the number of overlays changes. If signing out came first,
    // the value would be false by the time the sheet closed.
    QObject::connect(navigation().overlays(), &app::OverlayModel::countChanged, navigation().overlays(),
                     [&] { closedWhileSignedIn = session()->isAuthenticated(); });
    clickButton("sheetYes");
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(closedWhileSignedIn);
    // Signing out finishes later than the click, so the end of the session and the arrival at the
    // login page are waited for together.
    waitUntil([&] { return !session()->isAuthenticated() && location() == QStringLiteral("/login"); });
}

TEST_F(SettingsScreensViewTest, DeletionSheetGivesWayToTheDialogOnlyWhenTheMailWentOut)
{
    openSignedIn([](FakeWebApi &server) {
        // The first request fails, once the test lets it.
        FakeFault failure = FakeFault::status(500).on(QStringLiteral("POST"), QStringLiteral("/send-deletion-link")).count(1);
        // Held as well as failing: the request stays at the server until releaseHeld() and is
        // answered with 500 after that. The pause gives the test time to see the spinner, and
        // count(1) lets the second attempt through.
        failure.hold = true;
        server.addFault(failure);
    });
    // Built by hand and not with load(), which would make it the harness's root item; that place
    // is needed for the sheet itself.
    QQmlComponent sheetsComponent(&harness.engine());
    sheetsComponent.setData("import QtQuick\nimport Tervane.Settings\nSettingsSheets {}\n",
                            QUrl(QStringLiteral("qrc:/tests/sheets.qml")));
    std::unique_ptr<QObject> sheets(sheetsComponent.createWithInitialProperties(
        {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
         {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())}}));
    ASSERT_NE(sheets, nullptr) << sheetsComponent.errorString().toStdString();
    // Stands for the open sheet, so the test can tell whether the sheet stayed, closed or gave way
    // to the dialog.
    openSheetOverlay();
    load("AccountDeletionConfirmationSheet", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
                                              {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
                                              {QStringLiteral("sheets"), QVariant::fromValue(sheets.get())}});
    EXPECT_EQ(textOf(item("sheetQuestion")), QStringLiteral("Are you sure you want to delete your account?"));

    // A failed request: the sheet stays and "Yes" works again.
    clickButton("sheetYes");
    // A held count of one means that the request has reached the server and is waiting there, so
    // the busy state is certain to last while it is checked.
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_TRUE(inside(item("sheetYes"), "buttonSpinner")->isVisible());
    api.releaseHeld();
    waitUntil([&] { return !store()->isDeletingAccount(); });
    EXPECT_FALSE(inside(item("sheetYes"), "buttonSpinner")->isVisible());
    // The entry opened before loading is still there: the failure neither closed the sheet nor
    // brought up the dialog.
    EXPECT_EQ(overlays(), QStringList{QStringLiteral("bottomSheet:dismissible")});

    clickButton("sheetYes");
    waitUntil([&] { return store()->isAccountDeletionEmailSent(); });
    // Two requests but one link: the failed attempt was received and counted, yet the server sent
    // no mail for it.
    EXPECT_EQ(requestsTo("POST", "/send-deletion-link"), 2);
    EXPECT_EQ(serverSettings().deletionLinksSent, 1);
    // Closed first, then the dialog that a tap outside does not close.
    EXPECT_EQ(overlays(), QStringList{QStringLiteral("dialog:modal")});
    // Row 0 is the dialog just found to be the only overlay. Its properties must carry the same
    // store object, since the dialog's content is built from them.
    const QModelIndex dialog = navigation().overlays()->index(0);
    EXPECT_EQ(navigation().overlays()
                  ->data(dialog, app::OverlayModel::PropertiesRole)
                  .toMap()
                  .value(QStringLiteral("store"))
                  .value<QObject *>(),
              store());
}

TEST_F(SettingsScreensViewTest, EmailSentDialogClosesThenOpensTheMailClient)
{
    openSignedIn();
    // Collects the mailto links opened during the test in links.opened, where the checks below can
    // read them.
    tervane::testing::OpenedLinks links(QStringLiteral("mailto"));
    setLanguage("ru");
    openSheetOverlay();
    load("AccountDeletionEmailSentDialog", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
                                            {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())}});
    EXPECT_EQ(harness.root()->property("title").toString(), QStringLiteral("Письмо отправлено"));
    EXPECT_EQ(harness.root()->property("actionText").toString(), QStringLiteral("Перейти на почту"));
    bool closedBeforeOpening = false;
    // Looks at the collected links at the moment the overlay closes. An empty list then means that
    // closing came before opening the mail client.
    QObject::connect(navigation().overlays(), &app::OverlayModel::countChanged, navigation().overlays(),
                     [&] { closedBeforeOpening = links.opened.isEmpty(); });
    // The action is called by name on the root object, because it is known to the QML type and not
    // to any C++ class used here.
    harness.root()->metaObject()->invokeMethod(harness.root(), "action");
    harness.settle();
    EXPECT_TRUE(overlays().isEmpty());
    EXPECT_TRUE(closedBeforeOpening);
    waitUntil([&] { return !links.opened.isEmpty(); });
    // There is no address after the colon: the link opens the mail client and does not begin a
    // letter to anyone.
    EXPECT_EQ(links.opened, QStringList{QStringLiteral("mailto:")});
}

// --- account and password ---

TEST_F(SettingsScreensViewTest, AccountAsksForTheUserOnlyWithoutAnEmail)
{
    // The server knows no e-mail for the account until the test says so.
    auto emailKnown = std::make_shared<bool>(false);
    // The flag is shared and captured by value, because the route's handler outlives this callback
    // and the test changes the flag much later.
    openSignedIn([emailKnown](FakeWebApi &server) {
        server.route(QStringLiteral("GET"), QStringLiteral("/user"), [emailKnown](const tervane::testing::FakeRequest &) {
            return tervane::testing::FakeResponse::json(
                {{"email", *emailKnown ? tervane::testing::FakeApiState::sampleEmail : ""}, {"id", 7}, {"balance", 0},
                 {"partner_balance", 0}});
        }, FakeWebApi::Access::bearer);
    });
    ASSERT_TRUE(store()->user().email.isEmpty());
    // Added after signing in, so the requests made while entering pass freely and the one that the
    // screen makes is held.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/user")).count(1));
    // Signing in may have asked for the user already, so the checks below compare with this count
    // instead of with zero.
    const qsizetype asked = requestsTo("GET", "/user");
    loadWithStore("AccountScreen");
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(requestsTo("GET", "/user"), asked + 1);
    EXPECT_TRUE(shown("accountLoading"));
    EXPECT_FALSE(shown("accountLoginRow"));

    *emailKnown = true;
    // The flag is changed before the release, so the answer to the held request already carries
    // the e-mail.
    api.releaseHeld();
    waitUntil([&] { return !store()->isLoadingUser() && !store()->user().email.isEmpty(); });
    loadWithStore("AccountScreen");
    harness.settle();
    // The count has not grown since the first load: with an e-mail already in the store, opening
    // the screen again asks nothing of the server.
    EXPECT_EQ(requestsTo("GET", "/user"), asked + 1);
    EXPECT_EQ(textOf(inside(item("accountLoginRow"), "accountRowValue")), QStringLiteral("demo@tervane.test"));
}

TEST_F(SettingsScreensViewTest, AccountShowsMoreOnPhonesThanOnTheDesktop)
{
    openSignedIn();
    QQuickItem *screen = loadWithStore("AccountScreen");
    QSignalSpy changePassword(screen, SIGNAL(changePasswordRequested()));
    EXPECT_TRUE(shown("accountLoginRow"));
    EXPECT_TRUE(shown("changePasswordButton"));
    // The desktop leaves these to the cabinet, which has its own log out and delete rows.
    for (const char *phoneOnly : {"accountHeading", "accountBalanceRow", "accountLogOut", "deleteAccountButton"})
        EXPECT_FALSE(shown(phoneOnly)) << phoneOnly;
    clickButton("changePasswordButton");
    EXPECT_EQ(changePassword.count(), 1);

    // The layout is switched first and the screen loaded again, so the signal spies further down
    // are attached to the new root.
    usePhoneLayout();
    setLanguage("ru");
    screen = load("AccountScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store())},
                                    {QStringLiteral("balanceText"), QStringLiteral("$12.5")}});
    QSignalSpy logOut(screen, SIGNAL(logOutRequested()));
    QSignalSpy deletion(screen, SIGNAL(deleteAccountRequested()));
    for (const char *phoneOnly : {"accountHeading", "accountBalanceRow", "accountLogOut", "deleteAccountButton"})
        EXPECT_TRUE(shown(phoneOnly)) << phoneOnly;
    EXPECT_EQ(textOf(item("accountHeading")), QStringLiteral("Данные аккаунта"));
    // The balance text is shown just as it was passed in; the screen does not turn 12.5 into
    // 12.50.
    EXPECT_EQ(textOf(inside(item("accountBalanceRow"), "accountRowValue")), QStringLiteral("$12.5"));
    tap("accountLogOut");
    clickButton("deleteAccountButton");
    EXPECT_EQ(logOut.count(), 1);
    EXPECT_EQ(deletion.count(), 1);
}

// A screen reader meets the account's rows and the password page's fields by their labels, the
// password fields as password fields whose text it cannot read, in both languages.
TEST_F(SettingsScreensViewTest, AssistiveToolsFindTheAccountAndPasswordFieldsByTheirLabels)
{
    openSignedIn();
    loadWithStore("AccountScreen");
    {
        // The tree is read from the window after the screen has loaded, and the block ends its
        // life before the next screen replaces these items.
        const tervane::testing::AccessibleTree tree(&harness.window());
        // The row is announced as one name made of the label and the value, so a screen reader
        // does not read them as two unrelated texts.
        const auto login = tree.named(QStringLiteral("Login demo@tervane.test"));
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->role, QAccessible::StaticText);
        EXPECT_TRUE(tree.named(QStringLiteral("Change password")).has_value());
    }

    for (const char *language : {"en", "ru"}) {
        setLanguage(language);
        // The page is loaded again for each language, so both fields start empty and typing does
        // not add to the earlier text.
        loadWithStore("ChangePasswordScreen");
        typeIntoInput("newPasswordField", QStringLiteral("Secret123"));
        typeIntoInput("repeatPasswordField", QStringLiteral("Secret124"));
        const tervane::testing::AccessibleTree tree(&harness.window());
        const bool english = QByteArray(language) == "en";
        for (const QString &label : english ? QStringList{QStringLiteral("New password"), QStringLiteral("Repeat new password")}
                                            : QStringList{QStringLiteral("Новый пароль"), QStringLiteral("Повторите новый пароль")}) {
            const auto field = tree.named(label);
            ASSERT_TRUE(field.has_value()) << label.toStdString();
            EXPECT_EQ(field->role, QAccessible::EditableText) << label.toStdString();
            EXPECT_TRUE(field->state.passwordEdit) << label.toStdString();
            // Nine bullets for the nine characters of "Secret123" or "Secret124": the length is
            // exposed, the text is not.
            EXPECT_EQ(field->text, QString(9, QChar(0x2022))) << label.toStdString();
        }
        EXPECT_TRUE(tree.named(english ? QStringLiteral("Show password") : QStringLiteral("Показать пароль")).has_value());
        // "Secret12" is the beginning shared by both typed passwords, so one search covers the two
        // fields.
        EXPECT_FALSE(tree.reveals(QStringLiteral("Secret12")));
        // Nor any hidden object of the window.
        EXPECT_EQ(tervane::testing::AccessibleTexts(&harness.window()).holding(QStringLiteral("Secret12")),
                  QStringList());
    }
}

TEST_F(SettingsScreensViewTest, PasswordPageChecksOnTheDeviceAndEmptiesTheFieldsWhenTheChangeEnds)
{
    openSignedIn([](FakeWebApi &server) {
        // Armed before signing in, but it matches the password request alone, so it waits for the
        // first change that gets past the page's checks.
        server.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/set-password")).count(1));
    });
    loadWithStore("ChangePasswordScreen");
    typeIntoInput("newPasswordField", QStringLiteral("Secret123"));
    typeIntoInput("repeatPasswordField", QStringLiteral("Secret124"));
    clickButton("applyPasswordButton");
    EXPECT_EQ(item("repeatPasswordField")->property("errorText").toString(), QStringLiteral("Passwords do not match"));
    // Lets queued work run first; without this a request already on its way could be missed by the
    // count of zero.
    processPostedEvents();
    EXPECT_EQ(requestsTo("POST", "/set-password"), 0);

    // The field's inner input takes the keyboard focus. One backspace and a "3" turn Secret124
    // into Secret123, so the rest of the typed text is kept.
    QQuickItem *repeat = item("repeatPasswordField")->property("inputItem").value<QQuickItem *>();
    repeat->forceActiveFocus();
    harness.keyClick(Qt::Key_Backspace);
    harness.typeText(QStringLiteral("3"));
    harness.settle();
    clickButton("applyPasswordButton");
    EXPECT_EQ(item("repeatPasswordField")->property("errorText").toString(), QString());
    waitUntil([&] { return api.heldCount() == 1; });
    const auto sent = api.requestsTo(QStringLiteral("/set-password"));
    ASSERT_EQ(sent.size(), 1);
    // The default value makes a body without a password fail the comparison, with an empty string
    // to show for it.
    EXPECT_EQ(sent.first().json().value("password", std::string()), "Secret123");
    EXPECT_TRUE(inside(item("applyPasswordButton"), "buttonSpinner")->isVisible());
    // While the request is held the typed password is still in the field, so a refusal would not
    // cost the person the text.
    EXPECT_EQ(item("newPasswordField")->property("currentText").toString(), QStringLiteral("Secret123"));

    api.releaseHeld();
    // The change ends two seconds after the server's answer.
    waitOnClockUntil([&] { return item("newPasswordField")->property("currentText").toString().isEmpty(); });
    EXPECT_EQ(item("repeatPasswordField")->property("currentText").toString(), QString());
    EXPECT_FALSE(inside(item("applyPasswordButton"), "buttonSpinner")->isVisible());
    // The server's account is checked as well, because empty fields alone would not prove that the
    // password was stored.
    EXPECT_EQ(api.state().findAccount(QString::fromLatin1(tervane::testing::FakeApiState::sampleEmail))->password,
              QStringLiteral("Secret123"));
}

// --- preferences ---

TEST_F(SettingsScreensViewTest, LanguageRowsReadTheirOwnNamesAndSwitchOnlyToTheOther)
{
    openSignedIn();
    // Taken from the shell's scope, where the program keeps it, and handed to the screen directly.
    app::LocaleStore *localeStore = shellScope().lookup<app::LocaleStore>();
    for (const char *language : {"en", "ru"}) {
        setLanguage(language);
        load("LanguageScreen", {{QStringLiteral("localeStore"), QVariant::fromValue<QObject *>(localeStore)}});
        // Each language is written in its own words whatever the interface language is, so people
        // can find theirs even when they cannot read the rest.
        EXPECT_EQ(item("radioRow_ru")->property("title").toString(), QStringLiteral("Русский")) << language;
        EXPECT_EQ(item("radioRow_en")->property("title").toString(), QStringLiteral("English")) << language;
    }
    // English is still selected although the texts are now Russian: setLanguage() did not touch
    // the store, and the row follows the store.
    EXPECT_TRUE(item("radioRow_en")->property("selected").toBool());
    QSignalSpy changes(localeStore, &app::LocaleStore::selectedLanguageChanged);
    tap("radioRow_en");
    // A tap on the row already selected must not announce a change.
    EXPECT_EQ(changes.count(), 0);
    tap("radioRow_ru");
    waitUntil([&] { return localeStore->selectedLanguageCode() == QStringLiteral("ru"); });
    EXPECT_TRUE(item("radioRow_ru")->property("selected").toBool());
}

// The settings pages read the area's own stores through SettingsAreaStores over their scope, by
// the same providers as the shell's shared ones: null where no shell provides one, or, asked to
// require them, an error naming the missing class.
TEST_F(SettingsScreensViewTest, AreaStoresAnswerThroughTheScopeAndNameWhatIsMissing)
{
    openSignedIn();
    QJSEngine &engine = harness.engine();
    // A scope with an empty registry has no provider to ask, which gives the case of a store that
    // cannot be found.
    app::ShellScope bare(QStringLiteral("bare"), std::make_shared<app::ShellProviderRegistry>());
    // The scope lives on the stack. Without this the engine would take ownership of an object that
    // has no parent and could delete it during garbage collection. The same holds for areaStores
    // below, which a unique_ptr owns.
    QJSEngine::setObjectOwnership(&bare, QJSEngine::CppOwnership);
    engine.newQObject(&bare);
    QQmlComponent component(&harness.engine());
    component.setData("import Tervane.Settings\nSettingsAreaStores {}\n", QUrl());
    const std::unique_ptr<QObject> areaStores(component.create());
    ASSERT_NE(areaStores, nullptr) << component.errorString().toStdString();
    QJSEngine::setObjectOwnership(areaStores.get(), QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("areaStores"), engine.newQObject(areaStores.get()));
    // The property is read through JavaScript each time it is called, so the same expression can
    // be tried after each change, and an error thrown by the read comes back as a value that can
    // be examined.
    const auto read = [&engine] { return engine.evaluate(QStringLiteral("areaStores.localeStore")); };

    areaStores->setProperty("scope", QVariant::fromValue(&shellScope()));
    EXPECT_EQ(read().toQObject(), shellScope().lookup<app::LocaleStore>())
        << "answered by the shell around the main one";
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(read().toQObject(), nullptr);
    areaStores->setProperty("scope", QVariant::fromValue(&bare));
    EXPECT_TRUE(read().isNull()) << "an optional read may find nothing";
    areaStores->setProperty("requireAll", true);
    // The scope is the same bare one as in the read before. Only requireAll has changed, and it
    // turns the null into an error.
    const QJSValue missing = read();
    EXPECT_TRUE(missing.isError());
    EXPECT_TRUE(missing.toString().contains(QStringLiteral("LocaleStore"))) << missing.toString().toStdString();
}

TEST_F(SettingsScreensViewTest, ProxyTypeOffersFourProtocolsAndChangesToAnother)
{
    openSignedIn();
    // Starts from a known protocol that is not the first row, and waits until the change has
    // finished before the screen is loaded.
    finish(store()->changeProtocolAsync(shared::TypeProxyEnum::socks));
    loadWithStore("TypeProxyScreen");
    QStringList titles;
    // Rows are gathered by name in the expected order, so the comparison shows that each row
    // exists once and bears its title; it does not compare their order on the screen.
    for (QQuickItem *row : harness.findAll(QStringLiteral("radioRow_HTTP")) + harness.findAll(QStringLiteral("radioRow_SOCKS5"))
                               + harness.findAll(QStringLiteral("radioRow_SHADOWSOCKS"))
                               + harness.findAll(QStringLiteral("radioRow_VLESS")))
        titles << row->property("title").toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("SHADOWSOCKS"),
                                   QStringLiteral("VLESS")}));
    EXPECT_TRUE(item("radioRow_SOCKS5")->property("selected").toBool());
    QSignalSpy changes(store(), &app::SettingsStore::typeProxyChanged);
    tap("radioRow_SOCKS5");
    processPostedEvents();
    // Tapping the protocol in use is no change. The posted events were run first, so a late signal
    // would have been counted.
    EXPECT_EQ(changes.count(), 0);
    tap("radioRow_SHADOWSOCKS");
    waitUntil([&] { return store()->typeProxy() == shared::TypeProxyEnum::shadowsocks; });
    EXPECT_TRUE(item("radioRow_SHADOWSOCKS")->property("selected").toBool());
}

TEST_F(SettingsScreensViewTest, NotificationRowAsksForTheOppositeOfWhatItShows)
{
    openSignedIn();
    // The first tap is expected to switch the setting on, so the test is meaningful only if it
    // starts switched off.
    ASSERT_FALSE(store()->flagPushNotification());
    loadWithStore("SettingsNotificationsScreen");
    EXPECT_EQ(item("radioRow_push")->property("title").toString(), QStringLiteral("Push notifications"));
    tap("radioRow_push");
    waitUntil([&] { return store()->flagPushNotification(); });
    EXPECT_TRUE(item("radioRow_push")->property("selected").toBool());
    // The second tap sends the opposite value, because the row now shows the setting as on.
    tap("radioRow_push");
    waitUntil([&] { return !store()->flagPushNotification(); });
    EXPECT_FALSE(item("radioRow_push")->property("selected").toBool());
}

// --- allowed addresses and tags ---

TEST_F(SettingsScreensViewTest, AddressPageShowsSkeletonsUntilTheUserIsLoaded)
{
    openSignedIn();
    // The settings load again, held at its first request.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/user")).count(1));
    // Started without waiting for its end: the first request is held, so waiting here would not
    // return.
    shared::spawn(locator().get<app::SettingsService>()->init());
    waitUntil([&] { return api.heldCount() == 1 && store()->isInitUser(); });
    loadWithStore("AccessIpScreen");
    EXPECT_TRUE(shown("settingsListSkeleton"));
    // Five placeholder bars stand for the list while the user loads, and the input part is left
    // out until then.
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 5);
    EXPECT_FALSE(shown("accessIpField"));
    EXPECT_FALSE(shown("addAccessIpButton"));

    api.releaseHeld();
    waitUntil([&] { return !store()->isInitUser(); });
    // The same loaded screen switches from the skeleton to the field, the help and the note once
    // the store has finished.
    EXPECT_FALSE(shown("settingsListSkeleton"));
    EXPECT_TRUE(shown("accessIpField"));
    EXPECT_TRUE(shown("accessIpHelp"));
    EXPECT_EQ(textOf(item("accessIpDelayNote")), QStringLiteral("Applying changes may take up to 10 minutes"));
}

TEST_F(SettingsScreensViewTest, AddressChipsDeleteAndTheFieldAddsAsTyped)
{
    // An id beyond a JavaScript number's integers (2^53 + 1) reaches the server as it is.
    openSignedIn([](FakeWebApi &server) {
        server.state().area<FakeSettingsArea>().accessIps =
            Json::array({{{"value", "198.51.100.*"}, {"name", ""}, {"id", 4}},
                         {{"value", "203.0.113.7"}, {"name", ""}, {"id", 9007199254740993LL}}});
    });
    loadWithStore("AccessIpScreen");
    EXPECT_EQ(chipTexts(), (QStringList{QStringLiteral("198.51.100.*"), QStringLiteral("203.0.113.7")}));
    // The second chip is the one with the large id; its value is what makes this deletion worth
    // checking.
    harness.click(inside(harness.findAll(QStringLiteral("settingsChip")).at(1), "chipRemove"));
    waitUntil([&] { return chipTexts().size() == 1; });
    // As a JavaScript number the id would be rounded to 9007199254740992, and the request would go
    // to another address entry.
    EXPECT_EQ(api.requestsTo(QStringLiteral("/accessips/9007199254740993")).size(), 1);

    // An empty field sends nothing.
    clickButton("addAccessIpButton");
    processPostedEvents();
    EXPECT_EQ(requestsTo("PUT", "/accessips"), 0);

    typeIntoInput("accessIpField", QStringLiteral(" 10.0.0.1"));
    // The space in front is kept: the field hands the text to the store just as typed.
    EXPECT_EQ(store()->accessIpControllerText(), QStringLiteral(" 10.0.0.1"));
    setLanguage("ru");
    harness.settle();
    clickButton("addAccessIpButton");
    // Sent after the store's pause.
    waitOnClockUntil([&] { return requestsTo("PUT", "/accessips") == 1 && !store()->isLoadingAddIP(); });
    // One address was left after the deletion, and the new one makes two.
    EXPECT_EQ(serverSettings().accessIps.size(), 2u);
    EXPECT_EQ(inside(item("addAccessIpButton"), "buttonLabel")->property("text").toString(), QStringLiteral("Добавить"));

    // Deleting the last chips leaves the input part as it was.
    while (!harness.findAll(QStringLiteral("settingsChip")).isEmpty()) {
        // The chips are looked up again on each round, because a deletion removes items. Waiting
        // until the number falls keeps the next click from reaching a chip that is already going.
        const qsizetype left = harness.findAll(QStringLiteral("settingsChip")).size();
        harness.click(inside(harness.findAll(QStringLiteral("settingsChip")).first(), "chipRemove"));
        waitOnClockUntil([&] { return harness.findAll(QStringLiteral("settingsChip")).size() < left; });
    }
    EXPECT_TRUE(shown("accessIpField"));
}

TEST_F(SettingsScreensViewTest, ScrollingNearTheEndAsksForOnePageAtATime)
{
    openSignedIn([](FakeWebApi &server) {
        Json addresses = Json::array();
        for (int i = 0; i < 300; ++i)
            addresses.push_back({{"value", QStringLiteral("192.0.2.%1").arg(i).toStdString()}, {"name", ""}, {"id", i + 1}});
        server.state().area<FakeSettingsArea>().accessIps = addresses;
    });
    loadWithStore("AccessIpScreen");
    QQuickItem *list = item("accessIpList");
    ASSERT_NE(list, nullptr);
    // The furthest that the list can be scrolled: the height of the content less the height of the
    // view.
    const double maxExtent = list->property("contentHeight").toDouble() - list->height();
    // The first position used below, 300 before the end, must be a real place in the list and
    // outside the reach of 200.
    ASSERT_GT(maxExtent, 400);

    // Added after the page has opened, so the list's first page arrives normally and the next one
    // is held.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/accessips")).count(1));
    const qsizetype pages = requestsTo("GET", "/accessips");
    // 300 pixels before the end is outside the reach of 200, so nothing is asked; the move to 150
    // then crosses it and asks once.
    list->setProperty("contentY", maxExtent - 300);
    processPostedEvents();
    EXPECT_EQ(requestsTo("GET", "/accessips"), pages);
    list->setProperty("contentY", maxExtent - 150);
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(requestsTo("GET", "/accessips"), pages + 1);

    EXPECT_TRUE(store()->isLoadingPaginationAccessip());
    EXPECT_TRUE(shown("chipPageSpinner"));
    // Two more moves inside the reach while the page is held must not add requests, otherwise
    // scrolling would fetch the same page repeatedly.
    list->setProperty("contentY", maxExtent - 100);
    list->setProperty("contentY", maxExtent);
    processPostedEvents();
    EXPECT_EQ(requestsTo("GET", "/accessips"), pages + 1);
    api.releaseHeld();
    waitUntil([&] { return !store()->isLoadingPaginationAccessip(); });
}

TEST_F(SettingsScreensViewTest, TagPageLoadsTagsOnceWhenEmptyAndAddsOnlyWithAColour)
{
    openSignedIn([](FakeWebApi &server) { server.state().area<FakeSettingsArea>().tags = Json::array(); });
    // The settings may already have asked for tags while signing in, so the page's own request is
    // measured from this count.
    const qsizetype loads = requestsTo("GET", "/tags");
    loadWithStore("TagsProxyScreen");
    waitUntil([&] { return requestsTo("GET", "/tags") == loads + 1 && !store()->isLoadingTags(); });
    // Tags and addresses have similar pages, but the explanation and the delay note belong to
    // addresses.
    EXPECT_FALSE(shown("accessIpHelp"));
    EXPECT_FALSE(shown("accessIpDelayNote"));

    typeIntoInput("tagField", QStringLiteral("work"));
    clickButton("addTagButton");
    processPostedEvents();
    // There is text but no chosen colour, so nothing is sent, and no sheet or dialog opens in its
    // place.
    EXPECT_EQ(requestsTo("PUT", "/tags"), 0);
    EXPECT_TRUE(overlays().isEmpty());

    tap("tagColorDot_red");
    EXPECT_EQ(store()->tagColorSelected(), TagsColor::red);
    // Another dot is checked too, because a mark on every dot would pass the first check.
    EXPECT_TRUE(item("tagColorDot_red")->property("isSelected").toBool());
    EXPECT_FALSE(item("tagColorDot_green")->property("isSelected").toBool());
    clickButton("addTagButton");
    // The store empties the field on success; with no text nothing more is sent.
    waitOnClockUntil([&] { return store()->tagControllerText().isEmpty() && !store()->isLoadingAddTag(); });
    ASSERT_EQ(serverSettings().tags.size(), 1u);
    EXPECT_EQ(serverSettings().tags[0]["value"], "work");
    EXPECT_EQ(serverSettings().tags[0]["color"], "red");
    clickButton("addTagButton");
    processPostedEvents();
    // The total stays at one: the colour was chosen earlier, but the field is empty now, so the
    // last tap sends nothing.
    EXPECT_EQ(requestsTo("PUT", "/tags"), 1);
}

// A failed first page is no empty list: the error and its retry stand in place of the chips with
// the input part below, the strip is busy while the retry runs, and the chips show once it
// brings them.
struct FailedFirstPage {
    const char *screen;
    // Also the start of the error item's name: tagsList gives tagsListLoadError.
    const char *list;
    const char *path;
    // How many of the page's requests fail: the tag page asks once more as it opens empty.
    int failures;
    const char *title;
    const char *titleRu;
    const char *field;
};

// Joins the program fixture with one set of values per page, so the same test body runs for tags
// and for addresses.
class FailedFirstPageTest : public SettingsScreensViewTest, public ::testing::WithParamInterface<FailedFirstPage> {};

TEST_P(FailedFirstPageTest, ShowsAnErrorWithARetry)
{
    const FailedFirstPage &c = GetParam();
    const QString path = QString::fromLatin1(c.path);
    openSignedIn([&](FakeWebApi &server) {
        // The faults are used in turn. For tags the first two requests fail and the third, the
        // retry, is held; for addresses one fails and the second is held.
        server.addFault(FakeFault::status(500).on(QStringLiteral("GET"), path).count(c.failures));
        server.addFault(FakeFault::held().on(QStringLiteral("GET"), path).count(1));
    });
    loadWithStore(c.screen);
    waitUntil([&] { return requestsTo("GET", c.path) == c.failures; });
    const QString errorName = QString::fromLatin1(c.list) + QStringLiteral("LoadError");
    QQuickItem *error = harness.find(errorName);
    // Fatal, since the error item is used directly in the checks that follow.
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(shown(c.field));
    EXPECT_FALSE(shown("chipPageSpinner"));
    EXPECT_EQ(textOf(inside(error, "informationTitle")), QString::fromUtf8(c.title));
    harness.click(inside(error, "informationAction"));
    waitUntil([&] { return api.heldCount() == 1; });
    // The tap sends exactly one more request, and it is now held, which keeps the strip busy for
    // the next checks.
    EXPECT_EQ(requestsTo("GET", c.path), c.failures + 1);

    EXPECT_EQ(textOf(inside(error, "informationActionText")), QStringLiteral("Loading…"));
    EXPECT_FALSE(shown("chipPageSpinner"));
    harness.click(inside(error, "informationAction"));
    processPostedEvents();
    EXPECT_EQ(requestsTo("GET", c.path), c.failures + 1) << "no second retry while one runs";
    setLanguage("ru");
    harness.settle();
    // The title changes language while the retry is still running, without the page being loaded
    // again.
    EXPECT_EQ(textOf(inside(error, "informationTitle")), QString::fromUtf8(c.titleRu));

    // Both lists are filled before the release, so one body serves both pages; the page under test
    // loads its own list and shows one chip.
    serverSettings().tags = Json::array({{{"id", 2}, {"value", "home"}, {"color", "green"}}});
    serverSettings().accessIps = Json::array({{{"value", "198.51.100.*"}, {"name", ""}, {"id", 4}}});
    api.releaseHeld();
    // The error is removed and not just hidden, so its name can no longer be found and the pointer
    // taken earlier must not be used after this.
    waitUntil([&] { return harness.find(errorName) == nullptr; });
    EXPECT_EQ(harness.findAll(QStringLiteral("settingsChip")).size(), 1);
}

// The last argument names each run after its screen, so a failure shows which page it belongs to.
INSTANTIATE_TEST_SUITE_P(
    TagsAndAddresses, FailedFirstPageTest,
    ::testing::Values(FailedFirstPage{"TagsProxyScreen", "tagsList", "/tags", 2, "Could not load the tags",
                                      "Не удалось загрузить теги", "tagField"},
                      FailedFirstPage{"AccessIpScreen", "accessIpList", "/accessips", 1,
                                      "Could not load the allowed IPs", "Не удалось загрузить разрешенные IP",
                                      "accessIpField"}),
    [](const ::testing::TestParamInfo<FailedFirstPage> &info) { return std::string(info.param.screen); });

TEST_F(SettingsScreensViewTest, TagChipsShowTheirColourAndDeleteById)
{
    openSignedIn([](FakeWebApi &server) {
        // The first id is 2^53 + 3, which a JavaScript number would round to 9007199254740996; the
        // delete path below would then differ.
        server.state().area<FakeSettingsArea>().tags =
            Json::array({{{"id", 9007199254740995LL}, {"value", "home"}, {"color", "green"}},
                         {{"id", 3}, {"value", "work"}, {"color", "orange"}}});
    });
    const qsizetype loads = requestsTo("GET", "/tags");
    loadWithStore("TagsProxyScreen");
    processPostedEvents();
    // The tags are already in the store after signing in, so the page does not ask again.
    EXPECT_EQ(requestsTo("GET", "/tags"), loads);
    const QList<QQuickItem *> chips = harness.findAll(QStringLiteral("settingsChip"));
    ASSERT_EQ(chips.size(), 2);
    // The text has the tag's full colour and the background the same kind of tint at about a tenth
    // of the opacity.
    EXPECT_EQ(chips.at(1)->property("textColor").value<QColor>().rgba(), 0xFFF6BA40u);
    EXPECT_NEAR(chips.at(1)->property("color").value<QColor>().alphaF(), 0.1, 0.01);
    harness.click(inside(chips.at(0), "chipRemove"));
    waitUntil([&] { return !api.requestsTo(QStringLiteral("/tags/9007199254740995")).isEmpty(); });
    // The path was found by id; the method shows that the request was a deletion.
    EXPECT_EQ(api.requestsTo(QStringLiteral("/tags/9007199254740995")).first().method, QStringLiteral("DELETE"));
}

// While a chip's deletion runs its cross gives way to a spinner and takes no second tap; the
// other chips keep theirs.
TEST_F(SettingsScreensViewTest, AChipBeingDeletedShowsASpinnerInsteadOfItsCross)
{
    openSignedIn([](FakeWebApi &server) {
        server.state().area<FakeSettingsArea>().tags = Json::array(
            {{{"id", 2}, {"value", "home"}, {"color", "green"}}, {{"id", 3}, {"value", "work"}, {"color", "orange"}}});
        // The pattern matches whichever tag is deleted, and holding the first such request keeps
        // its chip in the busy state.
        server.addFault(FakeFault::held().on(QStringLiteral("DELETE"), QStringLiteral("/tags/<id>")).count(1));
    });
    loadWithStore("TagsProxyScreen");
    QQuickItem *cross = inside(harness.findAll(QStringLiteral("settingsChip")).at(0), "chipRemove");
    harness.click(cross);
    waitUntil([&] { return api.heldCount() == 1; });
    // Looked up again after the click, since the list may have rebuilt its chips when the deletion
    // began.
    const QList<QQuickItem *> chips = harness.findAll(QStringLiteral("settingsChip"));
    EXPECT_FALSE(inside(chips.at(0), "chipRemove")->isVisible());
    EXPECT_TRUE(inside(chips.at(0), "chipRemoveSpinner")->isVisible());
    EXPECT_TRUE(inside(chips.at(1), "chipRemove")->isVisible());
    // A hidden cross cannot be clicked through the window, so its signal is raised directly. This
    // shows that the busy chip itself ignores a second tap, not merely that the cross is out of
    // reach.
    QMetaObject::invokeMethod(inside(chips.at(0), "chipRemove"), "tapped");
    harness.settle();
    processPostedEvents();
    EXPECT_EQ(api.requestsTo(QStringLiteral("/tags/2")).size(), 1);
    api.releaseHeld();
    // Waits for the held request to leave the server, so the test does not end with one still
    // pending.
    waitUntil([&] { return api.heldCount() == 0; });
}

} // namespace
