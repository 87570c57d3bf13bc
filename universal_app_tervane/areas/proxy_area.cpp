/*
 * Declares the proxy pages and builds the stores behind them for the main shell. Routes enter the
 * table with a placeholder page, and appRoutes then swaps in the QML page registered under the
 * same full path, so proxyRoutes and proxyScreens have to agree on paths. When the main shell asks
 * for its providers, proxyProviders wraps the make functions below, which take their services from
 * the wiring's locator. Making and disposing a proxy store form a pair: the first attaches it to
 * the session's VPN, the second detaches it.
 */
#include "areas/proxy_area.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/shell/billing_hook.h"
#include "areas/shell_wiring.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "vpn/traffic/vpn_traffic_service.h"

namespace tervane::app {

namespace {

using pages::placeholder;

void proxyRoutes(RouteSlots &table, const RouteContext &)
{
    // Tabs are appended while the areas are walked in order, so this one lands ahead of the orders
    // and settings tabs.
    table.mainTabs.append(route(paths::home, placeholder, PageKind::fade));
    table.main.append(route(paths::homeDesktop, placeholder));
    // A nested page is looked up by its joined path: the checker's result page is found under
    // myProxy + aboutProxy + resultCheckProxy, which is the key proxyScreens has to use.
    table.main.append(route(paths::myProxy, placeholder, PageKind::slide,
                            {
                                route(paths::filter, placeholder, PageKind::slide),
                                route(paths::action, placeholder, PageKind::slide),
                                route(paths::aboutProxy, placeholder, PageKind::slide,
                                      {route(paths::resultCheckProxy, placeholder, PageKind::slide)}),
                                route(paths::notes, placeholder, PageKind::slide),
                                route(paths::localProxyForm, placeholder, PageKind::slide),
                            }));
}

void proxyScreens(ScreenTable &screens)
{
    const QString home = QStringLiteral("qrc:/Tervane/Proxy/HomeRoutePage.qml");
    // These lists are what storesMissingFromShells compares with the shells around a route. A
    // store that the page starts to use belongs here too, or the check cannot report that its
    // provider is missing.
    const auto homeNeeds = needs<ProxyStore, MainStore, DirectoryStore, DebugStore, LogoStoreFactory>();
    screens.setRoute(paths::home, home, homeNeeds);
    screens.setRoute(paths::homeDesktop, home, homeNeeds);
    const QString myProxy = QStringLiteral("qrc:/Tervane/Proxy/MyProxyRoutePage.qml");
    const auto myProxyNeeds = needs<ProxyStore, MainStore, DirectoryStore>();
    screens.setRoute(paths::myProxy, myProxy, myProxyNeeds);
    screens.setPanelRoute(paths::myProxy, myProxy, myProxyNeeds);
    screens.setRoute(paths::myProxy + paths::action, QStringLiteral("qrc:/Tervane/Proxy/ActionProxyRoutePage.qml"),
                     needs<ProxyStore, DirectoryStore>());
    // The proxy details, notes and local-proxy form: pages nested under "/my_proxy" on phones,
    // pages of the side panel's navigator on the desktop.
    const QString aboutProxy = QStringLiteral("qrc:/Tervane/Proxy/AboutProxyRoutePage.qml");
    const auto aboutNeeds = needs<ProxyStore, SettingsStore, DirectoryStore>();
    screens.setRoute(paths::myProxy + paths::aboutProxy, aboutProxy, aboutNeeds);
    // The panel key is the bare path while the route key carries the "/my_proxy" prefix, because
    // the panel's navigator does not nest this page under the list. Notes and the local-proxy form
    // follow the same pattern.
    screens.setPanelRoute(paths::aboutProxy, aboutProxy, aboutNeeds);
    const QString notes = QStringLiteral("qrc:/Tervane/Proxy/NotesRoutePage.qml");
    screens.setRoute(paths::myProxy + paths::notes, notes, needs<ProxyStore>());
    screens.setPanelRoute(paths::notes, notes, needs<ProxyStore>());
    const QString localProxyForm = QStringLiteral("qrc:/Tervane/Proxy/LocalProxyFormRoutePage.qml");
    screens.setRoute(paths::myProxy + paths::localProxyForm, localProxyForm, needs<LocalProxyFormFactory>());
    screens.setPanelRoute(paths::localProxyForm, localProxyForm, needs<LocalProxyFormFactory>());
    screens.setRoute(paths::myProxy + paths::filter, QStringLiteral("qrc:/Tervane/Proxy/FilterRoutePage.qml"),
                     needs<ProxyStore, SettingsStore, OrdersStore, DirectoryStore>());
    // The checker's result page for the proxy shown in the details.
    screens.setRoute(paths::myProxy + paths::aboutProxy + paths::resultCheckProxy,
                     QStringLiteral("qrc:/Tervane/Settings/ResultCheckProxyRoutePage.qml"), needs<SettingsStore>());
}

QList<ShellProvider> proxyProviders(const QString &shell, const ShellWiring &wiring)
{
    // Asked once for each shell; an empty list means that this area adds nothing to it.
    if (shell != shells::main)
        return {};
    // The lambdas copy the wiring because they run after this call has returned, when the
    // reference parameter may be gone. The copy holds plain pointers, so the objects behind them
    // must still outlive the shell.
    return {
        provide<ProxyStore>([wiring](ShellScope &) { return makeProxyStore(wiring); },
                            [wiring](ProxyStore &store) { disposeProxyStore(wiring, store); }),
        provide<LocalProxyFormFactory>([wiring](ShellScope &) { return makeLocalProxyFormFactory(wiring); }),
    };
}

} // namespace

Area proxyArea()
{
    return {.name = "proxy", .routes = proxyRoutes, .screens = proxyScreens, .providers = proxyProviders};
}

ProxyStore *makeProxyStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    ProxyStore::Dependencies dependencies;
    // Plain pointers taken out of the locator's handles carry no ownership, so these services must
    // live longer than the store.
    dependencies.proxyService = locator.get<ProxyService>().get();
    dependencies.session = locator.get<SessionService>().get();
    dependencies.localization = locator.get<shared::LocalizationService>().get();
    // The user's default protocol comes with the settings and follows them.
    dependencies.settings = locator.get<SettingsService>().get();
    // Set before the core's environment below, which copies it: the store and the VPN core then
    // run on the same clock.
    dependencies.clock = borrowedClock(wiring);
    ProxyVpnCoreEnvironment core{
        .client = std::make_shared<SingboxCoreClient>(locator.get<tessel::singbox::SingboxPlatformInterface>()),
        .clock = dependencies.clock};
    // Reads the localizations at each call, so the core gets the ones in force at that moment. It
    // captures the service pointer and not the dependencies, which are moved away below.
    core.localizations = [localization = dependencies.localization] { return localization->localizations(); };
    dependencies.engine = std::make_shared<ProxyVpnEngine>(ProxyVpnCore::create(std::move(core)),
                                                           locator.get<VpnTrafficService>().get());
    // The captured handle keeps the billing hook alive for as long as the store holds this
    // callback.
    dependencies.updateBalance = [billing = locator.get<BillingHook>()] { return billing->updateBalance(); };
    auto *store = new ProxyStore(std::move(dependencies));
    // A session's end stops the VPN through the store while it drives it.
    if (const auto vpn = locator.tryGet<SessionVpn>())
        vpn->attach(store);
    return store;
}

// Counterpart of makeProxyStore. It detaches before disposing the controllers, so that a session's
// end cannot reach a store that is already being taken down. It does not delete the store, which
// stays with its owner.
void disposeProxyStore(const ShellWiring &wiring, ProxyStore &store)
{
    if (const auto vpn = wiring.locator->tryGet<SessionVpn>())
        vpn->detach(&store);
    store.disposeControllers();
}

LocalProxyFormFactory *makeLocalProxyFormFactory(const ShellWiring &wiring)
{
    // Unlike the proxy store, the factory is not attached to anything outside the shell, so its
    // provider needs no dispose callback.
    auto &locator = *wiring.locator;
    LocalProxyFormFactory::Dependencies dependencies;
    dependencies.proxyService = locator.get<ProxyService>().get();
    dependencies.localization = locator.get<shared::LocalizationService>().get();
    dependencies.navigation = wiring.navigation;
    dependencies.panel = wiring.panel;
    dependencies.clock = borrowedClock(wiring);
    return new LocalProxyFormFactory(std::move(dependencies));
}

} // namespace tervane::app
