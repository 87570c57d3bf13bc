// End to end over the program's own container, the fake web API and the test daemon: the VPN
// belongs to the session. Signing out while connected stops the VPN before the device forgets the
// session, the next account starts disconnected, and a start without a session stops a VPN left
// running.
#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/tests/program_session_test.h"
#include "di/store_factories.h"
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

class SessionEndE2eTest : public tervane::testing::ProgramSessionTest {
protected:
    void connect() { ProgramSessionTest::connect(*store); }

    [[nodiscard]] QByteArray preferencesFile() const
    {
        QFile file(QDir(data::AppPreferences::defaultDirectory()).filePath(QStringLiteral("preferences.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The splash store of the next start, as the splash shell makes it.
    [[nodiscard]] std::unique_ptr<SplashStore> makeSplash() { return std::unique_ptr<SplashStore>(makeSplashStore(shellWiring())); }
};

} // namespace

TEST_F(SessionEndE2eTest, SigningOutWhileConnectedStopsTheVpnBeforeTheSessionIsForgotten)
{
    signIn();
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
    signIn();
    makeStore();
    connect();
    dropStore();
    ASSERT_TRUE(daemonRuns()) << "dropping the store leaves the VPN running";
    finish(locator.get<SessionService>()->setUnauthorized());
    finish(locator.get<AuthService>()->acceptTerms());

    // The splash flow of the next start.
    const auto splash = makeSplash();
    finish(splash->checkPrivacyPolicy(domain::SessionState::unauthorized));
    EXPECT_EQ(router->location(), QStringLiteral("/login"));

    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return !daemon.calls(QStringLiteral("StopService")).empty(); }));
    EXPECT_FALSE(daemonRuns());
}

TEST_F(SessionEndE2eTest, AGuestSessionAdoptsItsRunningVpn)
{
    // A guest's VPN runs through the user's own proxies and is theirs to keep: only the check
    // that a session exists keeps it.
    signIn();
    makeStore();
    connect();
    dropStore();
    finish(locator.get<SessionService>()->enterGuestMode());
    finish(locator.get<AuthService>()->acceptTerms());
    const auto splash = makeSplash();
    finish(splash->checkPrivacyPolicy(domain::SessionState::guest));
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
