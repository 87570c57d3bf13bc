/*
 * Provides the main shell's store and starts its session work; the area has no routes or screens.
 * The provider builds the store at once through makeMainStore, which hands it the session loads as
 * callables, so building the store loads nothing by itself.
 */
#include "areas/main_area.h"

#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/shell/billing_hook.h"
#include "areas/shell_wiring.h"
#include "router/pages.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

QList<ShellProvider> mainProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::main)
        return {};
    auto mainStore = provide<MainStore>(
        [wiring](ShellScope &) {
            auto *store = makeMainStore(wiring);
            // Started without waiting for it, so the store is returned to the shell while init()
            // may still be under way.
            shared::spawn(store->init());
            return store;
        },
        [](MainStore &store) { store.dispose(); });
    // Built at once: its session start runs right after.
    mainStore.lazy = false;
    return {mainStore};
}

} // namespace

Area mainArea()
{
    return {.name = "main", .routes = nullptr, .screens = nullptr, .providers = mainProviders};
}

MainStore *makeMainStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    const auto billing = locator.get<BillingHook>();
    MainStore::SessionLoads loads;
    // The lookup happens when the load runs, not now. The capture refers to the container itself
    // and not to the local name, so it stays valid after the return, provided the container
    // outlives the store.
    loads.proxies = [&locator](bool isGuest) { return locator.get<ProxyService>()->init(isGuest); };
    loads.orders = [&locator] { return locator.get<OrdersService>()->init(); };
    loads.settings = [&locator] { return locator.get<SettingsService>()->init(); };
    // The hook was looked up once above, and this copy of its pointer keeps it alive.
    loads.billing = [billing] { return billing->loadData(); };
    return new MainStore(locator.get<MainService>().get(), locator.get<LocaleService>().get(),
                         locator.get<DirectoryService>().get(), locator.get<SessionService>().get(), std::move(loads),
                         *wiring.navigation);
}

} // namespace tervane::app
