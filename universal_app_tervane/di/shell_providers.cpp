/*
 * Registers, for each area shell, a callback that builds its provider list.
 */
#include "di/shell_providers.h"

#include "areas/program_areas.h"

namespace tervane::app {

std::shared_ptr<ShellProviderRegistry> makeShellProviders(const ShellWiring &wiring)
{
    auto registry = std::make_shared<ShellProviderRegistry>();
    // Captured by value, since the callbacks outlive this loop and call.
    for (const QString &shell : areaShells())
        registry->setProviders(shell, [wiring, shell] { return areaProviders(shell, wiring); });
    return registry;
}

} // namespace tervane::app
