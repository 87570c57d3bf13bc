// AuthService's start-up questions over the fake web API: the stored token, the terms flag and
// the token refresh.
#include "app/logic/auth/auth_service.h"

#include "app/logic/auth/tests/sign_in_world.h"
#include "data/preferences/app_preferences.h"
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
    app::AuthService service(world.requests, world.useCases());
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

TEST(AuthService, TokenRefreshStoresANewPairOrAnswersFalse)
{
    SignInWorld world;
    world.storeSignedInSession();
    const QString before = world.storedAccessToken();
    EXPECT_TRUE(runTask(world.auth->requestRefreshToken()));
    EXPECT_NE(world.storedAccessToken(), before);
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/token")), 1);

    // A refused refresh gives false and shows nothing: the splash flow decides what follows.
    world.server->addFault(FakeFault::status(401).on(QStringLiteral("POST"), QStringLiteral("/auth/token")));
    EXPECT_FALSE(runTask(world.auth->requestRefreshToken()));
    EXPECT_FALSE(world.navigation.snackBars()->visible());
}
