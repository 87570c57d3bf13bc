// The stores of the shells before the main one: sign-in and splash.
#include "di/store_factories.h"

#include "app/logic/auth/auth_service.h"
#include "app/logic/auth/auth_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/splash_store.h"
#include "app/logic/splash/version_check_service.h"
#include "data/preferences/app_preferences.h"
#include "di/shell_providers.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"

namespace tervane::app {

namespace {

// Stores the notification flag on the device. A failure is logged and the flow goes on: a flag
// that was not stored must not keep the user on the permission screen.
QCoro::Task<> storeSplashNotificationFlag(std::shared_ptr<SettingsService> settings, bool enabled)
{
    // Both ways of failing, an error in the result and a thrown std::exception, leave their text
    // here, so one place below logs them. It stays empty when the flag was stored. An exception of
    // another kind is not caught and reaches whoever awaits the task.
    QString failure;
    try {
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

// The services go in as raw pointers taken from shared ones, so the container has to keep these
// instances for as long as the store uses them. MainService goes in as a closure instead and is
// looked up only when the store asks for it. The localizations are read once, here, unlike in the
// splash store, which reads them again on each call.
AuthStore *makeAuthStore(const ShellWiring &wiring)
{
    auto *locator = wiring.locator;
    return new AuthStore(locator->get<AuthService>().get(), locator->get<SessionService>().get(),
                         locator->get<shared::LocalizationService>()->localizations(), *wiring.navigation,
                         [locator] { return locator->get<MainService>(); });
}

// Fills the splash store's services, mostly as closures, so that the store needs neither the
// container nor the types behind them. Services taken with .get() stay owned by the container;
// those captured in closures are kept alive by them.
SplashStore *makeSplashStore(const ShellWiring &wiring)
{
    auto *locator = wiring.locator;
    SplashStore::Services services;
    services.auth = locator->get<AuthService>().get();
    services.notifications = locator->get<NotificationService>();
    services.versionCheck = locator->get<VersionCheckService>();
    services.serverHealth = locator->get<ServerHealthService>();
    services.session = locator->get<SessionService>().get();
    // The closure holds the settings service and passes a copy to the coroutine, whose frame keeps
    // it alive until the flag has been handled.
    services.changeFlagPushNotification = [settings = locator->get<SettingsService>()](bool enabled) {
        return storeSplashNotificationFlag(settings, enabled);
    };
    services.mainService = [locator] { return locator->get<MainService>(); };
    const auto localization = locator->get<shared::LocalizationService>();
    services.localizations = [localization] { return localization->localizations(); };
    // A container without SessionVpn leaves stopVpn unset, so the field may be empty.
    if (const auto vpn = locator->tryGet<SessionVpn>())
        services.stopVpn = [vpn] { return vpn->stop(); };
    // A container without preferences (a view test's) holds no secrets to ask the keyring for.
    if (const auto preferences = locator->tryGet<data::AppPreferences>()) {
        // The five key storage callbacks are set together or not at all, and they share one
        // AppPreferences instance.
        services.keyStorage.holdsSecrets = [preferences] { return preferences->holdsSecrets(); };
        services.keyStorage.open = [preferences] { return preferences->openKeyStorage(); };
        services.keyStorage.retry = [preferences] { return preferences->retryKeyStorage(); };
        services.keyStorage.secretsWereLost = [preferences] { return preferences->secretsLostThisRun(); };
        services.keyStorage.startAfresh = [preferences] { return preferences->startAfresh(); };
    }
    // SessionEnd is looked up when the session ends, not while the splash store is being built.
    services.endSession = [locator] { return locator->get<SessionEnd>()->endSession(); };
    return new SplashStore(std::move(services), *wiring.navigation);
}

} // namespace tervane::app
