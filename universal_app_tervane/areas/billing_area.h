#pragma once

#include "areas/area.h"

namespace tervane::app {

class BalanceStore;
class PartnerProgramStore;
class SubscriptionsStore;

// Billing: the buying tab and order form, the balance with its payment pages and the partner
// programme. Its routes and stores come through the billing hook (RouteContext::billing, the
// container's BillingHook), so the program builds without billing's package.
[[nodiscard]] Area billingArea();

// The caller owns what these return. Each reads the billing services and use cases the container
// holds, and runs its waits on the shell's clock (the program's in the program, a test's fake one
// in a test).
// The buying form of one main shell; starts loading the price list as it is built. Services the
// container lacks (views tried on their own) are done without.
[[nodiscard]] SubscriptionsStore *makeSubscriptionsStore(const ShellWiring &wiring);
// Brings its own service, which goes with it; starts loading as it is built.
[[nodiscard]] PartnerProgramStore *makePartnerProgramStore(const ShellWiring &wiring);
// The balance state, kept by the container across shells; its error snack bars go through the
// wiring's navigation.
[[nodiscard]] BalanceStore *makeBalanceStore(const ShellWiring &wiring);

} // namespace tervane::app
