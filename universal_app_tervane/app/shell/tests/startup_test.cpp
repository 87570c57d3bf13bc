// The program's own start-up over the fake web API and the test daemon: the program's parts
// registered over the test's seams (the preferences over a scripted keyring among them), the
// container filled by the initializer, the router and the root view, for a session signed in on
// an earlier run. The main frame opens with the side bar, and the reference data comes from the
// web API. Every logo opens the developer dialog, and the core-log flag shows the developer strip
// on the connect tab.
//
// Setting TERVANE_SHELL_SHOTS to a folder saves a picture of each side-bar entry there.
#include "app/logic/auth/auth_service.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"
#include "testing/program/program_window.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/di/platform_preferences.h"
#include "data/network/http_client_builder.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/key_value_store.h"
#include "domain/repositories/local_proxy_repository.h"
#include "domain/repositories/settings_repository.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "domain/usecases/settings/fetch_faq_use_case.h"
#include "qml/program_qml_plugins.h"
#include "resources/app_platform_config.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "testing/support/scripted_secret_service.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tervane;
using tervane::testing::FakeApiState;
using tervane::testing::itemsBelow;
using tervane::testing::runTask;
using tervane::testing::visibleExactly;
using tervane::testing::visibleNamed;

namespace {

void clickCentre(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// The one logo on screen, once it has made its store.
QQuickItem *readyLogo(QQuickWindow *window)
{
    const auto ready = [window] {
        const QList<QQuickItem *> logos = visibleExactly(window, QStringLiteral("logo"));
        return logos.size() == 1 && logos.first()->property("logoStore").value<QObject *>() != nullptr;
    };
    tervane::testing::processEventsUntil(ready);
    return ready() ? visibleExactly(window, QStringLiteral("logo")).first() : nullptr;
}

// Taps through the logo's signal: on phones the page may still be sliding in, and a moving stack
// view takes no clicks.
void tapLogo(QQuickItem *logo, int times)
{
    for (int tap = 0; tap < times; ++tap)
        QMetaObject::invokeMethod(logo, "tapped");
}

// Every full path of the route table, in table order.
QStringList allPaths(const QList<app::RouteNode> &nodes, const QString &parent = {})
{
    QStringList paths;
    for (const auto &node : nodes) {
        const QString full = node.isShell() ? parent : app::joinPath(parent, node.path);
        if (!node.isShell() && !paths.contains(full))
            paths << full;
        paths << allPaths(node.children, full);
    }
    paths.removeDuplicates();
    return paths;
}

void settle(QQuickWindow *window)
{
    tervane::testing::settleWindow(window);
}

void shoot(QQuickWindow *window, const QString &name)
{
    tervane::testing::saveShot(window, QStringLiteral("program-") + name + QStringLiteral(".png"));
}

class StartupTest : public tervane::testing::ProgramTest {
protected:
    StartupTest()
        : ProgramTest(Face::window)
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld());
        ASSERT_TRUE(directory.isValid());

        // A session signed in on an earlier run: tokens the web API accepts, the stored state and
        // the language.
        // The desktop's secret service is scripted: it keeps the key of the stored secrets.
        restartPreferences();
        const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
        ASSERT_TRUE(runTask(preferences->saveAccessToken(api.state().issueAccessToken(email))));
        ASSERT_TRUE(runTask(preferences->saveRefreshToken(api.state().issueRefreshToken(email))));
        ASSERT_TRUE(runTask(
            preferences->saveLoginInformation(email, QString::fromLatin1(FakeApiState::samplePassword))));
        ASSERT_TRUE(runTask(preferences->saveSessionState(QStringLiteral("authenticated"))));
        ASSERT_TRUE(runTask(preferences->saveLocalization(QStringLiteral("en"))));
        openPreferencesOverScriptedKeyring();
    }

    // What the next run of the program opens: the same folder and secret service, nothing asked
    // yet.
    void restartPreferences() { preferences = data::AppPreferences::openWithSecretService(preferencesFolder, secrets); }
    // The program's preferences seam opens the store the latest restartPreferences() opened.
    void openPreferencesOverScriptedKeyring()
    {
        locator().unregister<data::PlatformPreferences>();
        locator().registerSingleton(std::make_shared<data::PlatformPreferences>(
            data::PlatformPreferences::Opener([this] { return preferences; })));
    }

    // The splash of a program whose terms were accepted, kept there: the web API holds the server
    // check, so nothing navigates on its own.
    QQuickWindow *startOnHeldSplash()
    {
        EXPECT_TRUE(runTask(preferences->saveIsAcceptTerms()));
        api.addFault(tervane::testing::FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/health-check")));
        return start(QStringLiteral("/splash"));
    }
    void releaseSplash()
    {
        api.clearFaults();
        api.releaseHeld();
    }

    // The program's start (the container, the stored language, the router), then the root view.
    // The splash flow would restore the session; here the test does.
    QQuickWindow *start(const QString &location)
    {
        startProgram();
        runTask(locator().get<app::SessionService>()->restore());
        auto *shown = openShellsOn(location);
        if (shown)
            settle(shown);
        return shown;
    }

    // Runs the program until the session's end has opened the sign-in page. That end first asks
    // whether a VPN still runs, and with no daemon here the check runs out on the fake clock; the
    // clock moves only while no answer is on its way, lest a request time out before it lands.
    [[nodiscard]] bool untilSessionEnded()
    {
        return tervane::testing::drive(*clock, [&] { return router()->location() == u"/login"; });
    }

    // The stored session's key damaged by `damage`; `damaged` reads what is left of it.
    void expectDamagedKeyToldAndKept(const std::function<void()> &damage, const std::function<QByteArray()> &damaged)
    {
        ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
        damage();
        const QByteArray before = damaged();
        restartPreferences();

        auto *window = start(QStringLiteral("/splash"));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(tervane::testing::processEventsUntil(
            [&] { return !visibleExactly(window, QStringLiteral("keyringMessage")).isEmpty(); }));
        settle(window);
        EXPECT_EQ(router()->location(), QStringLiteral("/splash"));
        const auto texts = visibleExactly(window, QStringLiteral("keyringMessageText"));
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(
            texts.first()->property("text").toString().startsWith(QStringLiteral("The key to the saved sign-in")))
            << texts.first()->property("text").toString().toStdString();
        EXPECT_EQ(visibleExactly(window, QStringLiteral("keyringRetryButton")).size(), 1);
        ASSERT_EQ(visibleExactly(window, QStringLiteral("keyringStartAfreshButton")).size(), 1);
        EXPECT_EQ(data::AppPreferences::openWithSecretService(preferencesFolder, secrets)->sessionState(),
                  QStringLiteral("authenticated"));
        EXPECT_TRUE(preferences->holdsSecrets()) << "nothing is erased while the key is damaged";
        EXPECT_TRUE(preferences->lostSecretKeys().isEmpty());

        QMetaObject::invokeMethod(visibleExactly(window, QStringLiteral("keyringStartAfreshButton")).first(), "tapped");
        ASSERT_TRUE(untilSessionEnded());
        EXPECT_EQ(damaged(), before) << "the damaged key is never overwritten";
        const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
        EXPECT_TRUE(runTask(locator().get<app::AuthService>()->requestLogin(
            email, QString::fromLatin1(FakeApiState::samplePassword), {})));
        EXPECT_EQ(damaged(), before);
        restartPreferences();
        EXPECT_FALSE(runTask(preferences->accessToken()).isEmpty()) << "signed in again with a new key";
        settle(window);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }

    QTemporaryDir directory;
    // The preferences folder inside the user's home (which a test may rename).
    QString preferencesFolder = directory.filePath(QStringLiteral("alice/.config/Tervane/tervane"));
    std::shared_ptr<tervane::testing::ScriptedSecretService> secrets =
        std::make_shared<tervane::testing::ScriptedSecretService>();
    std::shared_ptr<data::AppPreferences> preferences;
};

} // namespace

TEST_F(StartupTest, TheInitializerFillsTheContainerInOrder)
{
    startProgram();

    // The preferences opened at start-up are the container's.
    EXPECT_EQ(locator().get<data::AppPreferences>(), preferences);
    EXPECT_FALSE(locator().get<domain::VerifyDevPasswordUseCase>()->execute(QString()))
        << "an empty password never unlocks the developer mode";
    // Building the directory service started the countries and the Russian texts.
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return !locator().get<app::DirectoryService>()->countriesList().isEmpty(); }));
    EXPECT_FALSE(api.requestsTo(QStringLiteral("/landing/countries")).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The self-test of the program's views: every route's screen loads in its shells with the
// program's own stores, without a QML warning; no route is left on the placeholder page.
TEST_F(StartupTest, EveryRouteLoadsWithoutAWarning)
{
    const qsizetype logBefore = shared::Log::logger().history().size();
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    // The web API holds the server check, so the splash flow waits there and nothing navigates
    // on its own while the test walks the routes.
    api.addFault(tervane::testing::FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/health-check")));
    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Tervane"));
    const QStringList paths = allPaths(router()->routes());
    ASSERT_GT(paths.size(), 40);
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        router()->go(path);
        settle(window);
        ASSERT_EQ(router()->location(), path);
        EXPECT_TRUE(visibleNamed(window, QStringLiteral("routeErrorPage")).isEmpty());
        EXPECT_NE(router()->entries().constLast().page, app::pages::placeholder) << "every route has its screen";
        EXPECT_TRUE(visibleNamed(window, QStringLiteral("placeholderPage")).isEmpty());
    }
    router()->go(QStringLiteral("/nowhere"));
    settle(window);
    EXPECT_FALSE(visibleNamed(window, QStringLiteral("routeErrorPage")).isEmpty());
    // Building every shell logs no error (a nested shell waits for the one around it).
    const auto history = shared::Log::logger().history();
    for (qsizetype i = std::min(logBefore, history.size()); i < history.size(); ++i)
        EXPECT_NE(history.at(i).level, shared::LogLevel::error) << history.at(i).text.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // The held check answers; the splash flow that asked has gone with its shell.
    api.clearFaults();
    api.releaseHeld();
}

// A route page has its stores as soon as it is built, also the first page of a shell built in
// the same turn: views never wait for them.
TEST_F(StartupTest, RoutePagesHaveTheirStoresAsTheyAreBuilt)
{
    auto *window = startOnHeldSplash();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char *path;
        const char *page;
        const char *store;
    };
    // Each location changes shells, except "/information" and "/account/change_password".
    const Case cases[] = {
        {"/login", "authFlow", "store"},
        {"/information", "documentsPage", "directory"},
        {"/privacy_policy", "termsRoutePage", "store"},
        {"/notificationPermission", "notificationPermissionRoutePage", "store"},
        {"/splash", "splashRoutePage", "navigation"},
        {"/account", "accountRoutePage", "store"},
        {"/account/change_password", "changePasswordRoutePage", "store"},
        {"/login", "authFlow", "navigation"},
        {"/language", "languageRoutePage", "localeStore"},
    };
    // On the desktop the main shell's routed content comes in the frame after the shell's own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        router()->go(QString::fromLatin1(c.path));
        QObject *page = nullptr;
        const auto findPage = [&] {
            for (auto *item : itemsBelow(window)) {
                if (item->objectName() == QLatin1String(c.page))
                    page = item;
            }
            return page != nullptr;
        };
        ASSERT_TRUE(tervane::testing::processEventsUntil(findPage)) << "the page was not built";
        EXPECT_NE(page->property(c.store).value<QObject *>(), nullptr);
        settle(window);
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    releaseSplash();
}

// Each sign-in route has its own page in the screen table, which holds the sign-in store as it is
// built and shows that route's form, and only it, in the one shared frame.
TEST_F(StartupTest, EachSignInRouteHasItsOwnPageAndForm)
{
    auto *window = startOnHeldSplash();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char *path;
        const char *page;
        const char *form;
    };
    // Between the forms of one shell, then back to the first.
    const Case cases[] = {
        {"/login", "loginRoutePage", "loginView"},
        {"/registration", "registrationRoutePage", "registrationView"},
        {"/recovery_password", "recoveryPasswordRoutePage", "recoveryPasswordView"},
        {"/enter_code", "enterCodeRoutePage", "enterCodeView"},
        {"/login", "loginRoutePage", "loginView"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        router()->go(QString::fromLatin1(c.path));
        settle(window);
        const QList<QQuickItem *> pages = visibleExactly(window, QString::fromLatin1(c.page));
        ASSERT_EQ(pages.size(), 1);
        EXPECT_NE(pages.first()->property("store").value<QObject *>(), nullptr);
        EXPECT_EQ(visibleExactly(window, QStringLiteral("authFlow")).size(), 1);
        for (const Case &other : cases) {
            EXPECT_EQ(visibleExactly(window, QString::fromLatin1(other.form)).size(),
                      qstrcmp(other.form, c.form) == 0 ? 1 : 0)
                << other.form;
        }
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    releaseSplash();
}

TEST_F(StartupTest, ASignedInSessionOpensTheMainFrame)
{
    if (!platformConfig.isDesktop())
        GTEST_SKIP() << "the side bar is the desktop frame";
    auto *window = start(QStringLiteral("/home_desktop"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(router()->location(), QStringLiteral("/home_desktop")) << "the session opens the main screens";

    QList<QQuickItem *> cells = visibleNamed(window, QStringLiteral("navEntry_"));
    std::sort(cells.begin(), cells.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    QStringList entries;
    for (auto *cell : cells)
        entries << cell->objectName().mid(9);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("homeBar"), QStringLiteral("subscriptionsBar"),
                                    QStringLiteral("ordersBar"), QStringLiteral("settingsDesktop"),
                                    QStringLiteral("personalSettings"), QStringLiteral("chatBar")}));
    shoot(window, QStringLiteral("0-homeBar"));

    int shot = 1;
    for (auto *cell : cells) {
        const QString entry = cell->objectName().mid(9);
        SCOPED_TRACE(entry.toStdString());
        QTest::mouseClick(window, Qt::LeftButton, {},
                          cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        settle(window);
        EXPECT_FALSE(visibleNamed(window, QStringLiteral("secondaryPanel")).isEmpty());
        EXPECT_FALSE(visibleNamed(window, QStringLiteral("desktopContent")).isEmpty());
        shoot(window, QStringLiteral("%1-%2").arg(shot++).arg(entry));
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(StartupTest, WithoutASessionEveryMainPathGoesToTheSplash)
{
    ASSERT_TRUE(runTask(preferences->saveSessionState(QStringLiteral("unauthorized"))));
    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    // The redirect runs as the navigation starts; the splash flow may move on afterwards.
    router()->go(QStringLiteral("/home_desktop"));
    EXPECT_EQ(router()->location(), QStringLiteral("/splash"));
    router()->go(QStringLiteral("/login"));
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));
    settle(window);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The splash, the sign-in forms and the phone's connect tab show the logo; each makes its own logo
// store from the root view's factory, so five quick taps open the developer dialog on every one.
TEST_F(StartupTest, FiveQuickTapsOnEveryLogoOpenTheDeveloperDialog)
{
    auto *window = startOnHeldSplash();
    ASSERT_NE(window, nullptr);
    QStringList paths{QStringLiteral("/splash"), QStringLiteral("/login")};
    // The desktop connect tab has no logo.
    if (!platformConfig.isDesktop())
        paths << QStringLiteral("/home");
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        router()->go(path);
        settle(window);
        QQuickItem *logo = readyLogo(window);
        ASSERT_NE(logo, nullptr);
        tapLogo(logo, 4);
        settle(window);
        EXPECT_TRUE(visibleExactly(window, QStringLiteral("debugSettingsDialog")).isEmpty());
        tapLogo(logo, 1);
        settle(window);
        ASSERT_EQ(visibleExactly(window, QStringLiteral("debugSettingsDialog")).size(), 1);
        ASSERT_EQ(visibleExactly(window, QStringLiteral("debugDialogTitle")).size(), 1);
        EXPECT_EQ(visibleExactly(window, QStringLiteral("debugDialogTitle")).first()->property("text").toString(),
                  QStringLiteral("Developer access"));

        const QList<QQuickItem *> cancel = visibleExactly(window, QStringLiteral("debugCancelButton"));
        ASSERT_EQ(cancel.size(), 1);
        clickCentre(window, cancel.first());
        settle(window);
        EXPECT_TRUE(visibleExactly(window, QStringLiteral("debugSettingsDialog")).isEmpty());
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    releaseSplash();
}

// The strip below the connect button finds the root developer store through the shells' scopes.
TEST_F(StartupTest, TheCoreLogFlagShowsTheDeveloperStripOnTheConnectTab)
{
    const QString home = platformConfig.isDesktop() ? QStringLiteral("/home_desktop") : QStringLiteral("/home");
    auto *window = start(home);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(router()->location(), home);
    EXPECT_EQ(visibleExactly(window, QStringLiteral("connectButton")).size(), 1);
    EXPECT_TRUE(visibleExactly(window, QStringLiteral("debugLogButton")).isEmpty());

    locator().get<app::DebugService>()->updateSingBoxLogsEnabled(true);
    settle(window);
    EXPECT_EQ(visibleExactly(window, QStringLiteral("debugLogButton")).size(), 1);
    EXPECT_EQ(visibleExactly(window, QStringLiteral("debugMockButton")).size(), 1);

    locator().get<app::DebugService>()->updateSingBoxLogsEnabled(false);
    settle(window);
    EXPECT_TRUE(visibleExactly(window, QStringLiteral("debugLogButton")).isEmpty());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The splash moves on by itself; a developer dialog opened from its logo goes with it rather than
// stay behind without its store.
TEST_F(StartupTest, ASplashThatMovesOnTakesItsDeveloperDialogAlong)
{
    auto *window = startOnHeldSplash();
    ASSERT_NE(window, nullptr);
    QQuickItem *logo = readyLogo(window);
    ASSERT_NE(logo, nullptr);
    tapLogo(logo, 5);
    settle(window);
    ASSERT_EQ(visibleExactly(window, QStringLiteral("debugSettingsDialog")).size(), 1);

    router()->go(QStringLiteral("/login"));
    settle(window);
    EXPECT_TRUE(visibleExactly(window, QStringLiteral("debugSettingsDialog")).isEmpty());
    EXPECT_EQ(navigation().overlays()->count(), 0);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    releaseSplash();
}

// A silent re-login that fails ends the session: the user's own sign-out runs, so the stored
// tokens and password go, the session is unauthorized and the sign-in page opens, under the
// "Session expired" message.
TEST_F(StartupTest, AFailedReloginEndsTheSession)
{
    const QString home = platformConfig.isDesktop() ? QStringLiteral("/home_desktop") : QStringLiteral("/home");
    auto *window = start(home);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(router()->location(), home);
    // The password was changed elsewhere and the access token has run out.
    api.state().findAccount(QString::fromLatin1(FakeApiState::sampleEmail))->password = QStringLiteral("changed");
    api.state().expireAccessTokens();

    EXPECT_FALSE(runTask(locator().get<app::SettingsService>()->createAccessIP(QStringLiteral("203.0.113.7"))));
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return router()->location() == u"/login"; }));
    settle(window);

    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_TRUE(runTask(preferences->accessToken()).isEmpty());
    EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty());
    EXPECT_TRUE(errors.contains(QStringLiteral("Session expired. Please log in again")))
        << errors.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// A wiring slip is found at start-up, by name: the sequence stops before the window and the
// failure names the registration that is missing.
TEST_F(StartupTest, AMissingRegistrationFailsStartUpNamingIt)
{
    struct Slip {
        const char *missing;
        std::function<void(shared::ServiceLocator &)> remove;
    };
    const QList<Slip> slips{
        {"tervane::domain::FetchFAQUseCase", [](auto &l) { l.template unregister<domain::FetchFAQUseCase>(); }},
        {"tervane::domain::SettingsRepository", [](auto &l) { l.template unregister<domain::SettingsRepository>(); }},
        {"tervane::app::TicketsService", [](auto &l) { l.template unregister<app::TicketsService>(); }},
    };
    for (const Slip &slip : slips) {
        SCOPED_TRACE(slip.missing);
        // The next start of the program, over the same seams, with the registration taken away
        // once the container is filled.
        containerFilled = slip.remove;
        restartProgram();
        openPreferencesOverScriptedKeyring();
        QStringList failures;
        bool rootViewShown = false;
        program->run([&] { rootViewShown = true; },
                     [&](std::exception_ptr error) { failures << shared::ErrorScope::describe(error); });
        ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return !failures.isEmpty(); }));
        EXPECT_FALSE(rootViewShown);
        EXPECT_TRUE(failures.first().contains(QString::fromLatin1(slip.missing))) << failures.first().toStdString();
    }
    shared::ErrorScope::setHandler({});
}

// A locked keyring at start whose unlock prompt the user dismisses: the program asks once, stays
// on the splash with the message and its retry, and the session stays signed in on disk. Unlocked
// and retried, the flow goes on to the main screens.
TEST_F(StartupTest, ALockedKeyringKeepsTheSessionAndGoesOnWhenRetried)
{
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    secrets->locked = true;
    restartPreferences();

    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return !visibleExactly(window, QStringLiteral("keyringMessage")).isEmpty(); }));
    settle(window);
    EXPECT_EQ(router()->location(), QStringLiteral("/splash"));
    EXPECT_EQ(secrets->prompts, 1);
    const auto texts = visibleExactly(window, QStringLiteral("keyringMessageText"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first()->property("text").toString().startsWith(QStringLiteral("The keyring is locked")));
    EXPECT_EQ(visibleExactly(window, QStringLiteral("keyringStartAfreshButton")).size(), 1);
    EXPECT_EQ(data::AppPreferences::openWithSecretService(preferencesFolder, secrets)->sessionState(),
              QStringLiteral("authenticated"));
    EXPECT_TRUE(api.requestsTo(QStringLiteral("/auth/token")).isEmpty());

    secrets->promptAnswer = data::SecretService::Answer::present;
    // Through the button's signal: on phones the page may still be sliding in.
    QMetaObject::invokeMethod(visibleExactly(window, QStringLiteral("keyringRetryButton")).first(), "tapped");
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return router()->location() == u"/home"; }));
    EXPECT_EQ(secrets->prompts, 2);
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::authenticated);
    settle(window);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The keyring answers and the key is gone from it: the secrets it kept are removed, the session
// ends as at sign-out (the sign-in page), and signing in again stores new tokens with a new key.
TEST_F(StartupTest, AKeyGoneForCertainEndsTheSessionAndSignInWorksAgain)
{
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    secrets->items.clear();
    restartPreferences();

    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(untilSessionEnded());
    settle(window);
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_FALSE(preferences->holdsSecrets());
    EXPECT_EQ(preferences->emailUser(), QString::fromLatin1(FakeApiState::sampleEmail));

    const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
    EXPECT_TRUE(runTask(locator().get<app::AuthService>()->requestLogin(
        email, QString::fromLatin1(FakeApiState::samplePassword), {})));
    EXPECT_FALSE(runTask(preferences->accessToken()).isEmpty());
    EXPECT_TRUE(secrets->onlyItem()) << "the new key is kept in the keyring";
    restartPreferences();
    EXPECT_FALSE(runTask(preferences->accessToken()).isEmpty());
    EXPECT_EQ(runTask(preferences->passwordUser()), QString::fromLatin1(FakeApiState::samplePassword));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The home folder renamed between two starts (a new user name, a moved home): the key is found
// by its id, the session goes on signed in and nothing is erased.
TEST_F(StartupTest, ARenamedHomeKeepsTheSession)
{
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    ASSERT_TRUE(
        QDir().rename(directory.filePath(QStringLiteral("alice")), directory.filePath(QStringLiteral("alice2"))));
    preferencesFolder = directory.filePath(QStringLiteral("alice2/.config/Tervane/tervane"));
    restartPreferences();

    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return router()->location() == u"/home"; }));
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::authenticated);
    EXPECT_FALSE(preferences->secretsLostThisRun());
    EXPECT_TRUE(preferences->lostSecretKeys().isEmpty());
    EXPECT_EQ(runTask(preferences->passwordUser()), QString::fromLatin1(FakeApiState::samplePassword));
    EXPECT_EQ(secrets->items.size(), 1) << "no second key";
    EXPECT_TRUE(visibleExactly(window, QStringLiteral("keyringMessage")).isEmpty());
    settle(window);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// A key that is there but is no key (in the keyring, or in the key file): the splash says so in
// both languages with Retry and the start afresh, nothing is erased meanwhile, and starting
// afresh signs out and makes a new key beside the damaged one, which stays byte for byte.
TEST_F(StartupTest, ADamagedKeyringItemIsToldAndStartingAfreshLeavesItAsItIs)
{
    const QString item = secrets->items.firstKey();
    expectDamagedKeyToldAndKept([&] { secrets->items[item] = QByteArrayLiteral("hunter2"); },
                                [&] { return secrets->items.value(item); });
}

TEST_F(StartupTest, AGarbageKeyFileIsToldAndStartingAfreshLeavesItAsItIs)
{
    const QString keyFile = QDir(preferencesFolder).filePath(QStringLiteral("preferences.key"));
    expectDamagedKeyToldAndKept(
        [&] {
            // A key that went to the file because no keyring answered, the file since garbled.
            secrets->items.clear();
            QFile file(keyFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("\x01\x02 garbage");
            data::KeyValueStore stored(QDir(preferencesFolder).filePath(QStringLiteral("preferences.json")));
            ASSERT_TRUE(stored.setString(QStringLiteral("randomKeyPlace"), QStringLiteral("keyFile")));
        },
        [&] {
            QFile file(keyFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
        });
}

// Starting afresh while the keyring is locked, then adding an own proxy: its password makes the
// new key, and the start-up sweep that was waiting for the key runs then. The proxy just saved
// stays, with its password.
TEST_F(StartupTest, AnOwnProxyAddedAfterStartingAfreshStaysWithItsPassword)
{
    // The local database is in the world's home, a home of this test's own.
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    secrets->locked = true;
    restartPreferences();

    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return !visibleExactly(window, QStringLiteral("keyringStartAfreshButton")).isEmpty(); }));
    QMetaObject::invokeMethod(visibleExactly(window, QStringLiteral("keyringStartAfreshButton")).first(), "tapped");
    ASSERT_TRUE(untilSessionEnded());

    const auto repository = locator().get<domain::LocalProxyRepository>();
    const auto proxy = tervane::testing::newOwnProxy({.name = QStringLiteral("Home router"),
                                                      .host = QStringLiteral("192.0.2.44"),
                                                      .port = 1080,
                                                      .username = QStringLiteral("router-user")},
                                                     QStringLiteral("2026-01-01T12:00:00.000Z"));
    const auto created = runTask(repository->create(proxy, QStringLiteral("router-pw")));
    QCoreApplication::processEvents();

    const auto listed = runTask(repository->fetchAll());
    EXPECT_EQ(listed.size(), 1);
    EXPECT_TRUE(std::any_of(listed.cbegin(), listed.cend(),
                            [&](const domain::LocalProxyModel &each) { return each.localId == created.localId; }));
    EXPECT_EQ(runTask(repository->fetchPassword(created.secretId)), QStringLiteral("router-pw"));
}

// While the keyring's unlock prompt is up the window goes on drawing, and the flow goes on once
// the user unlocks it.
TEST_F(StartupTest, TheWindowKeepsDrawingWhileTheKeyringPromptIsUp)
{
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    secrets->locked = true;
    secrets->holdPrompts = true;
    restartPreferences();

    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return secrets->promptIsOpen(); }));
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    for (int frame = 0; frame < 3; ++frame) {
        const int before = frames;
        window->update();
        EXPECT_TRUE(tervane::testing::processEventsUntil([&] { return frames > before; }));
    }
    EXPECT_TRUE(secrets->promptIsOpen());
    EXPECT_EQ(router()->location(), QStringLiteral("/splash"));

    secrets->promptAnswer = data::SecretService::Answer::present;
    secrets->releasePrompt();
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return router()->location() == u"/home"; }));
    EXPECT_EQ(secrets->prompts, 1);
}

namespace {

// Presses a control with the keyboard, as a person would after tabbing to it: on phones the page
// may still be sliding in, and a moving stack view takes no clicks.
void pressWithSpace(QQuickWindow *window, QQuickItem *control)
{
    control->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Space);
}

// Types into a text field (DefaultTextField) with the keyboard.
void typeInto(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    auto *input = field->property("inputItem").value<QQuickItem *>();
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus(Qt::TabFocusReason);
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

} // namespace

// A guest opens Support from the side bar: tickets need an account, so the panel says so in the
// guest's language and offers "Log in", and no ticket request goes out (the server would refuse
// it). "Log in" opens the sign-in form.
TEST_F(StartupTest, AGuestsSupportSaysTicketsNeedAnAccountAndOffersLogIn)
{
    if (!platformConfig.isDesktop())
        GTEST_SKIP() << "on phones Support is the chat vendor's own window";
    ASSERT_TRUE(runTask(preferences->saveSessionState(QStringLiteral("guest"))));
    ASSERT_TRUE(runTask(preferences->saveLocalization(QStringLiteral("ru"))));
    auto *window = start(QStringLiteral("/home_desktop"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::guest);

    const auto support = visibleExactly(window, QStringLiteral("navEntry_chatBar"));
    ASSERT_EQ(support.size(), 1);
    clickCentre(window, support.first());
    settle(window);
    ASSERT_EQ(router()->location(), QStringLiteral("/jivo_chat"));

    const auto texts = visibleExactly(window, QStringLiteral("guestSupportText"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first()->property("text").toString(),
              QStringLiteral("Обращения в поддержку доступны только с аккаунтом. Войдите, чтобы написать нам."));
    EXPECT_TRUE(visibleExactly(window, QStringLiteral("ticketsLoadError")).isEmpty());
    EXPECT_TRUE(visibleExactly(window, QStringLiteral("desktopTicketWorkspace")).isEmpty()) << "no ticket form to send";
    EXPECT_TRUE(api.requestsTo(QStringLiteral("/tickets")).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const auto logIn = visibleExactly(window, QStringLiteral("guestSupportLogIn"));
    ASSERT_EQ(logIn.size(), 1);
    EXPECT_EQ(logIn.first()->property("text").toString(), QStringLiteral("Войти"));
    clickCentre(window, logIn.first());
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return router()->location() == u"/login"; }));
    settle(window);
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::guest)
        << "only the sign-in form opens";
    EXPECT_TRUE(api.requestsTo(QStringLiteral("/tickets")).isEmpty());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The server refuses a new password: the person reads the server's reason and finds what they
// typed still in the fields, to correct it. With the refusal gone the same "Apply" changes it
// and empties the fields.
TEST_F(StartupTest, ARefusedPasswordChangeShowsTheServersReasonAndKeepsWhatWasTyped)
{
    auto *window = start(QStringLiteral("/account/change_password"));
    ASSERT_NE(window, nullptr);
    const auto newField = visibleExactly(window, QStringLiteral("newPasswordField"));
    const auto repeatField = visibleExactly(window, QStringLiteral("repeatPasswordField"));
    const auto apply = visibleExactly(window, QStringLiteral("applyPasswordButton"));
    ASSERT_EQ(newField.size(), 1);
    ASSERT_EQ(repeatField.size(), 1);
    ASSERT_EQ(apply.size(), 1);
    api.addFault(tervane::testing::FakeFault::status(422, {{"password", shared::Json::array({"This password is too common."})}})
                     .on(QStringLiteral("POST"), QStringLiteral("/set-password"))
                     .count(1));

    typeInto(window, newField.first(), QStringLiteral("Secret123"));
    typeInto(window, repeatField.first(), QStringLiteral("Secret123"));
    pressWithSpace(window, apply.first());
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{QStringLiteral("This password is too common.")});
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return !apply.first()->property("isLoading").toBool(); }));
    EXPECT_EQ(newField.first()->property("currentText").toString(), QStringLiteral("Secret123"));
    EXPECT_EQ(repeatField.first()->property("currentText").toString(), QStringLiteral("Secret123"));
    EXPECT_EQ(api.state().findAccount(QString::fromLatin1(FakeApiState::sampleEmail))->password,
              QString::fromLatin1(FakeApiState::samplePassword));

    // The server takes it now: the success comes two seconds after the answer, and the fields empty.
    errors.clear();
    pressWithSpace(window, apply.first());
    ASSERT_TRUE(tervane::testing::drive(
        *clock, [&] { return newField.first()->property("currentText").toString().isEmpty(); }));
    EXPECT_EQ(repeatField.first()->property("currentText").toString(), QString());
    EXPECT_EQ(api.state().findAccount(QString::fromLatin1(FakeApiState::sampleEmail))->password,
              QStringLiteral("Secret123"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// A signed-in start whose server check fails stays on the splash with Retry; pressed while the
// server is still away it asks again and stays; once the server is back, Retry goes on as a start
// would, to the main screens with fresh tokens.
TEST_F(StartupTest, AFailedServerCheckAtStartOffersRetryThatGoesOnOnceTheServerAnswers)
{
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    api.addFault(tervane::testing::FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/health-check")));
    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return !visibleExactly(window, QStringLiteral("serverCheckRetryButton")).isEmpty(); }));
    settle(window);
    EXPECT_EQ(router()->location(), QStringLiteral("/splash"));
    const auto texts = visibleExactly(window, QStringLiteral("serverCheckMessageText"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first()->property("text").toString(),
              QStringLiteral("The server is not available now. Check the internet connection and press Retry."));
    QQuickItem *retry = visibleExactly(window, QStringLiteral("serverCheckRetryButton")).first();
    EXPECT_EQ(retry->property("text").toString(), QStringLiteral("Retry"));
    const qsizetype checks = api.requestsTo(QStringLiteral("/health-check")).size();
    ASSERT_GE(checks, 1);

    pressWithSpace(window, retry);
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return api.requestsTo(QStringLiteral("/health-check")).size() == 2 * checks
                     && !retry->property("isLoading").toBool(); }));
    settle(window);
    EXPECT_EQ(router()->location(), QStringLiteral("/splash"));
    EXPECT_TRUE(retry->isVisible()) << "still away: Retry stays on offer";
    EXPECT_TRUE(api.requestsTo(QStringLiteral("/auth/token")).isEmpty());

    api.clearFaults();
    pressWithSpace(window, retry);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return router()->location() == u"/home"
                                                              || router()->location() == u"/home_desktop"; }));
    EXPECT_EQ(api.requestsTo(QStringLiteral("/auth/token")).size(), 1);
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::authenticated);
    settle(window);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// A signed-in start's token refresh: only a 4xx answer refuses it. No answer (a 5xx, a dropped
// connection, a time-out) keeps the session with its tokens and password, and the splash says so
// and offers Retry, which goes on to the main screens. A refusal ends the session through the one
// session end: the tokens and the password are erased and the sign-in page opens.
struct StartupRefreshCase {
    const char *name;
    tervane::testing::FakeFault fault;
    bool timesOut;
    bool refused;
};

void PrintTo(const StartupRefreshCase &value, std::ostream *out)
{
    *out << value.name;
}

class StartupRefreshTest : public StartupTest, public ::testing::WithParamInterface<StartupRefreshCase> {};

TEST_P(StartupRefreshTest, EndsTheSessionOnlyWhenRefused)
{
    const StartupRefreshCase &c = GetParam();
    const QString password = QString::fromLatin1(FakeApiState::samplePassword);
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
    // On every refresh: the network stack may send a dropped request again.
    api.addFault(tervane::testing::FakeFault(c.fault).on(QStringLiteral("POST"), QStringLiteral("/auth/token")));
    const QString token = runTask(preferences->accessToken());
    auto *window = start(QStringLiteral("/splash"));
    ASSERT_NE(window, nullptr);
    if (c.timesOut) {
        ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return api.heldCount() == 1; }));
        clock->advance(data::AuthAppServerApiClient::timeout);
    }
    if (c.refused) {
        ASSERT_TRUE(untilSessionEnded());
        EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::unauthorized);
        EXPECT_EQ(preferences->sessionState(), QStringLiteral("unauthorized"));
        EXPECT_TRUE(runTask(preferences->accessToken()).isEmpty());
        EXPECT_TRUE(runTask(preferences->refreshToken()).isEmpty());
        EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty());
        settle(window);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(tervane::testing::processEventsUntil(
        [&] { return !visibleExactly(window, QStringLiteral("serverCheckRetryButton")).isEmpty(); }));
    settle(window);
    EXPECT_EQ(router()->location(), QStringLiteral("/splash"));
    const auto texts = visibleExactly(window, QStringLiteral("serverCheckMessageText"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first()->property("text").toString().startsWith(
        QStringLiteral("The sign-in could not be renewed: the server is not available now. You are still signed in.")))
        << texts.first()->property("text").toString().toStdString();
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::authenticated);
    EXPECT_EQ(preferences->sessionState(), QStringLiteral("authenticated"));
    EXPECT_EQ(runTask(preferences->accessToken()), token);
    EXPECT_EQ(runTask(preferences->passwordUser()), password);

    // A held refresh stays unanswered: answered now, it would rotate the refresh token.
    api.clearFaults();
    pressWithSpace(window, visibleExactly(window, QStringLiteral("serverCheckRetryButton")).first());
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] {
        return router()->location() == u"/home" || router()->location() == u"/home_desktop";
    }));
    EXPECT_EQ(locator().get<app::SessionService>()->sessionState(), domain::SessionState::authenticated);
    EXPECT_NE(runTask(preferences->accessToken()), token) << "renewed by the retry";
    settle(window);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    UnknownIsNotNo, StartupRefreshTest,
    ::testing::Values(
        StartupRefreshCase{"Unavailable", tervane::testing::FakeFault::status(503, {{"detail", "Maintenance"}}), false,
                           false},
        StartupRefreshCase{"DroppedConnection", tervane::testing::FakeFault::dropConnection(), false, false},
        StartupRefreshCase{"TimedOut", tervane::testing::FakeFault::held(), true, false},
        StartupRefreshCase{"Unauthorized", tervane::testing::FakeFault::status(401), false, true},
        StartupRefreshCase{"BadRequestWithoutBody", tervane::testing::FakeFault::status(400, nullptr), false, true}),
    [](const auto &info) { return std::string(info.param.name); });
