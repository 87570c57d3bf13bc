/*
 * One locator gets two fake repositories and the domain's registrations, then builds the session
 * service's use cases twice. The test saves through one set and restores through the other, which
 * gives the saved state only if both reach the same repository. The logout use case is resolved
 * from the same locator.
 */
#include "di/domain_injection.h"
#include "di/service_use_cases.h"
#include "domain/tests/fake_session_repositories.h"
#include "domain/usecases/auth/request_logout_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"
#include "domain/usecases/session/restore_session_state_use_case.h"
#include "shared/di/service_locator.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane;
using domain::SessionState;

TEST(ServiceUseCasesTest, ServicesOwnTheirUseCasesButShareTheRepositories)
{
    shared::ServiceLocator locator;
    auto sessionRepository = std::make_shared<tervane::testing::FakeSessionRepository>();
    auto authRepository = std::make_shared<tervane::testing::FakeAuthRepository>();
    locator.registerSingleton<domain::SessionRepository>(sessionRepository);
    locator.registerSingleton<domain::AuthRepository>(authRepository);
    // The use cases resolved from here on are built over the two fakes registered above.
    domain::configureDomainInjection(locator);

    // Only the use cases over the two registered repositories can be built here: the session
    // service's, as the container hands them to it.
    const app::SessionService::UseCases first = app::sessionServiceUseCases(locator);
    const app::SessionService::UseCases second = app::sessionServiceUseCases(locator);

    // Different pointers: each call gets a save use case of its own.
    EXPECT_NE(first.saveSessionStateUseCase, second.saveSessionStateUseCase);

    tervane::testing::runTask(first.saveSessionStateUseCase->execute(SessionState::guest));
    // The guest state saved through the first set comes back through the second.
    EXPECT_EQ(tervane::testing::runTask(second.restoreSessionStateUseCase->execute()), SessionState::guest);
    EXPECT_TRUE(tervane::testing::runTask(locator.get<domain::RequestLogoutUseCase>()->execute()));
}
