// The program composed of its areas: the route table (appRoutes), the screen table (appScreens)
// and the shells' providers, each the areas' declarations in area order.
#include "areas/program_areas.h"

#include "areas/auth_area.h"
#include "areas/billing_area.h"
#include "areas/debug_area.h"
#include "areas/lifecycle_area.h"
#include "areas/main_area.h"
#include "areas/proxy_area.h"
#include "areas/settings_area.h"
#include "areas/shell_area.h"
#include "areas/shop_area.h"
#include "areas/splash_area.h"
#include "areas/support_area.h"
#include "router/pages.h"

namespace tervane::app {

namespace {

// Puts each screen of the table on its route; routes without one keep their page.
void placeScreens(QList<RouteNode> &nodes, const QString &parentPath, const ScreenTable &screens)
{
    for (RouteNode &node : nodes) {
        const QString full = node.isShell() ? parentPath : joinPath(parentPath, node.path);
        if (!node.isShell() && node.page == pages::placeholder)
            node.page = screens.route(full);
        placeScreens(node.children, full, screens);
    }
}

} // namespace

QList<Area> programAreas()
{
    // The main shell's tabs follow the order of proxy, billing, shop, settings and support.
    return {authArea(),  splashArea(),  shellArea(),    debugArea(),    mainArea(),     proxyArea(),
            billingArea(), shopArea(), settingsArea(), supportArea(), lifecycleArea()};
}

QList<ShellProvider> areaProviders(const QString &shell, const ShellWiring &wiring)
{
    QList<ShellProvider> providers;
    for (const Area &area : programAreas()) {
        if (area.providers)
            providers.append(area.providers(shell, wiring));
    }
    return providers;
}

QStringList areaShells()
{
    return {shells::root,   shells::auth, shells::authFlow, shells::splash,
            shells::permission, shells::main, shells::mainTab};
}

QList<RouteNode> appRoutes(const RouteContext &context)
{
    RouteSlots table;
    for (const Area &area : programAreas()) {
        if (area.routes)
            area.routes(table, context);
    }
    QList<RouteNode> main{shellRoute(shells::mainTab, pages::mainTabShell, table.mainTabs)};
    main.append(table.main);
    QList<RouteNode> routes = table.topLevel;
    routes.append(shellRoute(shells::main, pages::mainShell, main));
    placeScreens(routes, QString(), context.screens);
    return routes;
}

ScreenTable appScreens()
{
    ScreenTable screens;
    for (const Area &area : programAreas()) {
        if (area.screens)
            area.screens(screens);
    }
    return screens;
}

} // namespace tervane::app
