/*
 * Puts the billing services and stores into the container and serves the shell from them.
 * initialize has to finish first: until then the lifecycle, loading and balance calls return
 * without doing anything and createProviders gives an empty list. The balance service and store
 * live in the container and are shared by its users, while the subscription and partner stores are
 * made anew for each shell. Routes and page URLs are fixed and need no registration.
 */
#include "di/feature_billing_hook.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/network/network_request_handler.h"
#include "areas/billing_area.h"
#include "areas/shell_wiring.h"
#include "di/billing_injection.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/async/await_all.h"
#include "shared/di/service_locator.h"

#include <vector>

namespace tervane::app {

// Both references are only kept here; nothing is registered until initialize runs. The container
// and the navigation service must outlive the hook and the factories it registers.
FeatureBillingHook::FeatureBillingHook(shared::ServiceLocator &locator, NavigationService &navigation)
    : _locator(locator)
    , _navigation(navigation)
{
}

QCoro::Task<> FeatureBillingHook::initialize()
{
    // The factories below run long after this coroutine has ended. Capturing through this
    // reference binds them to the container itself, not to the hook or to the coroutine's frame.
    auto &locator = _locator;
    // The billing package comes first because the services registered below are built over its
    // BillingUseCases.
    co_await billing::configureBillingInjection(locator);
    locator.registerLazySingleton<BalanceService>([&locator] {
        return std::make_shared<BalanceService>(locator.get<NetworkRequestHandler>(),
                                                *locator.get<billing::BillingUseCases>());
    });
    locator.registerLazySingleton<SubscriptionsService>([&locator] {
        return std::make_shared<SubscriptionsService>(locator.get<NetworkRequestHandler>(),
                                                      *locator.get<billing::BillingUseCases>());
    });
    // The wiring carries just the container and the navigation service, since no shell exists at
    // this point. The shared pointer takes ownership of the raw store the factory returns, and the
    // second callback tells the container how to dispose of it. This registration is the last one,
    // so isInitialized cannot turn true halfway through.
    locator.registerLazySingleton<BalanceStore>(
        [wiring = ShellWiring{.locator = &locator, .navigation = &_navigation}] {
            return std::shared_ptr<BalanceStore>(makeBalanceStore(wiring));
        },
        [](BalanceStore &store) { store.dispose(); });
}

bool FeatureBillingHook::isInitialized() const
{
    // Both are checked because the callers differ in what they look up: onAppResumed and
    // createProviders need the store, loadData and updateBalance the service.
    return _locator.isRegistered<BalanceStore>() && _locator.isRegistered<BalanceService>();
}

QCoro::Task<> FeatureBillingHook::onAppResumed()
{
    if (!isInitialized())
        co_return;
    // The local shared pointer keeps the store's memory alive across the await, even if
    // resetServices drops the container's instance meanwhile.
    const auto store = _locator.get<BalanceStore>();
    co_await store->refreshAfterExternalPayment();
}

QCoro::Task<> FeatureBillingHook::resetServices()
{
    if (!isInitialized())
        co_return;
    // The store goes first, so the balance service is still in place while the store is dropped.
    _locator.resetLazySingleton<BalanceStore>();
    _locator.resetLazySingleton<BalanceService>();
    co_return;
}

QCoro::Task<> FeatureBillingHook::loadData()
{
    if (!isInitialized())
        co_return;
    const auto service = _locator.get<BalanceService>();
    // The loads run side by side: a QCoro task starts as soon as it is called, so both are under
    // way before the wait below. With SubscriptionsService registered the list holds two tasks,
    // without it one.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(service->init());
    if (_locator.isRegistered<SubscriptionsService>())
        loads.push_back(_locator.get<SubscriptionsService>()->fetchSubscriptions());
    co_await shared::awaitAll(std::move(loads));
}

QCoro::Task<> FeatureBillingHook::updateBalance()
{
    if (!isInitialized())
        co_return;
    // Held locally for the same reason as the store in onAppResumed: a sign-out during the request
    // must not free the service under it.
    const auto service = _locator.get<BalanceService>();
    co_await service->fetchBalance();
}

QList<ShellProvider> FeatureBillingHook::createProviders(const ShellWiring &wiring) const
{
    // Without this check the lookup of BalanceStore below would ask for something never
    // registered. The check reads the hook's own container and the lookup the one in the wiring,
    // so the two have to be the same.
    if (!isInitialized())
        return {};
    // Each shell has its own buying form over the process's services.
    auto subscriptions = provide<SubscriptionsStore>([wiring](ShellScope &) { return makeSubscriptionsStore(wiring); },
                                                     [](SubscriptionsStore &store) { store.disposeControllers(); });
    // The container owns the balance store; the shell hands it on as it is.
    auto balance = provideExisting(wiring.locator->get<BalanceStore>());
    // The wiring is captured by value because the maker runs on first lookup, when the caller's
    // reference may no longer be valid.
    auto partner = provide<PartnerProgramStore>([wiring](ShellScope &) { return makePartnerProgramStore(wiring); },
                                                [](PartnerProgramStore &store) { store.dispose(); });
    return {subscriptions, balance, partner};
}

// The route and page methods do not check isInitialized, as they look nothing up in the container.
QList<RouteNode> FeatureBillingHook::mainTabRoutes(bool isDesktop) const
{
    return billingTabRoutes(isDesktop);
}

QList<RouteNode> FeatureBillingHook::detailRoutes(bool isDesktop) const
{
    return billingDetailRoutes(isDesktop);
}

QString FeatureBillingHook::balanceHeaderPage() const
{
    return QStringLiteral("qrc:/Tervane/Billing/BalanceHeaderWidget.qml");
}

QString FeatureBillingHook::subscriptionsPanelPage() const
{
    return QStringLiteral("qrc:/Tervane/Shop/SubscriptionsRoutePage.qml");
}

} // namespace tervane::app
