#pragma once

#include "areas/area.h"

namespace tervane::app {

class DebugStore;
class LogoStoreFactory;

// The developer's tools: the root shell's debug store and logo stores (the logo's taps open the
// developer dialog), the logs, the proxy checker and the speed test.
[[nodiscard]] Area debugArea();

// The root shell's debug objects. The caller owns what they return.
[[nodiscard]] DebugStore *makeDebugStore(const ShellWiring &wiring);
[[nodiscard]] LogoStoreFactory *makeLogoStoreFactory(const ShellWiring &wiring);

} // namespace tervane::app
