/*
 * Checks how the container wires billing: two lookups give separate use cases over one shared
 * repository, and a balance fetched through them has the expected amount.
 */
#include "app/logic/auth/auth_service.h"
#include "testing/program/program_test.h"
#include "feature_billing/data/data_sources/billing_mock_data_sources.h"
#include "feature_billing/data/repositories/billing_repositories.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "testing/fake_api/fake_api_state.h"

namespace tervane::testing {
namespace {

using billing::Money;

// The billing package's registrations as the program's initializer makes them, over the fake web
// API, signed in.
class BillingInjectionTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in a helper ends only that helper; this wrapper stops SetUp too,
        // before a program starts over a world that failed to open.
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signIn());
    }
    void TearDown() override { closeWorld(); }
};

TEST_F(BillingInjectionTest, RegistrationSharesOneChainAndMakesFreshUseCases)
{
    const auto first = locator().get<billing::BillingUseCases>();
    const auto second = locator().get<billing::BillingUseCases>();
    // Pointers are compared here: the use cases must differ while the repository behind them is
    // one object.
    EXPECT_NE(first->payUseCase, second->payUseCase);
    EXPECT_EQ(first->payUseCase->repository(), second->payUseCase->repository());
    EXPECT_EQ(first->payUseCase->repository(), locator().get<billing::BalanceRepository>());
    EXPECT_EQ(first->renewProxiesUseCase->repository(), locator().get<billing::ExtendRepository>());
    EXPECT_TRUE(locator().isRegistered<billing::CalcRenewAmountUseCase>());
    EXPECT_TRUE(locator().isRegistered<billing::BalanceMockDataSource>());

    const auto result = finish(second->fetchBalanceUseCase->execute());
    ASSERT_TRUE(result.has_value()) << result.error().toString().toStdString();
    // 125050 hundredths are 1250.50, so the fraction must survive the trip as well.
    EXPECT_EQ(result->balance, Money::fromHundredths(125050));
}

} // namespace
} // namespace tervane::testing
