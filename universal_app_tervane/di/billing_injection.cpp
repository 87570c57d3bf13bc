/*
 * Wires billing into the shared container as two parallel chains, one for balance and one for
 * extending: client, API service, remote data source, repository, with the use cases on top.
 * Registering only stores the recipes; an object appears when something is looked up, and that
 * lookup pulls in the rest of its chain. The order of the registrations therefore does not matter,
 * but the data package has to be registered before the first lookup. Recipes that look things up
 * keep a reference to the container, so it must outlive them.
 */
#include "di/billing_injection.h"

#include "data/network/api_base_url_switcher.h"
#include "data/network/http_client_builder.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "feature_billing/data/api/balance_api_service.h"
#include "feature_billing/data/api/billing_api_clients.h"
#include "feature_billing/data/api/extend_api_service.h"
#include "feature_billing/data/data_sources/balance_remote_data_source.h"
#include "feature_billing/data/data_sources/billing_mock_data_sources.h"
#include "feature_billing/data/repositories/billing_repositories.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"

namespace tervane::billing {

namespace {
// The data package registers both interceptors as factories, so each client built here owns a
// fresh pair, while the base-URL switcher and the client builder are the same objects the other
// clients use. Client must have a constructor taking the four in this order.
template<typename Client>
void registerClient(shared::ServiceLocator &locator)
{
    locator.registerLazySingleton<Client>([&locator] {
        return std::make_shared<Client>(locator.get<data::AccessTokenInterceptor>(),
                                        locator.get<data::UpdateTokenInterceptor>(),
                                        locator.get<data::ApiBaseUrlSwitcher>(), locator.get<data::HttpClientBuilder>());
    });
}

// Repository is the type the lookup goes by, so it has to be the interface the repository was
// registered under, not its implementation.
template<typename UseCase, typename Repository>
void registerUseCase(shared::ServiceLocator &locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<Repository>()); });
}
} // namespace

// No repository is looked up during this call, so the real or fake ones may be registered before
// or after it, as long as they are there when a use case is first requested.
void registerBillingUseCases(shared::ServiceLocator &locator)
{
    registerUseCase<FetchPartnerCouponsUseCase, BalanceRepository>(locator);
    registerUseCase<CreatePartnerCouponUseCase, BalanceRepository>(locator);
    registerUseCase<FetchPartnerProgramInfoUseCase, BalanceRepository>(locator);
    registerUseCase<FetchBalanceseCase, BalanceRepository>(locator);
    registerUseCase<PayUseCase, BalanceRepository>(locator);
    registerUseCase<CalcAmountUseCase, BalanceRepository>(locator);
    registerUseCase<FetchOperationsUseCase, BalanceRepository>(locator);
    registerUseCase<FetchPaymentUseCase, BalanceRepository>(locator);
    registerUseCase<FetchPriceUseCase, BalanceRepository>(locator);
    registerUseCase<CreateOrderUseCase, BalanceRepository>(locator);
    registerUseCase<AutorenewProxiesUseCase, ExtendRepository>(locator);
    // This use case takes no repository, so it cannot go through the helper.
    locator.registerFactory<CalcRenewAmountUseCase>([] { return std::make_shared<CalcRenewAmountUseCase>(); });
    registerUseCase<RenewProxiesUseCase, ExtendRepository>(locator);
    registerUseCase<AutorenewProxyUseCase, ExtendRepository>(locator);
    // One lookup of the bundle runs the factory of each use case below. A use case added to
    // BillingUseCases needs a line here too, or its field stays as the default constructor left
    // it.
    locator.registerFactory<BillingUseCases>([&locator] {
        auto useCases = std::make_shared<BillingUseCases>();
        useCases->autorenewProxiesUseCase = locator.get<AutorenewProxiesUseCase>();
        useCases->autorenewProxyUseCase = locator.get<AutorenewProxyUseCase>();
        useCases->renewProxiesUseCase = locator.get<RenewProxiesUseCase>();
        useCases->createOrderUseCase = locator.get<CreateOrderUseCase>();
        useCases->fetchPriceUseCase = locator.get<FetchPriceUseCase>();
        useCases->fetchBalanceUseCase = locator.get<FetchBalanceseCase>();
        useCases->calcAmountUseCase = locator.get<CalcAmountUseCase>();
        useCases->fetchPaymentUseCase = locator.get<FetchPaymentUseCase>();
        useCases->payUseCase = locator.get<PayUseCase>();
        useCases->fetchOperationsUseCase = locator.get<FetchOperationsUseCase>();
        useCases->fetchPartnerProgramInfoUseCase = locator.get<FetchPartnerProgramInfoUseCase>();
        useCases->fetchPartnerCouponsUseCase = locator.get<FetchPartnerCouponsUseCase>();
        useCases->createPartnerCouponUseCase = locator.get<CreatePartnerCouponUseCase>();
        return useCases;
    });
}

// Nothing is awaited inside, so the registrations are complete once the body has run; the task
// type lets the caller await this step like the data package's.
QCoro::Task<> configureBillingInjection(shared::ServiceLocator &locator)
{
    locator.registerLazySingleton<ExtendMockDataSource>([] { return std::make_shared<ExtendMockDataSource>(); });
    locator.registerLazySingleton<BalanceMockDataSource>([] { return std::make_shared<BalanceMockDataSource>(); });
    registerClient<ExtendAppServerApiClient>(locator);
    registerClient<BalanceAppServerApiClient>(locator);
    locator.registerLazySingleton<BalanceApiService>([&locator] {
        return std::make_shared<BalanceApiService>(locator.get<BalanceAppServerApiClient>(),
                                                   locator.get<shared::RuntimeFlavor>());
    });
    locator.registerLazySingleton<ExtendApiService>(
        [&locator] { return std::make_shared<ExtendApiService>(locator.get<ExtendAppServerApiClient>()); });
    locator.registerLazySingleton<BalanceRemoteDataSource>(
        [&locator] { return std::make_shared<BalanceRemoteDataSource>(locator.get<BalanceApiService>()); });
    // Registered under the interface, which is what the use cases ask for; the implementation type
    // itself cannot be looked up.
    locator.registerLazySingleton<BalanceRepository>(
        [&locator] { return std::make_shared<BalanceRepositoryImpl>(locator.get<BalanceRemoteDataSource>()); });
    locator.registerLazySingleton<ExtendRemoteDataSource>(
        [&locator] { return std::make_shared<ExtendRemoteDataSource>(locator.get<ExtendApiService>()); });
    locator.registerLazySingleton<ExtendRepository>(
        [&locator] { return std::make_shared<ExtendRepositoryImpl>(locator.get<ExtendRemoteDataSource>()); });
    registerBillingUseCases(locator);
    // Without this statement the function would not be a coroutine and would have no task to
    // return.
    co_return;
}

} // namespace tervane::billing
