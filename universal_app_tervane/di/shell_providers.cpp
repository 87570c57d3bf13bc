#include "di/shell_providers.h"

#include "di/auth_store_provider.h"
#include "di/main_shell_providers.h"
#include "di/root_shell_providers.h"
#include "di/splash_store_provider.h"
#include "router/pages.h"

namespace tervane::app {

std::shared_ptr<ShellProviderRegistry> makeShellProviders(const ShellWiring &wiring)
{
    auto registry = std::make_shared<ShellProviderRegistry>();
    registry->setProviders(shells::root, [wiring] { return rootShellProviders(wiring); });
    registry->setProviders(shells::auth, [wiring] { return QList<ShellProvider>{authStoreProvider(wiring)}; });
    registry->setProviders(shells::splash, [wiring] { return QList<ShellProvider>{splashStoreProvider(wiring)}; });
    registry->setProviders(shells::main, [wiring] { return mainShellProviders(wiring); });
    return registry;
}

} // namespace tervane::app
