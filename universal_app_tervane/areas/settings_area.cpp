/*
 * Declares the settings pages and builds the settings store for the main shell. The pages are
 * registered under the paths of the placeholder routes, and the hub is registered again as a
 * desktop side panel. The store receives most of its outside actions as callbacks, so
 * makeSettingsStore is where they are tied to the services and the navigation. Those callbacks run
 * long after it returns, which is why they capture handles or plain pointers and never the wiring
 * reference.
 */
#include "areas/settings_area.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/splash/notification_service.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/billing_hook.h"
#include "areas/shell_wiring.h"
#include "build_settings.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

using pages::placeholder;

void settingsRoutes(RouteSlots &table, const RouteContext &)
{
    // The settings area comes after the shop area in programAreas, so this tab follows the orders
    // tab.
    table.mainTabs.append(route(paths::settings, placeholder, PageKind::fade));
    table.main.append({
        route(paths::acceptIp, placeholder, PageKind::slide),
        route(paths::account, placeholder, PageKind::slide,
              {route(paths::changePassword, placeholder, PageKind::slide)}),
        route(paths::typeProxy, placeholder, PageKind::slide),
        route(paths::notifications, placeholder, PageKind::slide),
        route(paths::tags, placeholder, PageKind::slide),
        route(paths::language, placeholder, PageKind::slide),
    });
}

void settingsScreens(ScreenTable &screens)
{
    const QString settings = QStringLiteral("qrc:/Tervane/Settings/SettingsRoutePage.qml");
    const auto hubNeeds = needs<SettingsStore, DebugStore, LogoStoreFactory>();
    screens.setRoute(paths::settings, settings, hubNeeds);
    // Side panels are keyed by a name and not by a path, so these strings must match the ones used
    // to open them.
    screens.setSidePanel(QStringLiteral("settingsDesktop"), settings, hubNeeds);
    screens.setSidePanel(QStringLiteral("personalSettings"),
                         QStringLiteral("qrc:/Tervane/Settings/PersonalDesktopRoutePage.qml"), hubNeeds);
    // The pages below share one need, so they work wherever the main shell is around them.
    const auto settingsNeeds = needs<SettingsStore>();
    screens.setRoute(paths::account, QStringLiteral("qrc:/Tervane/Settings/AccountRoutePage.qml"), settingsNeeds);
    screens.setRoute(paths::account + paths::changePassword,
                     QStringLiteral("qrc:/Tervane/Settings/ChangePasswordRoutePage.qml"), settingsNeeds);
    screens.setRoute(paths::typeProxy, QStringLiteral("qrc:/Tervane/Settings/TypeProxyRoutePage.qml"), settingsNeeds);
    screens.setRoute(paths::notifications, QStringLiteral("qrc:/Tervane/Settings/SettingsNotificationsRoutePage.qml"),
                     settingsNeeds);
    screens.setRoute(paths::acceptIp, QStringLiteral("qrc:/Tervane/Settings/AccessIpRoutePage.qml"), settingsNeeds);
    screens.setRoute(paths::tags, QStringLiteral("qrc:/Tervane/Settings/TagsProxyRoutePage.qml"), settingsNeeds);
    // The language page's store does not come from this area: the root shell provides LocaleStore,
    // and the main shell lies inside it.
    screens.setRoute(paths::language, QStringLiteral("qrc:/Tervane/Settings/LanguageRoutePage.qml"),
                     needs<LocaleStore>());
}

QList<ShellProvider> settingsProviders(const QString &shell, const ShellWiring &wiring)
{
    // The routes sit inside the main shell, so its provider serves the tab, the pages pushed over
    // it and the side panels alike.
    if (shell != shells::main)
        return {};
    // Kept in a variable so that its lazy flag can be changed before it is returned.
    auto settingsStore = provide<SettingsStore>([wiring](ShellScope &) { return makeSettingsStore(wiring); },
                                                [](SettingsStore &store) { store.disposeControllers(); });
    // Made with the shell: it reads the system's notification permission from the start.
    settingsStore.lazy = false;
    return {settingsStore};
}

} // namespace

Area settingsArea()
{
    return {.name = "settings", .routes = settingsRoutes, .screens = settingsScreens, .providers = settingsProviders};
}

SettingsStore *makeSettingsStore(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    // A local copy of the pointer for the lambdas below; capturing the wiring itself by reference
    // would leave them dangling. The navigation service has to outlive the store.
    auto *navigation = wiring.navigation;
    // Fetched while the store is built, so a container without a billing hook shows up here and
    // not at the first billing question.
    const auto billing = locator.get<BillingHook>();
    SettingsStore::Dependencies dependencies;
    dependencies.mainService = locator.get<MainService>().get();
    dependencies.settingsService = locator.get<SettingsService>().get();
    // The store sees two proxy operations as callbacks and not the whole proxy service. The handle
    // in each capture keeps the service alive, and the list is taken by value so that it can be
    // moved on.
    dependencies.checkProxy = [proxies = locator.get<ProxyService>()](QList<domain::CheckProxyModel> entries) {
        return proxies->checkProxy(std::move(entries));
    };
    dependencies.checkSpeed = [proxies = locator.get<ProxyService>()](QList<domain::ProxyModel> list,
                                                                      shared::TypeProxyEnum protocol) {
        return proxies->checkSpeed(std::move(list), protocol);
    };
    dependencies.session = locator.get<SessionService>().get();
    dependencies.debugService = locator.get<DebugService>().get();
    dependencies.areNotificationsEnabled = [notifications = locator.get<NotificationService>()] {
        return notifications->areNotificationsEnabled();
    };
    // The store's navigation is a set of callbacks, so it can be driven without a real navigation
    // service. Arguments pass through unchanged.
    dependencies.navigation.go = [navigation](const QString &path) { navigation->go(path); };
    dependencies.navigation.push = [navigation](const QString &path, const QVariant &extra) {
        navigation->push(path, extra);
    };
    dependencies.navigation.pushReplacement = [navigation](const QString &path) { navigation->pushReplacement(path); };
    dependencies.navigation.showSnackBar = [navigation](const QString &text, int seconds, SnackBarType type) {
        navigation->showSnackBar(text, seconds, type);
    };
    // Opening an outside address is the one navigation callback that goes through the main
    // service, because it leaves the program's own routes.
    dependencies.navigation.openUrl = [mainService = locator.get<MainService>()](QString url) {
        return mainService->openExternalUrl(std::move(url));
    };
    // A plain pointer, unlike the proxy store's borrowedClock; in both cases the clock must
    // outlive the store.
    dependencies.clock = wiring.clock;
    // The store chooses the destination, and the task is handed back so that the caller can wait
    // for the session's end.
    dependencies.endSession = [end = locator.get<SessionEnd>()](SessionEnd::Destination destination) {
        return end->endSession(destination);
    };
    // Asked at each call, so a change in billing's availability is seen without rebuilding the
    // store.
    dependencies.isBillingAvailable = [billing] { return billing->isAvailable(); };
    // Fixed when the store is made: isPhone = false gives isDesktop = true.
    dependencies.isDesktop = !wiring.isPhone;
    dependencies.version = QString::fromUtf8(build::version);
    return new SettingsStore(std::move(dependencies));
}

} // namespace tervane::app
