/*
 * Declares the orders page, as a tab and as a desktop page, and provides the orders store to the
 * main shell, which both routes lie inside.
 */
#include "areas/shop_area.h"

#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/orders/orders_store.h"
#include "areas/shell_wiring.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

void shopRoutes(RouteSlots &table, const RouteContext &)
{
    // Appended after the home tab and before the settings tab, following programAreas.
    table.mainTabs.append(route(paths::orders, pages::placeholder, PageKind::fade));
    table.main.append(route(paths::ordersDesktop, pages::placeholder));
}

void shopScreens(ScreenTable &screens)
{
    // One QML page serves both routes, so its needs are listed once and cannot drift apart.
    const QString orders = QStringLiteral("qrc:/Tervane/Shop/OrdersRoutePage.qml");
    const auto ordersNeeds = needs<OrdersStore, MainStore, DirectoryStore>();
    screens.setRoute(paths::orders, orders, ordersNeeds);
    screens.setRoute(paths::ordersDesktop, orders, ordersNeeds);
}

QList<ShellProvider> shopProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::main)
        return {};
    // The wiring is copied because the store may be built long after this call; the second
    // callback disposes its controllers when the shell lets it go.
    return {provide<OrdersStore>([wiring](ShellScope &) { return makeOrdersStore(wiring); },
                                 [](OrdersStore &store) { store.disposeControllers(); })};
}

} // namespace

Area shopArea()
{
    return {.name = "shop", .routes = shopRoutes, .screens = shopScreens, .providers = shopProviders};
}

OrdersStore *makeOrdersStore(const ShellWiring &wiring)
{
    return new OrdersStore(wiring.locator->get<OrdersService>().get());
}

} // namespace tervane::app
