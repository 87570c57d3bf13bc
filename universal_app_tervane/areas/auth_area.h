#pragma once

#include "areas/area.h"

namespace tervane::app {

class AuthStore;

// Sign-in: the sign-in shell with its forms and documents page, and its store.
[[nodiscard]] Area authArea();

// The sign-in shell's store. The caller owns what it returns.
[[nodiscard]] AuthStore *makeAuthStore(const ShellWiring &wiring);

} // namespace tervane::app
