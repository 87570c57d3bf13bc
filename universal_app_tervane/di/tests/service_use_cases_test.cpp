/*
 * Shows that two sets of use cases from one container are separate objects over common state, by
 * writing through one and reading through the other.
 */
#include "testing/program/program_test.h"
#include "di/service_use_cases.h"
#include "domain/usecases/auth/request_logout_use_case.h"
#include "domain/usecases/session/restore_session_state_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"

#include <gtest/gtest.h>

using namespace tervane;
using domain::SessionState;

class ServiceUseCasesTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startProgram();
    }
    // Runs even after a fatal failure in SetUp, as gtest still calls TearDown then.
    void TearDown() override { closeWorld(); }
};

TEST_F(ServiceUseCasesTest, ServicesOwnTheirUseCasesButShareTheRepositories)
{
    // The session service's use cases, as the program's container hands them to it.
    const app::SessionService::UseCases first = app::sessionServiceUseCases(locator());
    const app::SessionService::UseCases second = app::sessionServiceUseCases(locator());

    EXPECT_NE(first.saveSessionStateUseCase, second.saveSessionStateUseCase);

    // The first set saves and the second restores, so guest comes back only through something both
    // sets reach.
    finish(first.saveSessionStateUseCase->execute(SessionState::guest));
    EXPECT_EQ(finish(second.restoreSessionStateUseCase->execute()), SessionState::guest);
    EXPECT_TRUE(finish(locator().get<domain::RequestLogoutUseCase>()->execute()));
}
