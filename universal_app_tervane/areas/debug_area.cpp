/*
 * Declares the developer tools, split over two shells: the pages join the main shell's routes,
 * while the two providers belong to the root shell. A nested page gets its screen under its
 * parent's path joined to its own, so the paths in debugRoutes and debugScreens have to change
 * together. The provider closures call the public make functions, which take their services from
 * the container.
 */
#include "areas/debug_area.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_store.h"
#include "areas/shell_wiring.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

using pages::placeholder;

void debugRoutes(RouteSlots &table, const RouteContext &)
{
    // These pages slide on the desktop too, because the route context, and with it isDesktop, is
    // not read here.
    table.main.append({
        route(paths::checkSpeed, placeholder, PageKind::slide,
              {
                  route(paths::filter, placeholder, PageKind::slide),
                  route(paths::resultCheckSpeed, placeholder, PageKind::slide),
              }),
        route(paths::checkProxy, placeholder, PageKind::slide,
              {route(paths::resultCheckProxy, placeholder, PageKind::slide)}),
        route(paths::logs, placeholder, PageKind::slide),
    });
}

void debugScreens(ScreenTable &screens)
{
    screens.setRoute(paths::logs, QStringLiteral("qrc:/Tervane/Settings/LogsRoutePage.qml"));
    screens.setRoute(paths::checkProxy, QStringLiteral("qrc:/Tervane/Settings/CheckProxyRoutePage.qml"),
                     needs<SettingsStore>());
    // One result page for the checker's own check and for the proxy details' check (placed by
    // the proxy area).
    screens.setRoute(paths::checkProxy + paths::resultCheckProxy,
                     QStringLiteral("qrc:/Tervane/Settings/ResultCheckProxyRoutePage.qml"), needs<SettingsStore>());
    screens.setRoute(paths::checkSpeed, QStringLiteral("qrc:/Tervane/Settings/CheckSpeedRoutePage.qml"),
                     needs<SettingsStore, ProxyStore, DirectoryStore>());
    // This page takes OrdersStore in addition to the three stores that the speed test above it
    // reads.
    screens.setRoute(paths::checkSpeed + paths::filter, QStringLiteral("qrc:/Tervane/Proxy/FilterRoutePage.qml"),
                     needs<ProxyStore, SettingsStore, OrdersStore, DirectoryStore>());
    screens.setRoute(paths::checkSpeed + paths::resultCheckSpeed,
                     QStringLiteral("qrc:/Tervane/Settings/ResultCheckSpeedRoutePage.qml"),
                     needs<SettingsStore, DirectoryStore>());
}

QList<ShellProvider> debugProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::root)
        return {};
    // The wiring is captured by value, because the closures can run after this function has
    // returned, when its reference parameter may be gone.
    return {
        // One for the whole program; it has no dispose step.
        provide<DebugStore>([wiring](ShellScope &) { return makeDebugStore(wiring); }),
        // Every logo view and the version line make their own logo store through it.
        provide<LogoStoreFactory>([wiring](ShellScope &) { return makeLogoStoreFactory(wiring); }),
    };
}

} // namespace

Area debugArea()
{
    return {.name = "debug", .routes = debugRoutes, .screens = debugScreens, .providers = debugProviders};
}

DebugStore *makeDebugStore(const ShellWiring &wiring)
{
    // The clock is dereferenced with no fallback, so the wiring must carry one by the time the
    // root shell builds this store.
    return new DebugStore(wiring.locator->get<DebugService>().get(), *wiring.clock);
}

LogoStoreFactory *makeLogoStoreFactory(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    // The two services are passed as raw pointers and stay owned by the container, while the use
    // case goes over as the pointer the container returned. The wiring's clock must be set here
    // too.
    return new LogoStoreFactory(locator.get<DebugService>().get(), locator.get<SessionService>().get(),
                                locator.get<domain::VerifyDevPasswordUseCase>(), *wiring.clock);
}

} // namespace tervane::app
