/*
 * Supplies the root shell with the objects that pages in any shell may need, and adds the
 * no-internet route. Most of them already exist and are passed on by pointer; the locale store
 * alone is built here, through makeLocaleStore.
 */
#include "areas/shell_area.h"

#include "app/logic/locale/locale_service.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "areas/shell_wiring.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

void shellRoutes(RouteSlots &table, const RouteContext &)
{
    // Carries its real page instead of the placeholder, so placeScreens leaves it alone.
    table.topLevel.append(route(paths::noInternet, pages::noInternet, PageKind::platformDefault));
}

QList<ShellProvider> shellProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell != shells::root)
        return {};
    auto &locator = *wiring.locator;
    // Pages on the root navigator have no other shell around them, so whatever they read has to be
    // in this list.
    QList<ShellProvider> list{
        provideExisting(wiring.navigation),
        provideExisting(wiring.panel),
        provideExisting(wiring.router),
        // The session is read by the bars and the frames.
        provideExisting(locator.get<SessionService>().get()),
        // The update page and dialog reach the store through it.
        provideExisting(locator.get<VersionCheckService>().get()),
    };
    auto localeStore = provide<LocaleStore>([wiring](ShellScope &) { return makeLocaleStore(wiring); });
    // The root view reads it at once.
    localeStore.lazy = false;
    list.append(localeStore);
    return list;
}

} // namespace

Area shellArea()
{
    // appScreens skips an area whose screens function is null.
    return {.name = "shell", .routes = shellRoutes, .screens = nullptr, .providers = shellProviders};
}

LocaleStore *makeLocaleStore(const ShellWiring &wiring)
{
    return new LocaleStore(wiring.locator->get<LocaleService>().get(), wiring.isPhone);
}

} // namespace tervane::app
