#pragma once

#include "areas/area.h"

namespace tervane::app {

class SplashStore;

// The start: the splash shell with its consent pages, the update page, and the splash store.
[[nodiscard]] Area splashArea();

// The splash shell's store. The caller owns what it returns.
[[nodiscard]] SplashStore *makeSplashStore(const ShellWiring &wiring);

} // namespace tervane::app
