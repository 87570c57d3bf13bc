// The main shell's stores.
#include "di/store_factories.h"

#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/app_lifecycle_reactor.h"
#include "app/shell/billing_hook.h"
#include "build_settings.h"
#include "di/shell_providers.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <QPointer>

namespace tervane::app {

namespace {

// The shell's clock outlives every store of the shell: shared without ownership.
std::shared_ptr<shared::Clock> borrowedClock(const ShellWiring &wiring)
{
    // This is the aliasing constructor with an empty owner: the result points at the clock but has
    // a use count of zero and never deletes it. A weak pointer made from it would count as
    // expired, so the users of this clock must hold the shared pointer itself.
    return std::shared_ptr<shared::Clock>(std::shared_ptr<shared::Clock>(), wiring.clock);
}

} // namespace

// Gives MainStore its services and the four loads of a session start. The loads are closures, so
// the store decides when each one runs.
MainStore *makeMainStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    const auto billing = locator.get<BillingHook>();
    MainStore::SessionLoads loads;
    // The proxy, order and settings services are looked up when their load runs, not here.
    // Capturing the container by reference is sound after this function returns, because the
    // reference names the container and not the wiring.
    loads.proxies = [&locator](bool isGuest) { return locator.get<ProxyService>()->init(isGuest); };
    loads.orders = [&locator] { return locator.get<OrdersService>()->init(); };
    loads.settings = [&locator] { return locator.get<SettingsService>()->init(); };
    loads.billing = [billing] { return billing->loadData(); };
    return new MainStore(locator.get<MainService>().get(), locator.get<LocaleService>().get(),
                         locator.get<DirectoryService>().get(), locator.get<SessionService>().get(), std::move(loads),
                         *wiring.navigation);
}

// Builds the proxy store from the inside out: a client over the platform interface, the VPN core
// over the client, the engine over the core, and the store over the engine. Each call makes a new
// chain of these, while the services come from the container.
ProxyStore *makeProxyStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    ProxyStore::Dependencies dependencies;
    dependencies.proxyService = locator.get<ProxyService>().get();
    dependencies.session = locator.get<SessionService>().get();
    dependencies.localization = locator.get<shared::LocalizationService>().get();
    // The user's default protocol comes with the settings and follows them.
    dependencies.settings = locator.get<SettingsService>().get();
    dependencies.clock = borrowedClock(wiring);
    // The core shares the clock set just above, so that assignment has to come before this one.
    ProxyVpnCoreEnvironment core{
        .client = std::make_shared<SingboxCoreClient>(locator.get<tessel::singbox::SingboxPlatformInterface>()),
        .clock = dependencies.clock};
    // The closure copies the raw localization pointer, so it must already be set. Calling it each
    // time gives the core the current localizations and not those of the moment it was built.
    core.localizations = [localization = dependencies.localization] { return localization->localizations(); };
    dependencies.engine = std::make_shared<ProxyVpnEngine>(ProxyVpnCore::create(std::move(core)),
                                                           locator.get<VpnTrafficService>().get());
    dependencies.updateBalance = [billing = locator.get<BillingHook>()] { return billing->updateBalance(); };
    // The dependencies are moved into the store, so nothing may read them after this line.
    auto *store = new ProxyStore(std::move(dependencies));
    // A session's end stops the VPN through the store while it drives it.
    if (const auto vpn = locator.tryGet<SessionVpn>())
        vpn->attach(store);
    return store;
}

// Undoes what makeProxyStore set up. The store is detached first, so a session ending from then on
// no longer reaches a store whose controllers are gone.
void disposeProxyStore(const ShellWiring &wiring, ProxyStore &store)
{
    if (const auto vpn = wiring.locator->tryGet<SessionVpn>())
        vpn->detach(&store);
    store.disposeControllers();
}

OrdersStore *makeOrdersStore(const ShellWiring &wiring)
{
    return new OrdersStore(wiring.locator->get<OrdersService>().get());
}

// The form factory works on the same ProxyService instance as the proxy store, and gets the
// shell's navigation and panel as they stand in the wiring.
LocalProxyFormFactory *makeLocalProxyFormFactory(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    LocalProxyFormFactory::Dependencies dependencies;
    dependencies.proxyService = locator.get<ProxyService>().get();
    dependencies.localization = locator.get<shared::LocalizationService>().get();
    dependencies.navigation = wiring.navigation;
    dependencies.panel = wiring.panel;
    dependencies.clock = borrowedClock(wiring);
    return new LocalProxyFormFactory(std::move(dependencies));
}

// Wires the settings store mostly through closures, so it can check proxies, navigate and end the
// session without knowing the classes behind them. The closures hold the services they call as
// shared pointers; the services passed with .get() stay owned by the container.
SettingsStore *makeSettingsStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    // The closures below copy this pointer. Capturing the wiring by reference would leave them
    // with a dangling one once this function returns.
    auto *navigation = wiring.navigation;
    const auto billing = locator.get<BillingHook>();
    SettingsStore::Dependencies dependencies;
    dependencies.mainService = locator.get<MainService>().get();
    dependencies.settingsService = locator.get<SettingsService>().get();
    // The list is taken by value and moved on, so the caller's list is not touched and no second
    // copy is made here.
    dependencies.checkProxy = [proxies = locator.get<ProxyService>()](QList<domain::CheckProxyModel> entries) {
        return proxies->checkProxy(std::move(entries));
    };
    dependencies.checkSpeed = [proxies = locator.get<ProxyService>()](QList<domain::ProxyModel> list,
                                                                      shared::TypeProxyEnum protocol) {
        return proxies->checkSpeed(std::move(list), protocol);
    };
    dependencies.session = locator.get<SessionService>().get();
    dependencies.debugService = locator.get<DebugService>().get();
    dependencies.areNotificationsEnabled = [notifications = locator.get<NotificationService>()] {
        return notifications->areNotificationsEnabled();
    };
    dependencies.navigation.go = [navigation](const QString &path) { navigation->go(path); };
    dependencies.navigation.push = [navigation](const QString &path, const QVariant &extra) {
        navigation->push(path, extra);
    };
    dependencies.navigation.pushReplacement = [navigation](const QString &path) { navigation->pushReplacement(path); };
    dependencies.navigation.showSnackBar = [navigation](const QString &text, int seconds, SnackBarType type) {
        navigation->showSnackBar(text, seconds, type);
    };
    // Opening a link goes through MainService, unlike the other navigation callbacks, which go to
    // the navigation service.
    dependencies.navigation.openUrl = [mainService = locator.get<MainService>()](QString url) {
        return mainService->openExternalUrl(std::move(url));
    };
    dependencies.clock = wiring.clock;
    // The store picks the destination and this closure passes it on, whereas the splash store ends
    // the session without naming one.
    dependencies.endSession = [end = locator.get<SessionEnd>()](SessionEnd::Destination destination) {
        return end->endSession(destination);
    };
    // Asked anew on each call, so the store sees the hook's present answer and not the one from
    // when it was built.
    dependencies.isBillingAvailable = [billing] { return billing->isAvailable(); };
    // There are just two layouts here: whatever is not marked as a phone counts as desktop.
    dependencies.isDesktop = !wiring.isPhone;
    dependencies.version = QString::fromUtf8(build::version);
    return new SettingsStore(std::move(dependencies));
}

TicketsStore *makeTicketsStore(const ShellWiring &wiring)
{
    return new TicketsStore(wiring.locator->get<TicketsService>().get(), *wiring.navigation);
}

// Turns application events into calls on the stores of this shell and on billing. The store
// targets ask the scope at the time of the event, so a store built after the reactor is still
// reached.
AppLifecycleReactor *makeAppLifecycleReactor(const ShellWiring &wiring, ShellScope &scope)
{
    AppLifecycleReactor::Targets targets;
    // The scope goes before the reactor, which is deleted only once the event loop runs again:
    // a window event in that gap must find the scope gone, not read freed memory.
    const QPointer<ShellScope> guardedScope(&scope);
    // A store not built yet has nothing to resume.
    const auto builtProxyStore = [guardedScope]() -> ProxyStore * {
        // isBuilt is asked before lookup because looking up a lazy store would build it. For
        // example, with the scope alive and no ProxyStore built yet, the result is null and the
        // event passes without starting the VPN chain.
        return guardedScope && guardedScope->isBuilt<ProxyStore>() ? guardedScope->lookup<ProxyStore>() : nullptr;
    };
    targets.proxyResumed = [builtProxyStore] {
        if (auto *store = builtProxyStore())
            shared::spawn(store->onAppResumed());
    };
    // Unlike the resume target this one hands the task back, so the reactor can wait for the
    // store's work before the application goes to the background.
    targets.proxyBackgrounded = [builtProxyStore]() -> QCoro::Task<> {
        if (auto *store = builtProxyStore())
            return store->onAppBackgrounded();
        // With no store there is still a task to return, one that finishes at once. The inner
        // lambda captures nothing, so its coroutine does not depend on the temporary lambda
        // object.
        return []() -> QCoro::Task<> { co_return; }();
    };
    // The permission can be changed in the system's settings while the application is away, so the
    // settings store reads it again. The scope is checked first, for the gap described above.
    targets.syncNotificationPermission = [guardedScope] {
        if (guardedScope && guardedScope->isBuilt<SettingsStore>())
            shared::spawn(guardedScope->lookup<SettingsStore>()->syncNotificationPermission());
    };
    // Billing is held by shared pointer and does not go through the scope, so this target needs no
    // guard.
    targets.billingResumed = [billing = wiring.locator->get<BillingHook>()] { shared::spawn(billing->onAppResumed()); };
    auto *lifecycle = new AppLifecycleReactor(std::move(targets), wiring.clock);
    // Without an application in the wiring the reactor is still made, but it is not attached to
    // any event source here.
    if (wiring.application)
        lifecycle->observe(wiring.application);
    return lifecycle;
}

} // namespace tervane::app
