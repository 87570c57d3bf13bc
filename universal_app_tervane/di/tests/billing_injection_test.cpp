#include "data/network/tests/api_test_fixture.h"

#include "data/auth/refresh_token_repository_impl.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "di/billing_injection.h"
#include "feature_billing/data/repositories/billing_repositories.h"
#include "feature_billing/data/data_sources/billing_mock_data_sources.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/di/service_locator.h"
#include "testing/fake_api/areas/billing_area.h"

namespace tervane::testing {
namespace {

using billing::Money;

// The billing package's registration list over the fake web API, signed in.
class BillingInjectionTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        useServers({&addServer()});
        signIn();
    }
};

TEST_F(BillingInjectionTest, RegistrationSharesOneChainAndMakesFreshUseCases)
{
    shared::ServiceLocator locator;
    locator.registerLazySingleton<data::ApiBaseUrlSwitcher>([this] { return switcher; });
    locator.registerLazySingleton<data::HttpClientBuilder>([this] { return builder; });
    locator.registerSingleton<shared::RuntimeFlavor>(flavor);
    locator.registerFactory<data::AccessTokenInterceptor>(
        [this] { return std::make_shared<data::AccessTokenInterceptor>(preferences); });
    locator.registerFactory<data::UpdateTokenInterceptor>([this] {
        return std::make_shared<data::UpdateTokenInterceptor>(
            preferences, std::make_shared<data::RefreshTokenRepositoryImpl>(preferences, switcher, builder), builder);
    });
    runTask(billing::configureBillingInjection(locator));

    const auto first = locator.get<billing::BillingUseCases>();
    const auto second = locator.get<billing::BillingUseCases>();
    EXPECT_NE(first->payUseCase, second->payUseCase);
    EXPECT_EQ(first->payUseCase->repository(), second->payUseCase->repository());
    EXPECT_EQ(first->payUseCase->repository(), locator.get<billing::BalanceRepository>());
    EXPECT_EQ(first->renewProxiesUseCase->repository(), locator.get<billing::ExtendRepository>());
    EXPECT_TRUE(locator.isRegistered<billing::CalcRenewAmountUseCase>());
    EXPECT_TRUE(locator.isRegistered<billing::BalanceMockDataSource>());

    const auto result = runTask(second->fetchBalanceUseCase->execute());
    ASSERT_TRUE(result.has_value()) << result.error().toString().toStdString();
    EXPECT_EQ(result->balance, Money::fromHundredths(125050));
}

} // namespace
} // namespace tervane::testing
