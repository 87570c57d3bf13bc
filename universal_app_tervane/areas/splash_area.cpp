/*
 * Declares the start-up pages and builds the store that drives them. The splash shell holds the
 * splash, permission and information routes and creates the SplashStore as soon as it is built,
 * while the update page stands outside it and relies on the root shell. makeSplashStore turns the
 * container's services into handles and callbacks; the VPN and key-storage callbacks are set only
 * when the container has what they need. Saving the notification flag goes through a coroutine
 * that absorbs ordinary failures.
 */
#include "areas/splash_area.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "areas/shell_wiring.h"
#include "data/preferences/app_preferences.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"

namespace tervane::app {

namespace {

using pages::placeholder;

void splashRoutes(RouteSlots &table, const RouteContext &)
{
    // The permission shell is nested, so its two pages have root, splash and permission around
    // them and can use the splash shell's store. Shells add nothing to the path, so proxies for
    // the nesting are not needed in the screen keys.
    table.topLevel.append(
        shellRoute(shells::splash, pages::splashShell,
                   {
                       route(paths::splash, placeholder, PageKind::fade),
                       shellRoute(shells::permission, pages::permissionShell,
                                  {
                                      route(paths::privacyPolicy, placeholder),
                                      route(paths::notificationPermission, placeholder),
                                  }),
                       namedRoute(paths::information, QStringLiteral("splash_information"), placeholder,
                                  PageKind::slide),
                   }));
    // Outside the splash shell, so the page can be shown when that shell and its store are not
    // there.
    table.topLevel.append(route(paths::forceUpdate, placeholder, PageKind::platformDefault));
}

void splashScreens(ScreenTable &screens)
{
    screens.setRoute(paths::splash, QStringLiteral("qrc:/Tervane/Splash/SplashRoutePage.qml"),
                     needs<SplashStore, DebugStore, LogoStoreFactory>());
    screens.setRoute(paths::privacyPolicy, QStringLiteral("qrc:/Tervane/Splash/TermsRoutePage.qml"),
                     needs<SplashStore>());
    screens.setRoute(paths::notificationPermission,
                     QStringLiteral("qrc:/Tervane/Splash/NotificationPermissionRoutePage.qml"), needs<SplashStore>());
    // This page cannot ask for SplashStore, as only the root shell surrounds it. The shell area
    // provides VersionCheckService there.
    screens.setRoute(paths::forceUpdate, QStringLiteral("qrc:/Tervane/Splash/ForceUpdatePage.qml"),
                     needs<VersionCheckService>());
}

QList<ShellProvider> splashProviders(const QString &shell, const ShellWiring &wiring)
{
    // The permission shell is asked for separately and gets nothing from here, since it sits
    // inside the splash shell.
    if (shell != shells::splash)
        return {};
    // Built with the shell: its flow starts then.
    auto splash = provide<SplashStore>([wiring](ShellScope &) { return makeSplashStore(wiring); });
    splash.lazy = false;
    return {splash};
}

// Stores the notification flag on the device. A failure is logged and the flow goes on: a flag
// that was not stored must not keep the user on the permission screen.
QCoro::Task<> storeSplashNotificationFlag(std::shared_ptr<SettingsService> settings, bool enabled)
{
    // Stays empty on success. The settings handle is a by-value parameter, so the coroutine's
    // frame keeps the service alive across the wait.
    QString failure;
    try {
        // The call can fail in two ways, with an error result or with an exception; both end as
        // text in the same variable, and the caller sees a normal completion.
        const auto result = co_await settings->changeFlagPushNotification(enabled);
        if (!result)
            failure = result.error().toString();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty())
        shared::Log::w(QStringLiteral("The notification flag was not stored: %1").arg(failure),
                       QStringLiteral("SplashStore"));
}

} // namespace

Area splashArea()
{
    return {.name = "splash", .routes = splashRoutes, .screens = splashScreens, .providers = splashProviders};
}

SplashStore *makeSplashStore(const ShellWiring &wiring)
{
    auto *locator = wiring.locator;
    SplashStore::Services services;
    // Auth and session are passed as plain pointers and must outlive the store; the three services
    // between them are passed as the locator's handles.
    services.auth = locator->get<AuthService>().get();
    services.notifications = locator->get<NotificationService>();
    services.versionCheck = locator->get<VersionCheckService>();
    services.serverHealth = locator->get<ServerHealthService>();
    services.session = locator->get<SessionService>().get();
    services.changeFlagPushNotification = [settings = locator->get<SettingsService>()](bool enabled) {
        return storeSplashNotificationFlag(settings, enabled);
    };
    // Looked up when the store asks and not while it is built. The lambda holds the plain locator
    // pointer, so the locator must outlive the store.
    services.mainService = [locator] { return locator->get<MainService>(); };
    const auto localization = locator->get<shared::LocalizationService>();
    services.localizations = [localization] { return localization->localizations(); };
    // Without a session VPN in the container the callback keeps its default, and the store is
    // built all the same.
    if (const auto vpn = locator->tryGet<SessionVpn>())
        services.stopVpn = [vpn] { return vpn->stop(); };
    // A container without preferences (a view test's) holds no secrets to ask the keyring for.
    if (const auto preferences = locator->tryGet<data::AppPreferences>()) {
        // The five callbacks are set together or not at all, and each holds the preferences
        // handle, so they act on the same object.
        services.keyStorage.holdsSecrets = [preferences] { return preferences->holdsSecrets(); };
        services.keyStorage.open = [preferences] { return preferences->openKeyStorage(); };
        services.keyStorage.retry = [preferences] { return preferences->retryKeyStorage(); };
        services.keyStorage.secretsWereLost = [preferences] { return preferences->secretsLostThisRun(); };
        services.keyStorage.startAfresh = [preferences] { return preferences->startAfresh(); };
    }
    // Looked up at the call, like the main service. It names no destination, where the settings
    // store passes one.
    services.endSession = [locator] { return locator->get<SessionEnd>()->endSession(); };
    // The navigation is dereferenced here, so the wiring must carry one even in a reduced
    // container.
    return new SplashStore(std::move(services), *wiring.navigation);
}

} // namespace tervane::app
