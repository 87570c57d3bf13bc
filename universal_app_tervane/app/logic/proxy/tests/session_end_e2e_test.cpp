// End to end over the program's own container, the fake web API and the test daemon: the VPN
// belongs to the session. Signing out while connected stops the VPN before the device forgets the
// session, the next account starts disconnected, and a start without a session stops a VPN left
// running.
#include "app/logic/auth/auth_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/network/network_request_handler.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "di/request_handler_wiring.h"
#include "di/store_factories.h"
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
#include "testing/program/program_test.h"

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

class SessionEndE2eTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openProgram(addSecondAccount)); }
    void connect() { ProgramTest::connect(*store); }

    [[nodiscard]] QByteArray preferencesFile() const
    {
        QFile file(QDir(data::AppPreferences::defaultDirectory()).filePath(QStringLiteral("preferences.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs until `done`. A state query the daemon holds ends only at the client's own limit, which
    // the fake clock brings once the program has waited a moment for nothing else. Bounded: false
    // when `done` never holds.
    bool driveThroughHeldQueries(const std::function<bool()> &done)
    {
        for (int round = 0; round < 200 && !done(); ++round) {
            if (!tervane::testing::drive(*clock, done, tervane::testing::Clocked::yes, 300ms)
                && clock->pendingCount() > 0)
                clock->advanceToNext();
        }
        return done();
    }

    // The snack bars shown from now on, in order.
    const QStringList &recordSnackBars()
    {
        // Snack bars show only once the window's root view is there.
        navigation().setRootViewAttached(true);
        QObject::connect(navigation().snackBars(), &SnackBarQueue::currentChanged, navigation().snackBars(), [this] {
            if (navigation().snackBars()->visible())
                shownSnackBars << navigation().snackBars()->text();
        });
        return shownSnackBars;
    }
    QStringList shownSnackBars;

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
    const auto ended = tervane::testing::start(locator().get<SessionEnd>()->endSession());
    ASSERT_TRUE(tervane::testing::driveWithin(*clock, sessionEndLimit, [&] {
        return !daemon.calls(QStringLiteral("StopService")).empty();
    })) << "no stop reached the daemon";
    {
        const QByteArray stored = preferencesFile();
        EXPECT_TRUE(stored.contains("TervaneAccessToken")) << "the session is kept until the VPN has stopped";
        EXPECT_TRUE(stored.contains("TervanePasswordUser"));
        EXPECT_TRUE(locator().get<SessionService>()->isAuthenticated());
    }
    ASSERT_TRUE(tervane::testing::driveWithin(*clock, sessionEndLimit, [&] { return ended->done; }))
        << "the session's end waits for the VPN's stop";
    ended->rethrow();
    EXPECT_TRUE(*ended->value) << errors.join(u'\n').toStdString();
    EXPECT_NE(store->stateProxy(), StateProxy::on);
    const QByteArray stored = preferencesFile();
    for (const char *secret : {"TervaneAccessToken", "TervaneRefreshToken", "TervanePasswordUser"})
        EXPECT_FALSE(stored.contains(secret)) << secret;
    EXPECT_EQ(locator().get<SessionService>()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));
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
    finish(locator().get<SessionService>()->setUnauthorized());
    finish(locator().get<AuthService>()->acceptTerms());

    // The splash flow of the next start.
    const auto splash = makeSplash();
    finish(splash->checkPrivacyPolicy(domain::SessionState::unauthorized));
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));

    ASSERT_TRUE(tervane::testing::driveWithin(*clock, sessionEndLimit, [&] {
        return !daemon.calls(QStringLiteral("StopService")).empty();
    })) << "no stop reached the daemon";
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
    finish(locator().get<SessionService>()->enterGuestMode());
    finish(locator().get<AuthService>()->acceptTerms());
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
    reporting = programRequestHandlerDependencies(locator(), navigation(), *clock);
    reporting.showErrorSnackBar = [&shown](const QString &text, int) { shown << text; };
    reporting.recordError = [&crashReports](const shared::RemoteException &, const QString &reason) {
        crashReports << reason;
    };

    // From the terms to the connect tab as a guest, then a change of language.
    finish(locator().get<AuthService>()->acceptTerms());
    finish(locator().get<SessionService>()->enterGuestMode());
    finish(locator().get<ProxyService>()->init(true));
    const auto directory = locator().get<DirectoryService>();
    finish(directory->fetchFAQ(QStringLiteral("en")));
    finish(directory->fetchFAQ(QStringLiteral("ru")));
    runFor(5s);

    EXPECT_EQ(shown, QStringList()) << "no \"Session expired\"";
    EXPECT_EQ(crashReports, QStringList());
    EXPECT_TRUE(locator().get<SessionService>()->isGuest()) << "a guest stays a guest";
    // The server answers the FAQ only inside a signed-in session: a guest sees what it serves them.
    EXPECT_TRUE(directory->faqList().isEmpty());
}

// A daemon that does not say its state is no stopped daemon: at sign-out the stop is sent all the
// same, and a state still unknown afterwards ends the session as a failed stop, told as such. The
// session's secrets go all the same.
TEST_F(SessionEndE2eTest, ADaemonThatDoesNotSayItsStateAtSignOutIsAFailedStop)
{
    struct Case {
        const char *name;
        nlohmann::json knobs;
    };
    const Case cases[] = {
        {"its state query fails", {{"statusQueryFailures", 1000000}}},
        {"its state query waits past its limit", {{"statusQueryHangs", 1000000}}},
    };
    const QStringList &shown = recordSnackBars();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        daemon.setKnobs(nlohmann::json::object());
        ASSERT_NO_FATAL_FAILURE(signIn());
        makeStore();
        ASSERT_NO_FATAL_FAILURE(connect());
        // The window has closed: the VPN runs outside any store's knowledge.
        dropStore();
        daemon.setKnobs(c.knobs);
        const std::size_t stopsBefore = daemon.calls(QStringLiteral("StopService")).size();
        shownSnackBars.clear();

        const auto ended = tervane::testing::start(locator().get<SessionEnd>()->endSession());
        ASSERT_TRUE(driveThroughHeldQueries([&] { return ended->done; }))
            << "the session's end still waits for the daemon's state";
        ended->rethrow();
        EXPECT_FALSE(*ended->value) << "an unknown state passed for a stopped VPN";
        EXPECT_GT(daemon.calls(QStringLiteral("StopService")).size(), stopsBefore) << "the stop was sent all the same";
        EXPECT_TRUE(shown.contains(QStringLiteral("The VPN could not be turned off on signing out"))
                    || shown.contains(QStringLiteral("Не удалось отключить VPN при выходе из аккаунта")))
            << shown.join(u'\n').toStdString();
        EXPECT_EQ(locator().get<SessionService>()->sessionState(), domain::SessionState::unauthorized);
        EXPECT_FALSE(preferencesFile().contains("TervaneAccessToken")) << "the secrets go all the same";
    }
}

// A daemon whose service does not run at all runs no VPN: a sign-out with nothing installed or
// started stops nothing and says nothing.
TEST_F(SessionEndE2eTest, ASignOutWithTheDaemonsServiceDownIsAStoppedVpn)
{
    signIn();
    daemon.killService();
    const QStringList &shown = recordSnackBars();
    const auto ended = tervane::testing::start(locator().get<SessionEnd>()->endSession());
    ASSERT_TRUE(tervane::testing::driveWithin(*clock, sessionEndLimit, [&] { return ended->done; }))
        << "the session's end waits for the daemon";
    ended->rethrow();
    EXPECT_TRUE(*ended->value) << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown, QStringList());
    EXPECT_FALSE(daemon.servicePid().has_value());
}
