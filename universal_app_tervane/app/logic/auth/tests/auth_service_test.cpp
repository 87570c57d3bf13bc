// AuthService's start-up questions over the fake web API: the stored token, the terms flag and
// the token refresh.
#include "app/logic/auth/auth_service.h"

#include "app/logic/auth/tests/sign_in_world.h"
#include "data/preferences/app_preferences.h"
#include "di/service_use_cases.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane;
using tervane::testing::FakeFault;
using tervane::testing::runTask;
using tervane::testing::SignInWorld;

TEST(AuthService, ReadsWhetherATokenIsStoredWhenBuilt)
{
    SignInWorld world;
    world.storeSignedInSession();
    app::AuthService service(world.requests, app::authServiceUseCases(world.container));
    EXPECT_TRUE(SignInWorld::waitUntil([&] { return service.isAuth(); }));
    ASSERT_TRUE(runTask(world.preferences->clearCurrentUserData()));
    runTask(service.fetchIsAuth());
    EXPECT_FALSE(service.isAuth());
}

TEST(AuthService, TermsAreNotAcceptedUntilAccepted)
{
    SignInWorld world;
    EXPECT_FALSE(runTask(world.auth->fetchIsAcceptTerms()));
    EXPECT_TRUE(runTask(world.auth->acceptTerms()));
    EXPECT_TRUE(runTask(world.auth->fetchIsAcceptTerms()));
    EXPECT_TRUE(world.server->journal().isEmpty()) << "the terms flag lives on the device";
}

TEST(AuthService, TokenRefreshStoresANewPairOrTellsARefusalFromNoAnswer)
{
    SignInWorld world;
    world.storeSignedInSession();
    const QString before = world.storedAccessToken();
    using Outcome = app::AuthService::RefreshOutcome;
    EXPECT_EQ(runTask(world.auth->requestRefreshToken()), Outcome::refreshed);
    EXPECT_NE(world.storedAccessToken(), before);
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), 1);

    // Only a 4xx refuses; a 5xx (with or without a body) or a dropped connection is no answer.
    // Neither shows anything: the splash flow decides what follows.
    struct Case {
        FakeFault fault;
        Outcome outcome;
    };
    for (const Case &c : {Case{FakeFault::status(401), Outcome::refused}, Case{FakeFault::status(400, nullptr), Outcome::refused},
                          Case{FakeFault::status(503), Outcome::unanswered},
                          Case{FakeFault::status(500, nullptr), Outcome::unanswered},
                          Case{FakeFault::dropConnection(), Outcome::unanswered}}) {
        // On every refresh: the network stack may send a dropped request again.
        world.server->addFault(c.fault.on(QStringLiteral("POST"), QStringLiteral("/auth/token")));
        EXPECT_EQ(runTask(world.auth->requestRefreshToken()), c.outcome);
        world.server->clearFaults();
    }
    EXPECT_FALSE(world.navigation.snackBars()->visible());
}
