#pragma once

#include "areas/area.h"

namespace tervane::app {

// The program's areas in order. The order places the top-level routes (sign-in shell, splash
// shell, update and no-internet pages), the main shell's tabs, and each shell's providers (a
// shell builds its eager stores and disposes of them, newest first, in this order).
[[nodiscard]] QList<Area> programAreas();

// Every area's providers for a shell, in area order.
[[nodiscard]] QList<ShellProvider> areaProviders(const QString &shell, const ShellWiring &wiring);

// The shells the areas provide for (every shell of the route table, and the root).
[[nodiscard]] QStringList areaShells();

} // namespace tervane::app
