#pragma once

#include "areas/area.h"

namespace tervane::app {

class OrdersStore;

// The orders: the orders tab (a page of its own on the desktop) and the orders store.
[[nodiscard]] Area shopArea();

// The caller owns what it returns.
[[nodiscard]] OrdersStore *makeOrdersStore(const ShellWiring &wiring);

} // namespace tervane::app
