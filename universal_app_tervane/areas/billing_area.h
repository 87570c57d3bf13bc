#pragma once

#include "areas/area.h"

namespace tervane::app {

// Billing: the buying tab and order form, the balance with its payment pages and the partner
// programme. Its routes and stores come through the billing hook (RouteContext::billing, the
// container's BillingHook), so the program builds without billing's package.
[[nodiscard]] Area billingArea();

} // namespace tervane::app
