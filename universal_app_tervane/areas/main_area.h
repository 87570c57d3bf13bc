#pragma once

#include "areas/area.h"

namespace tervane::app {

class MainStore;

// The signed-in session's frame: the main store, built with the main shell.
[[nodiscard]] Area mainArea();

// The main store; its session start is the caller's to run (`MainStore::init`). The caller owns
// what it returns.
[[nodiscard]] MainStore *makeMainStore(const ShellWiring &wiring);

} // namespace tervane::app
