// The splash flow over the fake web API: terms, notification permission, and the road of each
// restored session (the health check and the token refresh of a signed-in one).
#include "app/logic/splash/splash_store.h"

#include "app/logic/auth/tests/sign_in_world.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/tests/fake_settings_repository.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/preferences/app_preferences.h"
#include "di/service_use_cases.h"
#include "di/store_factories.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using tervane::testing::FakeApiState;
using tervane::testing::FakeFault;
using tervane::testing::runTask;
using tervane::testing::SignInWorld;

namespace {

class SplashStoreTest : public ::testing::Test {
protected:
    SplashStoreTest()
    {
        auto &container = world.container;
        container.registerSingleton<domain::SettingsRepository>(settingsRepository);
        settings = std::make_shared<SettingsService>(world.requests, settingsServiceUseCases(container));
        // The program's one session end over the world: the VPN stop is recorded, the secrets go
        // through the sign-out's own erasure.
        SessionEnd::Dependencies end;
        end.settings = settings.get();
        end.session = world.session.get();
        end.stopVpn = [this]() -> QCoro::Task<bool> {
            ++vpnStops;
            co_return true;
        };
        end.go = [this](const QString &path) { world.navigation.go(path); };
        end.closeSessionScreens = [this] { world.navigation.overlays()->clear(); };
        end.localizations = [this] { return world.l10n; };
        sessionEnd = std::make_shared<SessionEnd>(std::move(end));
        // What the splash's factory reads beside the sign-in world's services; each store gets a
        // version check and a health check of its own. Neither the VPN nor the preferences are
        // here, so the store stops no VPN of its own and opens no key storage.
        container.registerSingleton<SettingsService>(settings);
        container.registerSingleton<NotificationService>(notifications);
        container.registerSingleton<SessionEnd>(sessionEnd);
        container.registerFactory<VersionCheckService>([] { return std::make_shared<VersionCheckService>(); });
        container.registerFactory<ServerHealthService>([this] {
            return std::make_shared<ServerHealthService>(world.requests, serverHealthServiceUseCases(world.container));
        });
    }

    // Builds the store, which starts its flow on the next turn of the event loop, and runs the
    // flow until it has gone somewhere or shown a message.
    void start()
    {
        build();
        settle();
    }

    void build()
    {
        store.reset(makeSplashStore(world.shellWiring()));
        EXPECT_EQ(world.location(), QStringLiteral("/splash")) << "nothing happens while the shell is built";
    }

    // The one store built by hand: its key storage and session end are the test's, where the
    // program's factory takes the preferences' and the container's.
    void buildWith(SplashStore::KeyStorage keyStorage, std::function<QCoro::Task<bool>()> endSession)
    {
        auto &container = world.container;
        SplashStore::Services services;
        services.auth = world.auth.get();
        services.notifications = notifications;
        services.versionCheck = container.get<VersionCheckService>();
        services.serverHealth = container.get<ServerHealthService>();
        services.session = world.session.get();
        services.mainService = [this] { return world.main; };
        services.localizations = [this] { return world.l10n; };
        services.keyStorage = std::move(keyStorage);
        services.endSession = std::move(endSession);
        store = std::make_unique<SplashStore>(std::move(services), world.navigation);
    }

    void settle()
    {
        ASSERT_TRUE(SignInWorld::waitUntil([this] {
            return world.location() != QStringLiteral("/splash") || world.navigation.snackBars()->visible();
        }));
    }

    SignInWorld world;
    std::shared_ptr<NotificationService> notifications = std::make_shared<NotificationService>();
    std::shared_ptr<tervane::testing::FakeSettingsRepository> settingsRepository =
        std::make_shared<tervane::testing::FakeSettingsRepository>(world.clock);
    std::shared_ptr<SettingsService> settings;
    std::shared_ptr<SessionEnd> sessionEnd;
    int vpnStops = 0;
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
    EXPECT_EQ(settingsRepository->calls.count(QStringLiteral("changePush")), 1);
    EXPECT_FALSE(settingsRepository->storedPush) << "the desktop grants no permission";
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

// A refused refresh (any 4xx, with or without a body), or no access token at all, ends the session
// through the one session end: the VPN stops, the tokens and the account password go, and the
// sign-in page opens with the session unauthorized.
TEST_F(SplashStoreTest, ARefusedRefreshOrAMissingTokenEndsTheSessionAsSignOutDoes)
{
    struct Case {
        const char *name;
        std::optional<FakeFault> refusal;
    };
    for (const Case &c : {Case{"401", FakeFault::status(401)}, Case{"400 without a body", FakeFault::status(400, nullptr)},
                          Case{"403", FakeFault::status(403, {{"detail", "Forbidden"}})},
                          Case{"no access token", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        world.router->go(QStringLiteral("/splash"));
        world.storeAcceptedTerms();
        world.storeSignedInSession();
        world.server->clearFaults();
        const int stopsBefore = vpnStops;
        if (c.refusal)
            world.server->addFault(c.refusal->on(QStringLiteral("POST"), QStringLiteral("/auth/token")));
        else {
            // The tokens are gone; the account password is still stored.
            ASSERT_TRUE(runTask(world.preferences->clearCurrentUserData()));
            ASSERT_TRUE(runTask(world.preferences->saveLoginInformation(
                QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword))));
        }
        start();
        ASSERT_TRUE(SignInWorld::waitUntil([this] { return !sessionEnd->isEnding(); }));
        EXPECT_EQ(world.location(), QStringLiteral("/login"));
        EXPECT_EQ(world.session->sessionState(), domain::SessionState::unauthorized);
        EXPECT_EQ(world.preferences->sessionState(), QStringLiteral("unauthorized"));
        EXPECT_EQ(vpnStops, stopsBefore + 1) << "through the one session end";
        EXPECT_TRUE(world.storedAccessToken().isEmpty());
        EXPECT_TRUE(runTask(world.preferences->refreshToken()).isEmpty());
        EXPECT_TRUE(runTask(world.preferences->passwordUser()).isEmpty());
        EXPECT_FALSE(store->isRefreshFailed());
        EXPECT_FALSE(world.navigation.snackBars()->visible());
    }
}

// A refresh that gets no answer refuses nothing: the session, its tokens and its password stay,
// the splash says so and offers Retry, and Retry goes on as a start would.
TEST_F(SplashStoreTest, AnUnansweredRefreshKeepsTheSessionAndRetryGoesOn)
{
    struct Case {
        const char *name;
        FakeFault fault;
        bool timesOut;
    };
    for (const Case &c : {Case{"503 with a body", FakeFault::status(503, {{"detail", "Maintenance"}}), false},
                          Case{"502 without a body", FakeFault::status(502, nullptr), false},
                          Case{"dropped connection", FakeFault::dropConnection(), false},
                          Case{"time-out", FakeFault::held(), true}}) {
        SCOPED_TRACE(c.name);
        world.router->go(QStringLiteral("/splash"));
        world.navigation.snackBars()->hideCurrent();
        world.storeAcceptedTerms();
        world.storeSignedInSession();
        world.server->clearFaults();
        const QString token = world.storedAccessToken();
        const auto refreshesBefore = world.requestsTo(QStringLiteral("/auth/token"));
        // On every refresh: the network stack may send a dropped request again.
        world.server->addFault(c.fault.on(QStringLiteral("POST"), QStringLiteral("/auth/token")));
        build();
        if (c.timesOut) {
            ASSERT_TRUE(SignInWorld::waitUntil([&] { return world.server->heldCount() == 1; }));
            world.clock->advance(data::AuthAppServerApiClient::timeout);
        }
        ASSERT_TRUE(SignInWorld::waitUntil([this] { return store->isRefreshFailed(); }));
        EXPECT_EQ(world.location(), QStringLiteral("/splash"));
        EXPECT_FALSE(store->isServerCheckFailed());
        EXPECT_EQ(world.snackBarText(), QStringLiteral("Something went wrong. Please try again!"));
        EXPECT_EQ(world.session->sessionState(), domain::SessionState::authenticated);
        EXPECT_EQ(world.preferences->sessionState(), QStringLiteral("authenticated"));
        EXPECT_EQ(world.storedAccessToken(), token);
        EXPECT_EQ(runTask(world.preferences->passwordUser()), QString::fromLatin1(FakeApiState::samplePassword));
        EXPECT_EQ(vpnStops, 0) << "no session end";

        // A held refresh stays unanswered: answered now, it would rotate the refresh token.
        world.server->clearFaults();
        const auto refreshesFailed = world.requestsTo(QStringLiteral("/auth/token"));
        EXPECT_GT(refreshesFailed, refreshesBefore);
        runTask(store->onRetryServerCheckAsync());
        EXPECT_EQ(world.location(), QStringLiteral("/home"));
        EXPECT_FALSE(store->isRefreshFailed());
        EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), refreshesFailed + 1);
        EXPECT_NE(world.storedAccessToken(), token);
        EXPECT_TRUE(world.session->isAuthenticated());
    }
}

// After the permission screen the refresh runs without a server check; when it gets no answer the
// splash takes over with its message and Retry.
TEST_F(SplashStoreTest, AnUnansweredRefreshAfterThePermissionReturnsToTheSplash)
{
    start();
    ASSERT_EQ(world.location(), QStringLiteral("/privacy_policy"));
    world.storeSignedInSession();
    world.server->addFault(FakeFault::status(503).on(QStringLiteral("POST"), QStringLiteral("/auth/token")).count(1));
    runTask(store->onAcceptTermsAsync());
    runTask(store->onAllowNotificationsAsync());
    EXPECT_EQ(world.location(), QStringLiteral("/splash"));
    EXPECT_TRUE(store->isRefreshFailed());
    EXPECT_TRUE(world.session->isAuthenticated());
    runTask(store->onRetryServerCheckAsync());
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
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
    SplashStore::KeyStorage keyStorage;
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
    buildWith(keyStorage, [&]() -> QCoro::Task<bool> {
        calls << QStringLiteral("endSession");
        world.router->go(QStringLiteral("/login"));
        co_return true;
    });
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
