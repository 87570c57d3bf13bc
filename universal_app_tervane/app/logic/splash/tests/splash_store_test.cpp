// The splash flow over the fake web API: terms, notification permission, and the road of each
// restored session (the health check and the token refresh of a signed-in one).
#include "app/logic/splash/splash_store.h"

#include "app/logic/auth/tests/sign_in_world.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "data/preferences/app_preferences.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using tervane::testing::FakeFault;
using tervane::testing::runTask;
using tervane::testing::SignInWorld;

namespace {

class SplashStoreTest : public ::testing::Test {
protected:
    // Builds the store, which starts its flow on the next turn of the event loop, and runs the
    // flow until it has gone somewhere or shown a message.
    void start()
    {
        build();
        settle();
    }

    void build()
    {
        SplashStore::Services services;
        services.auth = world.auth.get();
        services.notifications = notifications;
        services.versionCheck = std::make_shared<VersionCheckService>();
        services.serverHealth = std::make_shared<ServerHealthService>(world.requests, world.useCases());
        services.session = world.session.get();
        services.changeFlagPushNotification = [this](bool enabled) -> QCoro::Task<> {
            storedFlags.append(enabled);
            co_return;
        };
        services.mainService = [this] { return world.main; };
        services.localizations = [this] { return world.l10n; };
        services.keyStorage = keyStorage;
        services.endSession = endSession;
        store = std::make_unique<SplashStore>(std::move(services), world.navigation);
        EXPECT_EQ(world.location(), QStringLiteral("/splash")) << "nothing happens while the shell is built";
    }

    void settle()
    {
        ASSERT_TRUE(SignInWorld::waitUntil([this] {
            return world.location() != QStringLiteral("/splash") || world.navigation.snackBars()->visible();
        }));
    }

    SignInWorld world;
    std::shared_ptr<NotificationService> notifications = std::make_shared<NotificationService>();
    QList<bool> storedFlags;
    SplashStore::KeyStorage keyStorage;
    std::function<QCoro::Task<bool>()> endSession;
    std::unique_ptr<SplashStore> store;
};

} // namespace

TEST_F(SplashStoreTest, FirstStartGoesThroughTermsAndPermissionToSignIn)
{
    start();
    EXPECT_EQ(world.location(), QStringLiteral("/privacy_policy"));
    EXPECT_FALSE(notifications->isInitialized());

    runTask(store->onAcceptTermsAsync());
    EXPECT_TRUE(world.termsAccepted());
    EXPECT_FALSE(store->isLoadingAcceptTerms());
    EXPECT_EQ(world.location(), QStringLiteral("/notificationPermission"));

    runTask(store->onAllowNotificationsAsync());
    EXPECT_EQ(storedFlags, QList<bool>{false}) << "the desktop grants no permission";
    EXPECT_TRUE(notifications->isInitialized());
    EXPECT_FALSE(store->isLoadingPermissinNotification());
    EXPECT_EQ(world.location(), QStringLiteral("/login"));
    EXPECT_TRUE(world.server->journal().isEmpty());
}

TEST_F(SplashStoreTest, AGuestGoesHomeWithoutAServerCheck)
{
    world.storeAcceptedTerms();
    runTask(world.session->enterGuestMode());
    start();
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
    EXPECT_TRUE(notifications->isInitialized());
    EXPECT_TRUE(world.server->journal().isEmpty());
}

TEST_F(SplashStoreTest, ASignedInUserGoesHomeThroughTheHealthCheckAndATokenRefresh)
{
    world.storeAcceptedTerms();
    world.storeSignedInSession();
    const QString before = world.storedAccessToken();
    start();
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
    EXPECT_EQ(world.requestsTo(QStringLiteral("/health-check")), 1);
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), 1);
    EXPECT_NE(world.storedAccessToken(), before);
    EXPECT_TRUE(world.session->isAuthenticated());
    EXPECT_TRUE(world.main->isAuth());
}

TEST_F(SplashStoreTest, AFailedHealthCheckKeepsTheSplashWithAMessage)
{
    world.storeAcceptedTerms();
    world.storeSignedInSession();
    world.server->addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/health-check")));
    start();
    EXPECT_EQ(world.location(), QStringLiteral("/splash"));
    EXPECT_EQ(world.snackBarText(), QStringLiteral("Something went wrong. Please try again!"));
    EXPECT_EQ(world.navigation.snackBars()->type(), SnackBarType::normal);
    EXPECT_EQ(world.navigation.snackBars()->durationInSeconds(), 3);
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), 0);
    EXPECT_TRUE(world.session->isAuthenticated()) << "the stored session stays signed in";
}

// After a failed check the splash waits for Retry: a retry meeting the same failure offers it
// again; once the server answers, the start goes on to the main screens with fresh tokens.
TEST_F(SplashStoreTest, RetryAfterAFailedHealthCheckGoesOnAsAStartWould)
{
    world.storeAcceptedTerms();
    world.storeSignedInSession();
    world.server->addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/health-check")));
    start();
    ASSERT_TRUE(store->isServerCheckFailed());
    EXPECT_FALSE(store->isCheckingServer());

    auto retry = store->onRetryServerCheckAsync();
    EXPECT_TRUE(store->isCheckingServer()) << "busy from the tap on";
    runTask(store->onRetryServerCheckAsync());
    runTask(std::move(retry));
    EXPECT_EQ(world.requestsTo(QStringLiteral("/health-check")), 2) << "the second tap asked nothing";
    EXPECT_TRUE(store->isServerCheckFailed());
    EXPECT_EQ(world.location(), QStringLiteral("/splash"));

    world.server->clearFaults();
    runTask(store->onRetryServerCheckAsync());
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
    EXPECT_FALSE(store->isServerCheckFailed());
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), 1);
    EXPECT_TRUE(world.session->isAuthenticated());
}

TEST_F(SplashStoreTest, ARefusedRefreshOrAMissingTokenEndsOnSignIn)
{
    struct Case {
        const char *name;
        bool dropAccessToken;
    };
    for (const Case c : {Case{"refresh refused", false}, Case{"no access token", true}}) {
        SCOPED_TRACE(c.name);
        world.router->go(QStringLiteral("/splash"));
        world.storeAcceptedTerms();
        world.storeSignedInSession();
        world.server->clearFaults();
        if (c.dropAccessToken)
            ASSERT_TRUE(runTask(world.preferences->clearCurrentUserData()));
        else
            world.server->addFault(FakeFault::status(401).on(QStringLiteral("POST"), QStringLiteral("/auth/token")));
        start();
        EXPECT_EQ(world.location(), QStringLiteral("/login"));
        EXPECT_EQ(world.session->sessionState(), domain::SessionState::unauthorized);
        EXPECT_FALSE(world.navigation.snackBars()->visible());
    }
}

TEST_F(SplashStoreTest, AfterThePermissionASignedInSessionRefreshesWithoutAHealthCheck)
{
    start();
    ASSERT_EQ(world.location(), QStringLiteral("/privacy_policy"));
    world.storeSignedInSession();
    runTask(store->onAcceptTermsAsync());
    runTask(store->onAllowNotificationsAsync());
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
    EXPECT_EQ(world.requestsTo(QStringLiteral("/health-check")), 0);
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), 1);
}

// Stored secrets whose key the keyring will not give: the flow stops on the splash with the
// trouble named, before the session is even read, so nothing signs the user out. A retry asks
// again; starting afresh drops the secrets and ends the signed-in session as sign-out does.
TEST_F(SplashStoreTest, AnUnavailableKeyStopsTheFlowUntilRetriedOrStartedAfresh)
{
    world.storeAcceptedTerms();
    world.storeSignedInSession();
    data::KeyAccess answer = data::KeyAccess::locked;
    QStringList calls;
    keyStorage.holdsSecrets = [] { return true; };
    keyStorage.open = [&]() -> QCoro::Task<data::KeyAccess> {
        calls << QStringLiteral("open");
        co_return answer;
    };
    keyStorage.retry = [&]() -> QCoro::Task<data::KeyAccess> {
        calls << QStringLiteral("retry");
        co_return answer;
    };
    keyStorage.secretsWereLost = [] { return false; };
    keyStorage.startAfresh = [&]() -> QCoro::Task<bool> {
        calls << QStringLiteral("startAfresh");
        co_return true;
    };
    endSession = [&]() -> QCoro::Task<bool> {
        calls << QStringLiteral("endSession");
        world.router->go(QStringLiteral("/login"));
        co_return true;
    };
    build();
    ASSERT_TRUE(SignInWorld::waitUntil([this] { return !store->keyringProblem().isEmpty(); }));
    EXPECT_EQ(store->keyringProblem(), QStringLiteral("locked"));
    EXPECT_FALSE(store->isKeyringBusy());
    EXPECT_EQ(world.location(), QStringLiteral("/splash"));
    EXPECT_TRUE(world.server->journal().isEmpty());
    EXPECT_EQ(world.preferences->sessionState(), QStringLiteral("authenticated"));

    answer = data::KeyAccess::missing;
    runTask(store->onRetryKeyringAsync());
    EXPECT_EQ(store->keyringProblem(), QStringLiteral("missing"));
    EXPECT_EQ(world.location(), QStringLiteral("/splash"));

    runTask(store->onStartAfreshAsync());
    EXPECT_EQ(store->keyringProblem(), QString());
    EXPECT_EQ(calls, (QStringList{QStringLiteral("open"), QStringLiteral("retry"), QStringLiteral("startAfresh"),
                                  QStringLiteral("endSession")}));
    EXPECT_EQ(world.location(), QStringLiteral("/login"));
}
