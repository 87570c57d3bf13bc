#include "di/shell_providers.h"

#include "app/logic/auth/auth_store.h"
#include "app/logic/splash/splash_store.h"
#include "di/main_shell_providers.h"
#include "di/root_shell_providers.h"
#include "di/store_factories.h"
#include "router/pages.h"

namespace tervane::app {

std::shared_ptr<ShellProviderRegistry> makeShellProviders(const ShellWiring &wiring)
{
    auto registry = std::make_shared<ShellProviderRegistry>();
    registry->setProviders(shells::root, [wiring] { return rootShellProviders(wiring); });
    // Built on first lookup with the localisation in force then; its fields go with the shell.
    registry->setProviders(shells::auth, [wiring] {
        return QList<ShellProvider>{provide<AuthStore>([wiring](ShellScope &) { return makeAuthStore(wiring); },
                                                       [](AuthStore &store) { store.disposeControllers(); })};
    });
    // Built with the shell: its flow starts then.
    registry->setProviders(shells::splash, [wiring] {
        auto splash = provide<SplashStore>([wiring](ShellScope &) { return makeSplashStore(wiring); });
        splash.lazy = false;
        return QList<ShellProvider>{splash};
    });
    registry->setProviders(shells::main, [wiring] { return mainShellProviders(wiring); });
    return registry;
}

} // namespace tervane::app
