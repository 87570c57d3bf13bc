#pragma once

#include "app/shell/shell_scope.h"
#include "areas/shell_wiring.h"

#include <memory>

namespace tervane::app {

// The stores each shell provides: every area's providers for it, in area order
// (areas/program_areas.h). The root shell encloses every other shell, so the splash and sign-in
// pages reach its objects too.
[[nodiscard]] std::shared_ptr<ShellProviderRegistry> makeShellProviders(const ShellWiring &wiring);

} // namespace tervane::app
