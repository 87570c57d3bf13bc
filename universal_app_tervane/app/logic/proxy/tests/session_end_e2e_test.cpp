// End to end over the program's own container, the fake web API and the test daemon: the VPN
// belongs to the session. Signing out while connected stops the VPN before the device forgets the
// session, the next account starts disconnected, and a start without a session stops a VPN left
// running.
#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/tests/program_world_test.h"
#include "app/logic/directory/directory_service.h"
#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "app/logic/main/main_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/navigation_service.h"
#include "di/app_initializer.h"
#include "app/network/network_request_handler.h"
#include "di/request_handler_wiring.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "resources/app_platform_config.h"
#include "router/app_routes.h"
#include "router/router.h"
#include "shared/constants/env_constants.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/singbox_client.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using namespace tervane::app;
using shared::StateProxy;
using tervane::testing::FakeApiState;
using tervane::testing::runTask;

namespace {

const QString secondEmail = QStringLiteral("second@tervane.test");
const QString secondPassword = QStringLiteral("Second-pass-7");

class SessionEndE2eTest : public tervane::testing::ProgramWorldTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld([](tervane::testing::FakeWebApi &server) {
            server.state().accounts.append(tervane::testing::FakeAccount{secondEmail, secondPassword, true});
        }));
        RouteContext context;
        router = std::make_unique<Router>(appRoutes(context), Router::Options());
        navigation.setRouter(router.get());
        runTask(AppInitializer(locator, navigation, *clock).init());
    }

    void TearDown() override
    {
        dropStore();
        closeWorld();
    }

    void signIn(const QString &email, const QString &password)
    {
        ASSERT_TRUE(finish(locator.get<AuthService>()->requestLogin(email, password, {})))
            << errors.join(u'\n').toStdString();
        finish(locator.get<SessionService>()->setAuthenticated());
        finish(locator.get<ProxyService>()->init(false));
        ASSERT_FALSE(locator.get<ProxyService>()->proxyList().isEmpty());
    }

    // The connect tab's store as the main shell makes it: its own core, and the session's VPN
    // stops through it while it lives.
    void makeStore()
    {
        ProxyStore::Dependencies dependencies;
        dependencies.proxyService = locator.get<ProxyService>().get();
        dependencies.session = locator.get<SessionService>().get();
        dependencies.localization = locator.get<shared::LocalizationService>().get();
        dependencies.settings = locator.get<SettingsService>().get();
        dependencies.engine = std::make_shared<ProxyVpnEngine>(
            ProxyVpnCore::create({.client = std::make_shared<SingboxCoreClient>(platform), .clock = clock}),
            locator.get<VpnTrafficService>().get());
        dependencies.clock = clock;
        store = std::make_unique<ProxyStore>(std::move(dependencies));
        locator.get<SessionVpn>()->attach(store.get());
    }

    // As the main shell drops it: the VPN keeps running.
    void dropStore()
    {
        if (!store)
            return;
        if (const auto vpn = locator.tryGet<SessionVpn>())
            vpn->detach(store.get());
        store->disposeControllers();
        store.reset();
        tervane::testing::waitForAnswers(*clock);
    }

    // Lets every check the store starts (the adoption's connected check among them) run out.
    void runFor(std::chrono::milliseconds duration)
    {
        const auto until = clock->monotonicNow() + duration;
        const auto sentinel = clock->startTimer(duration, [] {});
        ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return clock->monotonicNow() >= until; }));
    }

    void connect()
    {
        ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
        finish(store->onTapMainButtonAsync());
        ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    }

    [[nodiscard]] QByteArray preferencesFile() const
    {
        QFile file(QDir(data::AppPreferences::defaultDirectory()).filePath(QStringLiteral("preferences.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    [[nodiscard]] bool daemonRuns()
    {
        return finish(
            ProxyVpnCore::create({.client = std::make_shared<SingboxCoreClient>(platform), .clock = clock})->isConnected());
    }

    std::unique_ptr<Router> router;
};

} // namespace

TEST_F(SessionEndE2eTest, SigningOutWhileConnectedStopsTheVpnBeforeTheSessionIsForgotten)
{
    signIn(QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword));
    makeStore();
    connect();
    ASSERT_TRUE(preferencesFile().contains("TervaneAccessToken"));

    // The daemon takes a while to stop, so the order can be seen from outside.
    daemon.setKnobs({{"stopDelayMs", 300}});
    const auto ended = tervane::testing::start(locator.get<SessionEnd>()->endSession());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return !daemon.calls(QStringLiteral("StopService")).empty(); }));
    {
        const QByteArray stored = preferencesFile();
        EXPECT_TRUE(stored.contains("TervaneAccessToken")) << "the session is kept until the VPN has stopped";
        EXPECT_TRUE(stored.contains("TervanePasswordUser"));
        EXPECT_TRUE(locator.get<SessionService>()->isAuthenticated());
    }
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return ended->done; }));
    ended->rethrow();
    EXPECT_TRUE(*ended->value) << errors.join(u'\n').toStdString();
    EXPECT_NE(store->stateProxy(), StateProxy::on);
    const QByteArray stored = preferencesFile();
    for (const char *secret : {"TervaneAccessToken", "TervaneRefreshToken", "TervanePasswordUser"})
        EXPECT_FALSE(stored.contains(secret)) << secret;
    EXPECT_EQ(locator.get<SessionService>()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_EQ(router->location(), QStringLiteral("/login"));
    EXPECT_FALSE(daemonRuns()) << "no VPN runs on the old account's configuration";

    // The next account's connect tab does not show the old connection.
    dropStore();
    daemon.setKnobs(nlohmann::json::object());
    signIn(secondEmail, secondPassword);
    makeStore();
    runFor(3s);
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(daemon.calls(QStringLiteral("StartService")).size(), 1U) << "nothing connected on its own";
}

TEST_F(SessionEndE2eTest, AStartWithoutASessionStopsAVpnLeftRunning)
{
    // A connection left running by an earlier run whose session is gone.
    signIn(QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword));
    makeStore();
    connect();
    dropStore();
    ASSERT_TRUE(daemonRuns()) << "dropping the store leaves the VPN running";
    finish(locator.get<SessionService>()->setUnauthorized());
    finish(locator.get<AuthService>()->acceptTerms());

    // The splash flow of the next start, as the splash shell wires it.
    SplashStore::Services services;
    services.auth = locator.get<AuthService>().get();
    services.notifications = locator.get<NotificationService>();
    services.versionCheck = locator.get<VersionCheckService>();
    services.serverHealth = locator.get<ServerHealthService>();
    services.session = locator.get<SessionService>().get();
    services.mainService = [this] { return locator.get<MainService>(); };
    services.stopVpn = [vpn = locator.get<SessionVpn>()] { return vpn->stop(); };
    SplashStore splash(std::move(services), navigation);
    finish(splash.checkPrivacyPolicy(domain::SessionState::unauthorized));
    EXPECT_EQ(router->location(), QStringLiteral("/login"));

    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return !daemon.calls(QStringLiteral("StopService")).empty(); }));
    EXPECT_FALSE(daemonRuns());
}

TEST_F(SessionEndE2eTest, AGuestSessionAdoptsItsRunningVpn)
{
    // A guest's VPN runs through the user's own proxies and is theirs to keep: only the check
    // that a session exists keeps it.
    signIn(QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword));
    makeStore();
    connect();
    dropStore();
    finish(locator.get<SessionService>()->enterGuestMode());
    finish(locator.get<AuthService>()->acceptTerms());
    SplashStore::Services services;
    services.auth = locator.get<AuthService>().get();
    services.notifications = locator.get<NotificationService>();
    services.session = locator.get<SessionService>().get();
    services.stopVpn = [vpn = locator.get<SessionVpn>()] { return vpn->stop(); };
    SplashStore splash(std::move(services), navigation);
    finish(splash.checkPrivacyPolicy(domain::SessionState::guest));
    runFor(3s);
    EXPECT_TRUE(daemon.calls(QStringLiteral("StopService")).empty());
    EXPECT_TRUE(daemonRuns());
}

TEST_F(SessionEndE2eTest, AGuestsRefusedRequestsAreNoExpiredSession)
{
    // The program's own reporting, with the snack bars and crash reports recorded.
    QStringList shown;
    QStringList crashReports;
    reporting = programRequestHandlerDependencies(locator, navigation, *clock);
    reporting.showErrorSnackBar = [&shown](const QString &text, int) { shown << text; };
    reporting.recordError = [&crashReports](const shared::RemoteException &, const QString &reason) {
        crashReports << reason;
    };

    // From the terms to the connect tab as a guest, then a change of language.
    finish(locator.get<AuthService>()->acceptTerms());
    finish(locator.get<SessionService>()->enterGuestMode());
    finish(locator.get<ProxyService>()->init(true));
    const auto directory = locator.get<DirectoryService>();
    finish(directory->fetchFAQ(QStringLiteral("en")));
    finish(directory->fetchFAQ(QStringLiteral("ru")));
    runFor(5s);

    EXPECT_EQ(shown, QStringList()) << "no \"Session expired\"";
    EXPECT_EQ(crashReports, QStringList());
    EXPECT_TRUE(locator.get<SessionService>()->isGuest()) << "a guest stays a guest";
    // The server answers the FAQ only inside a signed-in session: a guest sees what it serves them.
    EXPECT_TRUE(directory->faqList().isEmpty());
}
