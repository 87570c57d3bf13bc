// The settings hub, the personal cabinet, the account, password, preference, allowed-address and
// tag screens over fake stores: what each shows in its states, what each tap asks of the store,
// the sheets' order of closing and acting, and texts in both languages. Any QML warning fails
// the test.
#include "app/design/design_system.h"
#include "app/navigation/navigation_service.h"
#include "router/app_redirect.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "testing/fake_stores/fake_settings_screens.h"
#include "testing/qml_harness/accessible_tree.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using app::PersonalDesktopSettings;
using app::SettingsBloks;
using shared::TagsColor;
using tervane::testing::FakeBalanceStore;
using tervane::testing::FakeLocaleStore;
using tervane::testing::FakeLogoStoreFactory;
using tervane::testing::FakeSettingsNavigation;
using tervane::testing::FakeSettingsScreenStore;

namespace {

QString blockName(SettingsBloks block)
{
    return QStringLiteral("settingsBlock_%1").arg(static_cast<int>(block));
}

QString personalName(PersonalDesktopSettings row)
{
    return QStringLiteral("personalBlock_%1").arg(static_cast<int>(row));
}

class SettingsScreensViewTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeSettingsScreenStore store;
    FakeLocaleStore localeStore;
    FakeBalanceStore balanceStore;
    FakeLogoStoreFactory logoStores;
    FakeSettingsNavigation navigation;
    // Stands in for the root developer store, which only the developer dialog reads.
    QObject debugStore;
    tervane::testing::QmlHarness harness{QSize(480, 900)};

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    QQuickItem *load(const char *type, QVariantMap properties = {})
    {
        properties.insert(QStringLiteral("width"), 480);
        properties.insert(QStringLiteral("height"), 900);
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Settings\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QQuickItem *loadWithStore(const char *type)
    {
        return load(type, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)}});
    }
    QQuickItem *loadHub(const QString &location = QStringLiteral("/settings"))
    {
        return load("SettingsScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                       {QStringLiteral("debugStore"), QVariant::fromValue<QObject *>(&debugStore)},
                                       {QStringLiteral("logoStoreFactory"), QVariant::fromValue<QObject *>(&logoStores)},
                                       {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
                                       {QStringLiteral("location"), location}});
    }
    QQuickItem *loadCabinet()
    {
        return load("PersonalDesktopScreen",
                    {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                     {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(&balanceStore)},
                     {QStringLiteral("logoStoreFactory"), QVariant::fromValue<QObject *>(&logoStores)},
                     {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
                     {QStringLiteral("location"), QStringLiteral("/operations")}});
    }

    QQuickItem *item(const QString &objectName)
    {
        QQuickItem *found = harness.find(objectName);
        EXPECT_NE(found, nullptr) << "no item " << objectName.toStdString();
        return found;
    }
    QQuickItem *item(const char *objectName) { return item(QString::fromLatin1(objectName)); }
    bool shown(const QString &objectName)
    {
        QQuickItem *found = harness.find(objectName);
        return found != nullptr && found->isVisible();
    }
    bool shown(const char *objectName) { return shown(QString::fromLatin1(objectName)); }
    QStringList visibleTexts(const char *objectName, const char *textName)
    {
        QStringList texts;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                texts << textOf(textName ? inside(found, textName) : found);
        }
        return texts;
    }
    QStringList blockTitles() { return visibleTexts("settingsBlockTitle", nullptr); }
    void tap(const QString &objectName)
    {
        harness.click(item(objectName));
        harness.settle();
    }
    void tap(const char *objectName) { tap(QString::fromLatin1(objectName)); }
    void clickButton(const char *objectName)
    {
        harness.click(inside(item(objectName), "buttonTapArea"));
        harness.settle();
    }
    void typeInto(const char *fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        QQuickItem *input = field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness.typeText(text);
        harness.settle();
    }
    void publish()
    {
        store.publish();
        harness.settle();
    }
};

// --- the hub ---

TEST_F(SettingsScreensViewTest, DesktopHubListsTheStoreBlocksUnderTheCheckTiles)
{
    loadHub();
    EXPECT_TRUE(shown("checkTiles"));
    EXPECT_EQ(blockTitles(), (QStringList{QStringLiteral("Partner program 10%"), QStringLiteral("Proxy type"),
                                          QStringLiteral("Notifications"), QStringLiteral("Allowed IPs"),
                                          QStringLiteral("Tags"), QStringLiteral("FAQ"), QStringLiteral("Contact us"),
                                          QStringLiteral("Language"), QStringLiteral("More options")}));

    // Developer mode adds the log row at once.
    store.setBlocks({SettingsBloks::partnerProgram, SettingsBloks::typeProxy, SettingsBloks::settingsNotifications,
                     SettingsBloks::acceptIp, SettingsBloks::tags, SettingsBloks::faq, SettingsBloks::feedback,
                     SettingsBloks::language, SettingsBloks::logs, SettingsBloks::morePossibilities});
    publish();
    EXPECT_EQ(blockTitles().size(), 10);
    EXPECT_EQ(blockTitles().at(8), QStringLiteral("Логи"));

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(blockTitles().first(), QStringLiteral("Партнерская программа 10%"));
}

TEST_F(SettingsScreensViewTest, DesktopRowsOpenTheirBlockExceptTheSelectedOne)
{
    loadHub(QStringLiteral("/type_proxy"));
    tap(blockName(SettingsBloks::tags));
    // The selected block (the proxy type) does not react.
    tap(blockName(SettingsBloks::typeProxy));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("openSelectedBlocks:/type_proxy:/tags")});
    EXPECT_EQ(item(blockName(SettingsBloks::typeProxy))->property("tint").value<QColor>().rgba(), 0xFFFAC637u);
    EXPECT_EQ(item(blockName(SettingsBloks::tags))->property("tint").value<QColor>().rgba(), 0xFFCBCBCBu);
}

TEST_F(SettingsScreensViewTest, CheckTilesOpenTheirScreenAndTurnWhiteWhenSelected)
{
    store.selectedBlock = SettingsBloks::checkSpeed;
    loadHub();
    const QString speed = QStringLiteral("checkTile_%1").arg(static_cast<int>(SettingsBloks::checkSpeed));
    const QString proxy = QStringLiteral("checkTile_%1").arg(static_cast<int>(SettingsBloks::checkProxy));
    EXPECT_EQ(item(speed)->property("tint").value<QColor>().rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(item(proxy)->property("tint").value<QColor>().rgba(), 0xFFF6BA40u);
    EXPECT_EQ(item(speed)->height(), item(proxy)->height());
    EXPECT_EQ(item(speed)->width(), 161);
    tap(proxy);
    tap(speed);
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("openSelectedBlocks:/settings:/check_proxy"),
                                        QStringLiteral("openSelectedBlocks:/settings:/check_speed")}));
}

TEST_F(SettingsScreensViewTest, GuestsSeeNeitherTilesNorTheAccountAction)
{
    store.isGuest = true;
    store.setBlocks({SettingsBloks::faq, SettingsBloks::language, SettingsBloks::login, SettingsBloks::morePossibilities});
    loadHub();
    EXPECT_FALSE(shown("checkTiles"));
    EXPECT_EQ(blockTitles(), (QStringList{QStringLiteral("FAQ"), QStringLiteral("Language"), QStringLiteral("Log in"),
                                          QStringLiteral("More options")}));
    tap(blockName(SettingsBloks::login));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("openSelectedBlocks:/settings:/login")});
}

TEST_F(SettingsScreensViewTest, PhoneHubOffersTheAccountToSignedInUsersOnly)
{
    usePhoneLayout();
    loadHub();
    EXPECT_TRUE(shown("mobileSettingsScreen"));
    // Phone rows are never marked selected: the proxy type row takes taps too.
    tap(blockName(SettingsBloks::typeProxy));
    tap("settingsAccountAction");
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("openSelectedBlocks:/settings:/type_proxy"),
                                        QStringLiteral("openSelectedBlocks:/settings:/account")}));

    store.isGuest = true;
    publish();
    EXPECT_FALSE(shown("settingsAccountAction"));
    EXPECT_FALSE(shown("checkTiles"));
}

TEST_F(SettingsScreensViewTest, VersionLineCountsTapsOnItsOwnLogoStore)
{
    store.version.clear();
    loadHub();
    EXPECT_EQ(textOf(item("versionLine")), QStringLiteral("Tervane version "));
    store.version = QStringLiteral("1.4.2");
    publish();
    EXPECT_EQ(textOf(item("versionLine")), QStringLiteral("Tervane version 1.4.2"));

    ASSERT_EQ(logoStores.made.size(), 1);
    for (int i = 0; i < 4; ++i)
        tap("versionWidget");
    EXPECT_FALSE(logoStores.made.first()->isDialogOpen);
    EXPECT_TRUE(navigation.calls.isEmpty());
    tap("versionWidget");
    EXPECT_TRUE(logoStores.made.first()->isDialogOpen);
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("showAlertDialog:dismissible")});

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(item("versionLine")), QStringLiteral("Версия Tervane 1.4.2"));

    // The dialog goes with the line that opened it.
    EXPECT_TRUE(navigation.overlayList.closed.isEmpty());
    loadCabinet();
    EXPECT_EQ(navigation.overlayList.closed, QList<int>{2});
}

// --- the personal cabinet ---

TEST_F(SettingsScreensViewTest, CabinetShowsTheBalanceWithTwoDecimals)
{
    loadCabinet();
    EXPECT_EQ(textOf(item("balanceAmount")), QStringLiteral("0.00 $"));
    balanceStore.setBalance(1250);
    harness.settle();
    EXPECT_EQ(textOf(item("balanceAmount")), QStringLiteral("12.50 $"));

    clickButton("topUpButton");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("clearSelectedPersonalBlock")});
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("go:/operations/payment")});
}

// "Top up" opens the payment page over the program's own desktop routes, whatever the main area
// shows: the profile, the password change, or a payment page opened by an earlier top-up.
TEST_F(SettingsScreensViewTest, CabinetTopUpOpensThePaymentPageFromEveryPage)
{
    app::RouteContext context;
    context.isDesktop = true;
    context.isGuest = [] { return false; };
    app::Router::Options options;
    options.redirect = [](const QString &path) { return app::appRedirect(path, true); };
    options.errorPage = app::pages::routeError;
    options.isDesktop = true;
    app::Router router(app::appRoutes(context), options);
    tervane::testing::FakeClock clock;
    app::NavigationService realNavigation(clock);
    realNavigation.setRouter(&router);

    for (const char *start : {"/account", "/account/change_password", "/operations"}) {
        SCOPED_TRACE(start);
        router.go(QString::fromLatin1(start));
        load("PersonalDesktopScreen",
             {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
              {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(&balanceStore)},
              {QStringLiteral("logoStoreFactory"), QVariant::fromValue<QObject *>(&logoStores)},
              {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&realNavigation)},
              {QStringLiteral("location"), router.location()}});
        // Once, and again from the payment page that the first top-up opened.
        for (int tap = 0; tap < 2; ++tap) {
            clickButton("topUpButton");
            EXPECT_EQ(router.location(), QStringLiteral("/operations/payment"));
            EXPECT_NE(router.entries().last().page, app::pages::routeError);
        }
    }
}

TEST_F(SettingsScreensViewTest, CabinetRowsOpenPagesOrAskFirst)
{
    QQuickItem *cabinet = loadCabinet();
    QSignalSpy logOut(cabinet, SIGNAL(logOutRequested()));
    QSignalSpy deletion(cabinet, SIGNAL(deleteAccountRequested()));
    EXPECT_EQ(visibleTexts("personalBlockTitle", nullptr),
              (QStringList{QStringLiteral("History of operations"), QStringLiteral("Profile"), QStringLiteral("Log out"),
                           QStringLiteral("Delete account")}));

    // The selected row (the profile) takes taps too.
    tap(personalName(PersonalDesktopSettings::account));
    tap(personalName(PersonalDesktopSettings::operations));
    tap(personalName(PersonalDesktopSettings::logout));
    tap(personalName(PersonalDesktopSettings::deleteAccount));
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("openSelectedPersonalBlocks:/operations:1"),
                                        QStringLiteral("openSelectedPersonalBlocks:/operations:0")}));
    EXPECT_EQ(logOut.count(), 1);
    EXPECT_EQ(deletion.count(), 1);

    // "Delete account" stays red even when it was the last row chosen.
    store.selectedPersonalBlock = QVariant::fromValue(PersonalDesktopSettings::deleteAccount);
    publish();
    EXPECT_EQ(item(personalName(PersonalDesktopSettings::deleteAccount))->property("titleColor").value<QColor>().rgba(),
              0xFFE23A3Au);
    EXPECT_EQ(item(personalName(PersonalDesktopSettings::account))->property("titleColor").value<QColor>().rgba(),
              0xFFCBCBCBu);
    store.selectedPersonalBlock = QVariant::fromValue(PersonalDesktopSettings::operations);
    publish();
    EXPECT_EQ(item(personalName(PersonalDesktopSettings::operations))->property("titleColor").value<QColor>().rgba(),
              0xFFFAC637u);
}

// --- sheets and the dialog ---

TEST_F(SettingsScreensViewTest, LogOutSheetClosesBeforeSigningOut)
{
    load("LogOutConfirmationSheet", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                     {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)}});
    EXPECT_EQ(textOf(item("sheetQuestion")), QStringLiteral("Do you want to log out?"));
    clickButton("sheetNo");
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pop")});
    EXPECT_TRUE(store.calls.isEmpty());
    clickButton("sheetYes");
    EXPECT_EQ(navigation.calls, (QStringList{QStringLiteral("pop"), QStringLiteral("pop")}));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("logOut")});
}

TEST_F(SettingsScreensViewTest, DeletionSheetGivesWayToTheDialogOnlyWhenTheMailWentOut)
{
    QQmlComponent sheetsComponent(&harness.engine());
    sheetsComponent.setData("import QtQuick\nimport Tervane.Settings\nSettingsSheets {}\n",
                            QUrl(QStringLiteral("qrc:/tests/sheets.qml")));
    std::unique_ptr<QObject> sheets(sheetsComponent.createWithInitialProperties(
        {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
         {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)}}));
    ASSERT_NE(sheets, nullptr) << sheetsComponent.errorString().toStdString();
    load("AccountDeletionConfirmationSheet", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                              {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
                                              {QStringLiteral("sheets"), QVariant::fromValue(sheets.get())}});
    EXPECT_EQ(textOf(item("sheetQuestion")), QStringLiteral("Are you sure you want to delete your account?"));

    // A failed request: the sheet stays and "Yes" works again.
    clickButton("sheetYes");
    store.isDeletingAccount = true;
    publish();
    EXPECT_TRUE(inside(item("sheetYes"), "buttonSpinner")->isVisible());
    store.isDeletingAccount = false;
    publish();
    EXPECT_TRUE(navigation.calls.isEmpty());

    clickButton("sheetYes");
    store.isDeletingAccount = true;
    publish();
    store.isDeletingAccount = false;
    store.isAccountDeletionEmailSent = true;
    publish();
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("deleteAccount"), QStringLiteral("deleteAccount")}));
    // Closed first, then the dialog that a tap outside does not close.
    EXPECT_EQ(navigation.calls, (QStringList{QStringLiteral("pop"), QStringLiteral("showAlertDialog:modal")}));
    EXPECT_EQ(navigation.lastProperties.value(QStringLiteral("store")).value<QObject *>(), &store);
}

TEST_F(SettingsScreensViewTest, EmailSentDialogClosesThenOpensTheMailClient)
{
    setLanguage("ru");
    load("AccountDeletionEmailSentDialog", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                            {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)}});
    EXPECT_EQ(harness.root()->property("title").toString(), QStringLiteral("Письмо отправлено"));
    EXPECT_EQ(harness.root()->property("actionText").toString(), QStringLiteral("Перейти на почту"));
    harness.root()->metaObject()->invokeMethod(harness.root(), "action");
    harness.settle();
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pop")});
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("openEmail")});
}

// --- account and password ---

TEST_F(SettingsScreensViewTest, AccountAsksForTheUserOnlyWithoutAnEmail)
{
    store.user.email.clear();
    store.isLoadingUser = true;
    loadWithStore("AccountScreen");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("fetchUser")});
    EXPECT_TRUE(shown("accountLoading"));
    EXPECT_FALSE(shown("accountLoginRow"));

    store.calls.clear();
    store.user.email = QStringLiteral("demo@tervane.test");
    store.isLoadingUser = false;
    publish();
    loadWithStore("AccountScreen");
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_EQ(textOf(inside(item("accountLoginRow"), "accountRowValue")), QStringLiteral("demo@tervane.test"));
}

TEST_F(SettingsScreensViewTest, AccountShowsMoreOnPhonesThanOnTheDesktop)
{
    QQuickItem *screen = loadWithStore("AccountScreen");
    QSignalSpy changePassword(screen, SIGNAL(changePasswordRequested()));
    EXPECT_TRUE(shown("accountLoginRow"));
    EXPECT_TRUE(shown("changePasswordButton"));
    for (const char *phoneOnly : {"accountHeading", "accountBalanceRow", "accountLogOut", "deleteAccountButton"})
        EXPECT_FALSE(shown(phoneOnly)) << phoneOnly;
    clickButton("changePasswordButton");
    EXPECT_EQ(changePassword.count(), 1);

    usePhoneLayout();
    setLanguage("ru");
    screen = load("AccountScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                    {QStringLiteral("balanceText"), QStringLiteral("$12.5")}});
    QSignalSpy logOut(screen, SIGNAL(logOutRequested()));
    QSignalSpy deletion(screen, SIGNAL(deleteAccountRequested()));
    for (const char *phoneOnly : {"accountHeading", "accountBalanceRow", "accountLogOut", "deleteAccountButton"})
        EXPECT_TRUE(shown(phoneOnly)) << phoneOnly;
    EXPECT_EQ(textOf(item("accountHeading")), QStringLiteral("Данные аккаунта"));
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
    store.user.email = QStringLiteral("demo@tervane.test");
    loadWithStore("AccountScreen");
    {
        const tervane::testing::AccessibleTree tree(&harness.window());
        const auto login = tree.named(QStringLiteral("Login demo@tervane.test"));
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->role, QAccessible::StaticText);
        EXPECT_TRUE(tree.named(QStringLiteral("Change password")).has_value());
    }

    for (const char *language : {"en", "ru"}) {
        setLanguage(language);
        loadWithStore("ChangePasswordScreen");
        typeInto("newPasswordField", QStringLiteral("Secret123"));
        typeInto("repeatPasswordField", QStringLiteral("Secret124"));
        const tervane::testing::AccessibleTree tree(&harness.window());
        const bool english = QByteArray(language) == "en";
        for (const QString &label : english ? QStringList{QStringLiteral("New password"), QStringLiteral("Repeat new password")}
                                            : QStringList{QStringLiteral("Новый пароль"), QStringLiteral("Повторите новый пароль")}) {
            const auto field = tree.named(label);
            ASSERT_TRUE(field.has_value()) << label.toStdString();
            EXPECT_EQ(field->role, QAccessible::EditableText) << label.toStdString();
            EXPECT_TRUE(field->state.passwordEdit) << label.toStdString();
            EXPECT_EQ(field->text, QString(9, QChar(0x2022))) << label.toStdString();
        }
        EXPECT_TRUE(tree.named(english ? QStringLiteral("Show password") : QStringLiteral("Показать пароль")).has_value());
        EXPECT_FALSE(tree.reveals(QStringLiteral("Secret12")));
    }
}

TEST_F(SettingsScreensViewTest, PasswordPageChecksOnTheDeviceAndEmptiesTheFieldsWhenTheChangeEnds)
{
    loadWithStore("ChangePasswordScreen");
    typeInto("newPasswordField", QStringLiteral("Secret123"));
    typeInto("repeatPasswordField", QStringLiteral("Secret124"));
    clickButton("applyPasswordButton");
    EXPECT_EQ(item("repeatPasswordField")->property("errorText").toString(), QStringLiteral("Passwords do not match"));
    EXPECT_TRUE(store.calls.isEmpty());

    QQuickItem *repeat = item("repeatPasswordField")->property("inputItem").value<QQuickItem *>();
    repeat->forceActiveFocus();
    harness.keyClick(Qt::Key_Backspace);
    harness.typeText(QStringLiteral("3"));
    harness.settle();
    clickButton("applyPasswordButton");
    EXPECT_EQ(item("repeatPasswordField")->property("errorText").toString(), QString());
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("updatePassword:Secret123:en")});
    EXPECT_TRUE(inside(item("applyPasswordButton"), "buttonSpinner")->isVisible());
    EXPECT_EQ(item("newPasswordField")->property("currentText").toString(), QStringLiteral("Secret123"));

    store.finishPasswordUpdate();
    harness.settle();
    EXPECT_EQ(item("newPasswordField")->property("currentText").toString(), QString());
    EXPECT_EQ(item("repeatPasswordField")->property("currentText").toString(), QString());
    EXPECT_FALSE(inside(item("applyPasswordButton"), "buttonSpinner")->isVisible());
}

// --- preferences ---

TEST_F(SettingsScreensViewTest, LanguageRowsReadTheirOwnNamesAndSwitchOnlyToTheOther)
{
    for (const char *language : {"en", "ru"}) {
        setLanguage(language);
        load("LanguageScreen", {{QStringLiteral("localeStore"), QVariant::fromValue<QObject *>(&localeStore)}});
        EXPECT_EQ(item("radioRow_ru")->property("title").toString(), QStringLiteral("Русский")) << language;
        EXPECT_EQ(item("radioRow_en")->property("title").toString(), QStringLiteral("English")) << language;
    }
    EXPECT_TRUE(item("radioRow_en")->property("selected").toBool());
    tap("radioRow_en");
    tap("radioRow_ru");
    EXPECT_EQ(localeStore.calls, QStringList{QStringLiteral("changeLanguage:ru")});
}

TEST_F(SettingsScreensViewTest, ProxyTypeOffersFourProtocolsAndChangesToAnother)
{
    store.typeProxy = shared::TypeProxyEnum::socks;
    loadWithStore("TypeProxyScreen");
    QStringList titles;
    for (QQuickItem *row : harness.findAll(QStringLiteral("radioRow_HTTP")) + harness.findAll(QStringLiteral("radioRow_SOCKS5"))
                               + harness.findAll(QStringLiteral("radioRow_SHADOWSOCKS"))
                               + harness.findAll(QStringLiteral("radioRow_VLESS")))
        titles << row->property("title").toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("SHADOWSOCKS"),
                                   QStringLiteral("VLESS")}));
    EXPECT_TRUE(item("radioRow_SOCKS5")->property("selected").toBool());
    tap("radioRow_SOCKS5");
    tap("radioRow_SHADOWSOCKS");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("changeProtocol:Shadowsocks")});
}

TEST_F(SettingsScreensViewTest, NotificationRowAsksForTheOppositeOfWhatItShows)
{
    loadWithStore("SettingsNotificationsScreen");
    EXPECT_EQ(item("radioRow_push")->property("title").toString(), QStringLiteral("Push notifications"));
    tap("radioRow_push");
    store.flagPushNotification = true;
    publish();
    EXPECT_TRUE(item("radioRow_push")->property("selected").toBool());
    tap("radioRow_push");
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("changeFlagPushNotification:true"),
                                        QStringLiteral("changeFlagPushNotification:false")}));
}

// --- allowed addresses and tags ---

TEST_F(SettingsScreensViewTest, AddressPageShowsSkeletonsUntilTheUserIsLoaded)
{
    store.isInitUser = true;
    loadWithStore("AccessIpScreen");
    EXPECT_TRUE(shown("settingsListSkeleton"));
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 5);
    EXPECT_FALSE(shown("accessIpField"));
    EXPECT_FALSE(shown("addAccessIpButton"));

    store.isInitUser = false;
    publish();
    EXPECT_FALSE(shown("settingsListSkeleton"));
    EXPECT_TRUE(shown("accessIpField"));
    EXPECT_TRUE(shown("accessIpHelp"));
    EXPECT_EQ(textOf(item("accessIpDelayNote")), QStringLiteral("Applying changes may take up to 10 minutes"));
}

TEST_F(SettingsScreensViewTest, AddressChipsDeleteAndTheFieldAddsAsTyped)
{
    // An id beyond a JavaScript number's integers (2^53 + 1) reaches the store as it is.
    store.accessIpList = {{.id = 4, .name = QString(), .value = QStringLiteral("198.51.100.*")},
                          {.id = 9007199254740993, .name = QString(), .value = QStringLiteral("203.0.113.7")}};
    loadWithStore("AccessIpScreen");
    EXPECT_EQ(visibleTexts("settingsChip", "chipText"),
              (QStringList{QStringLiteral("198.51.100.*"), QStringLiteral("203.0.113.7")}));
    harness.click(inside(harness.findAll(QStringLiteral("settingsChip")).at(1), "chipRemove"));
    harness.settle();
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("deleteAccessIP:9007199254740993")});

    // An empty field sends nothing.
    store.calls.clear();
    clickButton("addAccessIpButton");
    EXPECT_TRUE(store.calls.isEmpty());

    typeInto("accessIpField", QStringLiteral(" 10.0.0.1"));
    EXPECT_EQ(store.accessIpControllerText, QStringLiteral(" 10.0.0.1"));
    setLanguage("ru");
    harness.settle();
    clickButton("addAccessIpButton");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("createAccessIP: 10.0.0.1:ru")});
    EXPECT_EQ(inside(item("addAccessIpButton"), "buttonLabel")->property("text").toString(), QStringLiteral("Добавить"));

    // Deleting the last chips leaves the input part as it was.
    store.accessIpList.clear();
    publish();
    EXPECT_TRUE(harness.findAll(QStringLiteral("settingsChip")).isEmpty());
    EXPECT_TRUE(shown("accessIpField"));
}

TEST_F(SettingsScreensViewTest, ScrollingNearTheEndAsksForOnePageAtATime)
{
    for (int i = 0; i < 300; ++i)
        store.accessIpList.append({.id = i, .name = QString(), .value = QStringLiteral("192.0.2.%1").arg(i)});
    loadWithStore("AccessIpScreen");
    QQuickItem *list = item("accessIpList");
    ASSERT_NE(list, nullptr);
    const double maxExtent = list->property("contentHeight").toDouble() - list->height();
    ASSERT_GT(maxExtent, 400);

    list->setProperty("contentY", maxExtent - 300);
    EXPECT_TRUE(store.calls.isEmpty());
    list->setProperty("contentY", maxExtent - 150);
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("moreAccessips")});

    store.isLoadingPaginationAccessip = true;
    publish();
    EXPECT_TRUE(shown("chipPageSpinner"));
    list->setProperty("contentY", maxExtent - 100);
    list->setProperty("contentY", maxExtent);
    EXPECT_EQ(store.calls.size(), 1);
}

TEST_F(SettingsScreensViewTest, TagPageLoadsTagsOnceWhenEmptyAndAddsOnlyWithAColour)
{
    loadWithStore("TagsProxyScreen");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("fetchTags")});
    EXPECT_FALSE(shown("accessIpHelp"));
    EXPECT_FALSE(shown("accessIpDelayNote"));

    store.calls.clear();
    typeInto("tagField", QStringLiteral("work"));
    clickButton("addTagButton");
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_TRUE(navigation.calls.isEmpty());

    tap("tagColorDot_red");
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("selectedColor:red")});
    store.tagColorSelected = QVariant::fromValue(TagsColor::red);
    publish();
    EXPECT_TRUE(item("tagColorDot_red")->property("isSelected").toBool());
    EXPECT_FALSE(item("tagColorDot_green")->property("isSelected").toBool());
    clickButton("addTagButton");
    EXPECT_EQ(store.calls.last(), QStringLiteral("createTeg:work:red:en"));

    // The store empties the field on success; with no text nothing more is sent.
    store.tagControllerText.clear();
    publish();
    const qsizetype sent = store.calls.size();
    clickButton("addTagButton");
    EXPECT_EQ(store.calls.size(), sent);
}

// A failed first page is no empty list: the error and its retry stand in place of the chips with
// the input part below, the strip is busy while the retry runs, and the chips show once it
// brings them.
TEST_F(SettingsScreensViewTest, AFailedFirstPageOfTagsOrAddressesShowsAnErrorWithARetry)
{
    struct Case {
        const char *screen;
        const char *list;
        bool FakeSettingsScreenStore::*failed;
        bool FakeSettingsScreenStore::*loading;
        const char *title;
        const char *titleRu;
        const char *retry;
        const char *field;
    };
    const Case cases[] = {
        {"TagsProxyScreen", "tagsList", &FakeSettingsScreenStore::isTagsLoadFailed,
         &FakeSettingsScreenStore::isLoadingPaginationTags, "Could not load the tags", "Не удалось загрузить теги",
         "retryTags", "tagField"},
        {"AccessIpScreen", "accessIpList", &FakeSettingsScreenStore::isAccessipLoadFailed,
         &FakeSettingsScreenStore::isLoadingPaginationAccessip, "Could not load the allowed IPs",
         "Не удалось загрузить разрешенные IP", "retryAccessips", "accessIpField"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        setLanguage("en");
        store.tagsList.clear();
        store.accessIpList.clear();
        store.*c.failed = true;
        store.*c.loading = false;
        loadWithStore(c.screen);
        // The tags page asks for an empty list once as it opens.
        store.calls.removeAll(QStringLiteral("fetchTags"));
        const QString errorName = QString::fromLatin1(c.list) + QStringLiteral("LoadError");
        QQuickItem *error = harness.find(errorName);
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_TRUE(shown(c.field));
        EXPECT_FALSE(shown("chipPageSpinner"));
        EXPECT_EQ(textOf(inside(error, "informationTitle")), QString::fromUtf8(c.title));
        harness.click(inside(error, "informationAction"));
        EXPECT_EQ(store.calls, QStringList{QString::fromLatin1(c.retry)});

        store.*c.loading = true;
        publish();
        EXPECT_EQ(textOf(inside(error, "informationActionText")), QStringLiteral("Loading…"));
        EXPECT_FALSE(shown("chipPageSpinner"));
        harness.click(inside(error, "informationAction"));
        EXPECT_EQ(store.calls.size(), 1) << "no second retry while one runs";
        setLanguage("ru");
        harness.settle();
        EXPECT_EQ(textOf(inside(error, "informationTitle")), QString::fromUtf8(c.titleRu));

        store.*c.loading = false;
        store.*c.failed = false;
        store.tagsList = {{.id = 2, .value = QStringLiteral("home"), .color = TagsColor::green}};
        store.accessIpList = {{.id = 4, .name = QString(), .value = QStringLiteral("198.51.100.*")}};
        publish();
        EXPECT_EQ(harness.find(errorName), nullptr);
        EXPECT_EQ(harness.findAll(QStringLiteral("settingsChip")).size(), 1);
        store.calls.clear();
    }
}

TEST_F(SettingsScreensViewTest, TagChipsShowTheirColourAndDeleteById)
{
    store.tagsList = {{.id = 9007199254740995, .value = QStringLiteral("home"), .color = TagsColor::green},
                      {.id = 3, .value = QStringLiteral("work"), .color = TagsColor::orange}};
    loadWithStore("TagsProxyScreen");
    EXPECT_TRUE(store.calls.isEmpty());
    const QList<QQuickItem *> chips = harness.findAll(QStringLiteral("settingsChip"));
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.at(1)->property("textColor").value<QColor>().rgba(), 0xFFF6BA40u);
    EXPECT_NEAR(chips.at(1)->property("color").value<QColor>().alphaF(), 0.1, 0.01);
    harness.click(inside(chips.at(0), "chipRemove"));
    harness.settle();
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("deleteTeg:9007199254740995")});
}

// While a chip's deletion runs its cross gives way to a spinner and takes no second tap; the
// other chips keep theirs.
TEST_F(SettingsScreensViewTest, AChipBeingDeletedShowsASpinnerInsteadOfItsCross)
{
    store.tagsList = {{.id = 2, .value = QStringLiteral("home"), .color = TagsColor::green},
                      {.id = 3, .value = QStringLiteral("work"), .color = TagsColor::orange}};
    loadWithStore("TagsProxyScreen");
    QQuickItem *cross = inside(harness.findAll(QStringLiteral("settingsChip")).at(0), "chipRemove");
    harness.click(cross);
    store.deletingTagIds = {QStringLiteral("2")};
    publish();
    const QList<QQuickItem *> chips = harness.findAll(QStringLiteral("settingsChip"));
    EXPECT_FALSE(inside(chips.at(0), "chipRemove")->isVisible());
    EXPECT_TRUE(inside(chips.at(0), "chipRemoveSpinner")->isVisible());
    EXPECT_TRUE(inside(chips.at(1), "chipRemove")->isVisible());
    QMetaObject::invokeMethod(inside(chips.at(0), "chipRemove"), "tapped");
    harness.settle();
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("deleteTeg:2")});
}

} // namespace

