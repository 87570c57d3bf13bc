#pragma once

#include "app/shell/shell_scope.h"

namespace tervane::app {

struct ShellWiring;

// The sign-in shell's AuthStore: built on first lookup from the container's AuthService and
// SessionService with the localisation in force then; its fields are released with the shell.
[[nodiscard]] ShellProvider authStoreProvider(const ShellWiring &wiring);

} // namespace tervane::app
