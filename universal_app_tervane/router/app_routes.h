#pragma once

#include "router/route.h"
#include "router/screen_table.h"

#include <functional>

namespace tervane::app {

// The program's route table is declared by its areas, each in a file of its own under areas/;
// areas/program_areas.cpp defines these functions by composing them.

// Billing's tab route ("/subsriptions") and detail routes, on the placeholder page until the
// screen table places billing's screens on them (areas/billing_area.cpp).
[[nodiscard]] QList<RouteNode> billingTabRoutes(bool isDesktop);
[[nodiscard]] QList<RouteNode> billingDetailRoutes(bool isDesktop);

// The routes billing adds to the main shell. The billing hook is one, so the route table needs
// nothing of billing.
class BillingRoutes {
public:
    virtual ~BillingRoutes() = default;
    // The tab routes inserted after "/home" and the detail routes appended after "/logs" in the
    // main shell.
    [[nodiscard]] virtual QList<RouteNode> mainTabRoutes(bool isDesktop) const
    {
        return billingTabRoutes(isDesktop);
    }
    [[nodiscard]] virtual QList<RouteNode> detailRoutes(bool isDesktop) const
    {
        return billingDetailRoutes(isDesktop);
    }
};

// What the route table depends on besides itself.
struct RouteContext {
    bool isDesktop = true;
    // Read when the sign-in shell's page is built: a guest on a phone slides in.
    std::function<bool()> isGuest;
    // Supplies the buying, balance, payment and partner-programme routes.
    const BillingRoutes *billing = nullptr;
    // The screens that replace the placeholder pages.
    ScreenTable screens;
};

// Every route of the program, top level in this order: the sign-in shell, the splash shell,
// "/force_update", "/no-internet" and the main shell. A route shows its screen from the context's
// table, else the placeholder page.
[[nodiscard]] QList<RouteNode> appRoutes(const RouteContext &context);

} // namespace tervane::app
