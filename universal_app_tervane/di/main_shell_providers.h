#pragma once

#include "app/shell/shell_scope.h"

#include <QList>

namespace tervane::app {

struct ShellWiring;

// The main shell's stores: MainStore (built at once, its session start runs right after),
// ProxyStore, OrdersStore, LocalProxyFormFactory, billing's providers, SettingsStore and
// TicketsStore, then the lifecycle reactor.
[[nodiscard]] QList<ShellProvider> mainShellProviders(const ShellWiring &wiring);

} // namespace tervane::app
