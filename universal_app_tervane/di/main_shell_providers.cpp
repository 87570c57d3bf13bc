/*
 * Lists how each store of the main shell is made and disposed of, without making any of them yet.
 * Each maker runs later and therefore holds its own copy of the wiring, whose pointers must stay
 * valid while the shell lives. MainStore, SettingsStore and the lifecycle reactor are marked as
 * not lazy; the reactor comes last and reaches the other stores through the scope.
 */
#include "di/main_shell_providers.h"

#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/shell/app_lifecycle_reactor.h"
#include "app/shell/billing_hook.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

QList<ShellProvider> mainShellProviders(const ShellWiring &wiring)
{
    auto mainStore = provide<MainStore>(
        [wiring](ShellScope &) {
            auto *store = makeMainStore(wiring);
            // The session start is spawned, not awaited, so the store is returned while its loads
            // may still be running.
            shared::spawn(store->init());
            return store;
        },
        [](MainStore &store) { store.dispose(); });
    // A lazy MainStore would hold back the session's loads until some view asked for it.
    mainStore.lazy = false;

    QList<ShellProvider> providers{
        mainStore,
        provide<ProxyStore>([wiring](ShellScope &) { return makeProxyStore(wiring); },
                            [wiring](ProxyStore &store) { disposeProxyStore(wiring, store); }),
        provide<OrdersStore>([wiring](ShellScope &) { return makeOrdersStore(wiring); },
                             [](OrdersStore &store) { store.disposeControllers(); }),
        provide<LocalProxyFormFactory>([wiring](ShellScope &) { return makeLocalProxyFormFactory(wiring); }),
    };
    providers.append(wiring.locator->get<BillingHook>()->createProviders());

    auto settingsStore = provide<SettingsStore>([wiring](ShellScope &) { return makeSettingsStore(wiring); },
                                                [](SettingsStore &store) { store.disposeControllers(); });
    // Made with the shell: it reads the system's notification permission from the start.
    settingsStore.lazy = false;
    providers.append(settingsStore);

    // Built when a support view first asks for it; building it loads the first page of tickets.
    providers.append(provide<TicketsStore>([wiring](ShellScope &) { return makeTicketsStore(wiring); },
                                           [](TicketsStore &store) { store.disposeControllers(); }));

    // The reactor gets the scope itself and not the stores, so it can ask which of them have been
    // built.
    auto reactor = provide<AppLifecycleReactor>(
        [wiring](ShellScope &scope) { return makeAppLifecycleReactor(wiring, scope); });
    // A lazy reactor would miss the application's events until something looked it up.
    reactor.lazy = false;
    providers.append(reactor);
    return providers;
}

} // namespace tervane::app
