/*
 * Connects the app to the billing package through the service container. The constructor fills
 * gaps in the platform callbacks, and initialize() registers BalanceService and BalanceStore as
 * lazy singletons. The other operations first ask isInitialized() and do nothing, or return an
 * empty value, until both are registered. The shell gets the container's balance store as it is,
 * but a partner program store built by its own provider.
 */
#include "app/logic/hooks/feature_billing_hook.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_service.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/main/main_service.h"
#include "app/navigation/navigation_service.h"
#include "feature_billing/data/di/billing_injection.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/async/await_all.h"
#include "shared/async/clock.h"
#include "shared/di/service_locator.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

namespace tervane::app {

namespace {
// Fills only the members left empty and keeps those the caller set, so later code can use the
// error callback, the clock and the clipboard writer without checking them.
BillingPlatform completed(BillingPlatform platform)
{
    if (!platform.showErrorSnackBar) {
        platform.showErrorSnackBar = [](const QString &text) {
            navigationService().showSnackBar(text, 3, SnackBarType::error);
        };
    }
    if (!platform.clock)
        platform.clock = std::make_shared<shared::SystemClock>();
    if (!platform.writeClipboard) {
        platform.writeClipboard = [](const QString &text) {
            if (auto *clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        };
    }
    return platform;
}
} // namespace

FeatureBillingHook::FeatureBillingHook(shared::ServiceLocator &locator, BillingPlatform platform)
    : _locator(locator)
    , _platform(completed(std::move(platform)))
{
}

QCoro::Task<> FeatureBillingHook::initialize()
{
    // The factories capture the container, not this hook, so they do not depend on the hook's
    // lifetime; the container has to outlive them. They run at the first lookup, not here.
    auto &locator = _locator;
    co_await billing::configureBillingInjection(locator);
    locator.registerLazySingleton<BalanceService>(
        [&locator] { return std::make_shared<BalanceService>(*locator.get<billing::BillingUseCases>()); });
    // The buying form's SubscriptionsService is registered here, between the balance service and
    // store, on its own BillingUseCases with an empty price list.
    const auto showErrorSnackBar = _platform.showErrorSnackBar;
    // The store is handed raw pointers from get(), so it does not share ownership of the services;
    // the container keeps them alive.
    locator.registerLazySingleton<BalanceStore>(
        [&locator, showErrorSnackBar] {
            return std::make_shared<BalanceStore>(locator.get<BalanceService>().get(),
                                                  locator.get<MainService>().get(), showErrorSnackBar);
        },
        [](BalanceStore &store) { store.dispose(); });
}

bool FeatureBillingHook::isInitialized() const
{
    // Asks about registration only, so the check itself builds neither object.
    return _locator.isRegistered<BalanceStore>() && _locator.isRegistered<BalanceService>();
}

QCoro::Task<> FeatureBillingHook::onAppResumed()
{
    if (!isInitialized())
        co_return;
    // The shared pointer keeps the store object alive across the wait, even if resetServices()
    // drops it from the container meanwhile.
    const auto store = _locator.get<BalanceStore>();
    co_await store->refreshAfterExternalPayment();
}

QCoro::Task<> FeatureBillingHook::resetServices()
{
    if (!isInitialized())
        co_return;
    // The store goes first because it was built on a raw pointer to the service; the reverse order
    // would leave it for a moment with a service already released.
    _locator.resetLazySingleton<BalanceStore>();
    _locator.resetLazySingleton<BalanceService>();
    co_return;
}

QCoro::Task<> FeatureBillingHook::loadData()
{
    if (!isInitialized())
        co_return;
    const auto service = _locator.get<BalanceService>();
    std::vector<QCoro::Task<>> loads;
    loads.push_back(service->init());
    // The price table loads here beside the balance once SubscriptionsService is registered.
    co_await shared::awaitAll(std::move(loads));
}

QCoro::Task<> FeatureBillingHook::updateBalance()
{
    if (!isInitialized())
        co_return;
    const auto service = _locator.get<BalanceService>();
    co_await service->fetchBalance();
}

QString FeatureBillingHook::readBalance() const
{
    // The lookup builds the store if nothing has used it yet. Before initialization a default
    // Money is formatted instead, so the caller still gets a text with the dollar sign.
    const auto store = isInitialized() ? _locator.get<BalanceStore>() : nullptr;
    const billing::Money balance = store ? store->currentBalance().balance : billing::Money();
    return QLatin1Char('$') + balance.toString();
}

QList<ShellProvider> FeatureBillingHook::createProviders() const
{
    if (!isInitialized())
        return {};
    auto &locator = _locator;
    // The container owns the balance store; the shell hands it on as it is.
    const auto balanceStore = locator.get<BalanceStore>();
    // Not owned, because the container manages this store's life. The callback holds a shared
    // pointer, so the raw pointer it returns stays valid as long as the provider is kept.
    ShellProvider balance;
    balance.type = QStringLiteral("BalanceStore");
    balance.lazy = false;
    balance.owned = false;
    balance.create = [balanceStore](ShellScope &) -> QObject * { return balanceStore.get(); };

    ShellProvider partner;
    partner.type = QStringLiteral("PartnerProgramStore");
    // Runs once for each store wanted, with its own copy of the platform callbacks, so it does not
    // reach back into the hook. The clock inside is a shared pointer and thus common to these
    // stores.
    partner.create = [&locator, platform = _platform](ShellScope &) -> QObject * {
        auto *service = new PartnerProgramService(*locator.get<billing::BillingUseCases>());
        auto *store = new PartnerProgramStore(service, platform.clock, platform.writeClipboard);
        // Each shell's store brings its own service and takes it along when it goes.
        service->setParent(store);
        return store;
    };
    // The cast holds because the create callback above returns a PartnerProgramStore.
    partner.dispose = [](QObject *store) { static_cast<PartnerProgramStore *>(store)->dispose(); };
    return {balance, partner};
}

} // namespace tervane::app
