#pragma once

#include "app/shell/shell_scope.h"

#include <QList>

namespace tervane::app {

struct ShellWiring;

// The root shell's objects: the navigation objects, the session and version-check services,
// LocaleStore, DebugStore, LogoStoreFactory and DirectoryStore (disposed with the root view).
[[nodiscard]] QList<ShellProvider> rootShellProviders(const ShellWiring &wiring);

} // namespace tervane::app
