#pragma once

#include "areas/area.h"

namespace tervane::app {

class AppLifecycleReactor;

// The program's lifecycle: the reactor the main shell builds last, which resumes and backgrounds
// the stores built by then.
[[nodiscard]] Area lifecycleArea();

// Resumes and backgrounds the stores of `scope` that are built by then, and billing. The caller
// owns what it returns.
[[nodiscard]] AppLifecycleReactor *makeAppLifecycleReactor(const ShellWiring &wiring, ShellScope &scope);

} // namespace tervane::app
