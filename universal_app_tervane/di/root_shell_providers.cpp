#include "di/root_shell_providers.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "router/router.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

QList<ShellProvider> rootShellProviders(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    QList<ShellProvider> providers{
        provideExisting(wiring.navigation),
        provideExisting(wiring.panel),
        provideExisting(wiring.router),
        // The session is read by the bars and the frames.
        provideExisting(locator.get<SessionService>().get()),
        // The update page and dialog reach the store through it.
        provideExisting(locator.get<VersionCheckService>().get()),
    };

    auto localeStore = provide<LocaleStore>([wiring](ShellScope &) { return makeLocaleStore(wiring); });
    // The root view reads it at once.
    localeStore.lazy = false;
    providers.append(localeStore);
    // One for the whole program; it has no dispose step.
    providers.append(provide<DebugStore>([wiring](ShellScope &) { return makeDebugStore(wiring); }));
    // Every logo view and the version line make their own logo store through it.
    providers.append(provide<LogoStoreFactory>([wiring](ShellScope &) { return makeLogoStoreFactory(wiring); }));
    providers.append(provide<DirectoryStore>([wiring](ShellScope &) { return makeDirectoryStore(wiring); },
                                             [](DirectoryStore &store) { store.disposeControllers(); }));
    return providers;
}

} // namespace tervane::app
