#pragma once

#include "app/shell/shell_scope.h"

namespace tervane::app {

struct ShellWiring;

// The splash shell's SplashStore, built with the shell: that starts the splash flow.
[[nodiscard]] ShellProvider splashStoreProvider(const ShellWiring &wiring);

} // namespace tervane::app
