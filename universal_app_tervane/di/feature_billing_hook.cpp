#include "di/feature_billing_hook.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_service.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "di/billing_injection.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/async/await_all.h"
#include "shared/async/clock.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"

#include <QClipboard>
#include <QGuiApplication>

#include <type_traits>
#include <vector>

namespace tervane::app {

namespace {
BillingPlatform completed(BillingPlatform platform, NavigationService &navigation)
{
    if (!platform.showErrorSnackBar) {
        platform.showErrorSnackBar = [&navigation](const QString &text) {
            navigation.showSnackBar(text, 3, SnackBarType::error);
        };
    }
    if (!platform.writeClipboard) {
        platform.writeClipboard = [](const QString &text) {
            if (auto *clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        };
    }
    return platform;
}

// The clock handed in, else the program's once the initializer has registered it (so the
// program's tests run the stores' waits on theirs), else the system's.
std::shared_ptr<shared::Clock> clockFor(const BillingPlatform &platform, shared::ServiceLocator &locator)
{
    if (platform.clock)
        return platform.clock;
    if (locator.isRegistered<shared::Clock>())
        return locator.get<shared::Clock>();
    return std::make_shared<shared::SystemClock>();
}
} // namespace

FeatureBillingHook::FeatureBillingHook(shared::ServiceLocator &locator, NavigationService &navigation,
                                       BillingPlatform platform)
    : _locator(locator)
    , _navigation(navigation)
    , _platform(completed(std::move(platform), navigation))
{
}

QCoro::Task<> FeatureBillingHook::initialize()
{
    auto &locator = _locator;
    co_await billing::configureBillingInjection(locator);
    locator.registerLazySingleton<BalanceService>([&locator] {
        return std::make_shared<BalanceService>(locator.get<NetworkRequestHandler>(),
                                                *locator.get<billing::BillingUseCases>());
    });
    locator.registerLazySingleton<SubscriptionsService>([&locator] {
        return std::make_shared<SubscriptionsService>(locator.get<NetworkRequestHandler>(),
                                                      *locator.get<billing::BillingUseCases>());
    });
    const auto showErrorSnackBar = _platform.showErrorSnackBar;
    locator.registerLazySingleton<BalanceStore>(
        [&locator, showErrorSnackBar] {
            std::weak_ptr<shared::RuntimeFlavor> flavor;
            if (locator.isRegistered<shared::RuntimeFlavor>())
                flavor = locator.get<shared::RuntimeFlavor>();
            auto apiBaseUrl = [flavor] {
                const auto inForce = flavor.lock();
                return inForce ? inForce->apiBaseUrl() : QString();
            };
            return std::make_shared<BalanceStore>(locator.get<BalanceService>().get(), locator.get<MainService>().get(),
                                                  showErrorSnackBar, std::move(apiBaseUrl));
        },
        [](BalanceStore &store) { store.dispose(); });
}

bool FeatureBillingHook::isInitialized() const
{
    return _locator.isRegistered<BalanceStore>() && _locator.isRegistered<BalanceService>();
}

QCoro::Task<> FeatureBillingHook::onAppResumed()
{
    if (!isInitialized())
        co_return;
    const auto store = _locator.get<BalanceStore>();
    co_await store->refreshAfterExternalPayment();
}

QCoro::Task<> FeatureBillingHook::resetServices()
{
    if (!isInitialized())
        co_return;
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
    if (_locator.isRegistered<SubscriptionsService>())
        loads.push_back(_locator.get<SubscriptionsService>()->fetchSubscriptions());
    co_await shared::awaitAll(std::move(loads));
}

QCoro::Task<> FeatureBillingHook::updateBalance()
{
    if (!isInitialized())
        co_return;
    const auto service = _locator.get<BalanceService>();
    co_await service->fetchBalance();
}

QList<ShellProvider> FeatureBillingHook::createProviders() const
{
    if (!isInitialized())
        return {};
    auto &locator = _locator;
    // Each shell has its own buying form over the process's services.
    auto subscriptions = provide<SubscriptionsStore>([&locator, &navigation = _navigation,
                                                      platform = _platform](ShellScope &) {
        // Containers of views tried on their own may lack the other services; the form then goes
        // without what they give (default countries, refreshes after a purchase, navigation marks).
        const auto registered = [&locator]<typename Service>(std::type_identity<Service>) -> Service * {
            return locator.isRegistered<Service>() ? locator.get<Service>().get() : nullptr;
        };
        auto *proxyService = registered(std::type_identity<ProxyService>());
        auto *ordersService = registered(std::type_identity<OrdersService>());
        SubscriptionsStore::Platform storePlatform;
        storePlatform.clock = platform.clock;
        storePlatform.navigation = platform.subscriptionsNavigation
                                       ? platform.subscriptionsNavigation()
                                       : SubscriptionsStore::Navigation::over(navigation);
        // The program hands in its platform; containers of views tried on their own are desktop.
        storePlatform.isDesktop = platform.isDesktop.value_or(true);
        return new SubscriptionsStore(locator.get<SubscriptionsService>().get(),
                                      registered(std::type_identity<DirectoryService>()),
                                      locator.get<BalanceService>().get(), proxyService, ordersService,
                                      registered(std::type_identity<MainService>()), std::move(storePlatform));
    },
    [](SubscriptionsStore &store) { store.disposeControllers(); });

    // The container owns the balance store; the shell hands it on as it is.
    auto balance = provideExisting(locator.get<BalanceStore>());

    auto partner = provide<PartnerProgramStore>([&locator, platform = _platform](ShellScope &) {
        auto *service =
            new PartnerProgramService(locator.get<NetworkRequestHandler>(), *locator.get<billing::BillingUseCases>());
        auto *store = new PartnerProgramStore(service, clockFor(platform, locator), platform.writeClipboard);
        // Each shell's store brings its own service and takes it along when it goes.
        service->setParent(store);
        return store;
    },
    [](PartnerProgramStore &store) { store.dispose(); });
    return {subscriptions, balance, partner};
}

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
