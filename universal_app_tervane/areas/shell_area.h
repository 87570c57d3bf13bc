#pragma once

#include "areas/area.h"

namespace tervane::app {

class LocaleStore;

// The program's frame: the root shell's navigation objects, session and version check, the
// locale store every view reads, and the no-internet page.
[[nodiscard]] Area shellArea();

// The root shell's locale store. The caller owns what it returns.
[[nodiscard]] LocaleStore *makeLocaleStore(const ShellWiring &wiring);

} // namespace tervane::app
