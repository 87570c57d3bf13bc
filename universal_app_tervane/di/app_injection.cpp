/*
 * Registers the application's services in the container as factories that run when a type is first
 * asked for. Registering therefore builds none of them, and a factory may resolve a type that is
 * registered further down. The factories keep references to the locator and the navigation
 * service, so both must stay alive as long as the container can call them. After
 * configureAppInjection has run, requireAppServices checks that the services are present, still
 * without building them. SessionEnd is wired from callbacks into the other services, which keeps
 * the work of ending a session in one object.
 */
#include "di/app_injection.h"

#include "app/logic/debug/debug_service.h"
#include "app/firebase_runtime.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/shell/billing_hook.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_vpn.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "di/service_use_cases.h"
#include "build_settings.h"
#include "data/preferences/app_preferences.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "domain/usecases/traffic/clear_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_use_case.h"
#include "domain/usecases/traffic/save_proxy_traffic_use_case.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <QDateTime>

#include <stdexcept>
#include <typeinfo>

namespace tervane::app {

namespace {

// Renewals and the balance refresh of the proxy state go through the billing hooks when the
// container has them (views tried on their own have none, and then nothing is renewed).
ProxyBillingHooks proxyBillingHooks(shared::ServiceLocator &locator)
{
    // A hook that is not found leaves its functions unset. The lookup happens once, while
    // ProxyService is being built, so a hook registered after that is not picked up. Each lambda
    // holds a shared pointer and so keeps its hook alive with the service.
    ProxyBillingHooks hooks;
    if (const auto renewal = locator.tryGet<ProxyRenewalHook>()) {
        hooks.renewProxies = [renewal](shared::Json body) { return renewal->renewProxies(std::move(body)); };
        hooks.autorenewProxy = [renewal](shared::Json body, qint64 proxyId) {
            return renewal->autorenewProxy(std::move(body), proxyId);
        };
        hooks.autorenewProxies = [renewal](shared::Json body) { return renewal->autorenewProxies(std::move(body)); };
    }
    // The balance hook is looked up separately from the renewal hook, so a container may have
    // either one without the other.
    if (const auto billing = locator.tryGet<BillingHook>())
        hooks.updateBalance = [billing] { return billing->updateBalance(); };
    return hooks;
}

// A service built from the use cases it calls, new ones of its own.
template<typename Service>
void registerService(shared::ServiceLocator &locator,
                     typename Service::UseCases (*useCasesOf)(shared::ServiceLocator &locator))
{
    // The use cases are made inside the factory, on the first request for the service, so they may
    // be registered later than the service itself.
    locator.registerLazySingleton<Service>(
        [&locator, useCasesOf] { return std::make_shared<Service>(useCasesOf(locator)); });
}

// A service whose web-API calls report their failures through the request handler.
template<typename Service>
void registerRequestingService(shared::ServiceLocator &locator,
                               typename Service::UseCases (*useCasesOf)(shared::ServiceLocator &locator))
{
    // The request handler is not registered by configureAppInjection, so it has to be in the
    // container before the first such service is asked for.
    locator.registerLazySingleton<Service>([&locator, useCasesOf] {
        return std::make_shared<Service>(locator.get<NetworkRequestHandler>(), useCasesOf(locator));
    });
}

// Checks the types from left to right and throws at the first one missing, so one failure names
// one type even if several are absent.
template<typename... Services>
void requireRegistered(shared::ServiceLocator &locator)
{
    const auto requireOne = [&locator]<typename Service>() {
        if (!locator.isRegistered<Service>())
            throw std::logic_error("ServiceLocator: not registered: "
                                   + shared::ServiceLocator::readableTypeName(typeid(Service).name()));
    };
    (requireOne.template operator()<Services>(), ...);
}

} // namespace

void requireAppServices(shared::ServiceLocator &locator)
{
    // A service newly registered below is checked at start-up only if it is added to this list.
    // The check covers the listed types themselves; a use case missing behind one of them shows up
    // when that service is built.
    requireRegistered<domain::VerifyDevPasswordUseCase, NotificationService, shared::LocalizationService,
                      VersionCheckService, VpnTrafficService, SessionService, ProxyService, OrdersService,
                      SettingsService, TicketsService, DirectoryService, ServerHealthService, AuthService, LocaleService,
                      SessionVpn, SessionEnd, MainService, DebugService,
                      NetworkRequestHandler>(locator);
}

void registerSessionEnd(shared::ServiceLocator &locator, NavigationService &navigation)
{
    locator.registerLazySingleton<SessionEnd>([&locator, &navigation] {
        SessionEnd::Dependencies end;
        // These three services are built together with SessionEnd, which gets bare pointers and
        // relies on the container to keep them alive.
        end.settings = locator.get<SettingsService>().get();
        end.session = locator.get<SessionService>().get();
        end.proxies = locator.get<ProxyService>().get();
        // A container without the VPN engine (some tests) has no VPN to stop.
        if (const auto vpn = locator.tryGet<SessionVpn>())
            end.stopVpn = [vpn] { return vpn->stop(); };
        // Orders and tickets are looked up when they are cleared, not when SessionEnd is built. If
        // nothing has used such a service yet, clearing it builds it first.
        end.clearOrders = [&locator] { locator.get<OrdersService>()->clearData(); };
        end.clearTickets = [&locator] { locator.get<TicketsService>()->clearData(); };
        // Billing is fetched with get, not tryGet as in proxyBillingHooks: a container that builds
        // SessionEnd must have a BillingHook.
        const auto billing = locator.get<BillingHook>();
        end.isBillingAvailable = [billing] { return billing->isAvailable(); };
        end.resetBilling = [billing] { return billing->resetServices(); };
        end.go = [&navigation](const QString &path) { navigation.go(path); };
        end.closeSessionScreens = [&navigation] { navigation.closeSessionScreens(); };
        end.showSnackBar = [&navigation](const QString &text, int seconds, SnackBarType type) {
            navigation.showSnackBar(text, seconds, type);
        };
        // Asked for at each call, so a message uses the texts in force at that moment and not
        // those from when SessionEnd was built.
        end.localizations = [&locator] { return locator.get<shared::LocalizationService>()->localizations(); };
        return std::make_shared<SessionEnd>(std::move(end));
    });
}

QCoro::Task<> configureAppInjection(shared::ServiceLocator &locator, NavigationService &navigation)
{
    locator.registerLazySingleton<domain::VerifyDevPasswordUseCase>([] {
        return std::make_shared<domain::VerifyDevPasswordUseCase>(QString::fromLatin1(build::devPasswordSha256));
    });
    // The program's parts may have registered it over another answer of the system.
    if (!locator.isRegistered<NotificationService>())
        locator.registerLazySingleton<NotificationService>([] { return std::make_shared<NotificationService>(); });
    locator.registerLazySingleton<shared::LocalizationService>([] { return std::make_shared<shared::LocalizationService>(); });
    locator.registerLazySingleton<VersionCheckService>([&locator] {
        VersionCheckService::Dependencies dependencies;
        // The preferences are resolved while the service is built and then held by the lambda,
        // unlike the main service below, which is looked up at each call.
        dependencies.saveSoftUpdateDismissal = [preferences = locator.get<data::AppPreferences>()](QString version,
                                                                                                 qint64 atMs) {
            return preferences->saveSoftUpdateDismissal(std::move(version), atMs);
        };
        // This is the system's time in epoch milliseconds, not the container's shared::Clock, so a
        // test that moves that clock does not move this one.
        dependencies.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // Through the main service, so the store's links meet the same allow-list as every other.
        dependencies.openUrl = [&locator](QString url) { return locator.get<MainService>()->openExternalUrl(std::move(url)); };
        dependencies.storeAppId = QString::fromUtf8(build::storeAppId);
        dependencies.storeWebUrl = QString::fromUtf8(build::storeWebUrl);
        return std::make_shared<VersionCheckService>(std::move(dependencies));
    });
    locator.registerLazySingleton<VpnTrafficService>([&locator] {
        return std::make_shared<VpnTrafficService>(
            locator.get<domain::FetchProxyTrafficUseCase>(), locator.get<domain::FetchProxyTrafficCheckpointUseCase>(),
            locator.get<domain::SaveProxyTrafficUseCase>(), locator.get<domain::ClearProxyTrafficCheckpointUseCase>());
    });
    registerService<SessionService>(locator, sessionServiceUseCases);
    // ProxyService, OrdersService, SettingsService and TicketsService come here.
    locator.registerLazySingleton<ProxyService>([&locator] {
        // The billing hooks are collected here, on the first request for ProxyService, so billing
        // has to be registered before anything asks for it.
        return std::make_shared<ProxyService>(locator.get<NetworkRequestHandler>(), proxyServiceUseCases(locator),
                                              locator.get<shared::Clock>(), proxyBillingHooks(locator));
    });
    registerRequestingService<OrdersService>(locator, ordersServiceUseCases);
    registerRequestingService<SettingsService>(locator, settingsServiceUseCases);
    // The tickets outlive the support views; a sign-out (or account deletion) forgets them.
    locator.registerLazySingleton<TicketsService>([&locator] {
        auto tickets = std::make_shared<TicketsService>(locator.get<NetworkRequestHandler>(),
                                                        ticketsServiceUseCases(locator));
        // Asking for the tickets service also builds the session service, because the clearing
        // below depends on its signal.
        const auto session = locator.get<SessionService>();
        // The lambda captures bare pointers because a shared pointer to the tickets would sit in
        // the connection and keep them alive as long as the session service. The connection ends
        // when either object is destroyed, so neither pointer is used after that.
        QObject::connect(session.get(), &SessionService::sessionStateChanged, tickets.get(),
                         [tickets = tickets.get(), session = session.get()] {
                             // The signal comes for other state changes too, and those leave the
                             // tickets alone. SessionEnd's clearTickets calls clearData as well,
                             // so one sign-out can clear twice and clearData has to tolerate that.
                             if (session->sessionState() == domain::SessionState::unauthorized)
                                 tickets->clearData();
                         });
        return tickets;
    });
    // The VPN the session's end stops; the main shell's proxy store drives it while it lives.
    locator.registerLazySingleton<SessionVpn>([&locator] {
        // SessionVpn receives a function that makes an engine, not an engine, so building
        // SessionVpn does not build the VPN core. The explicit return type converts the
        // ProxyVpnEngine pointer to the VpnEngine one.
        return std::make_shared<SessionVpn>([&locator]() -> std::shared_ptr<VpnEngine> {
            // Each call makes a new client and core, while the platform interface and the clock
            // are the container's shared ones.
            ProxyVpnCoreEnvironment core{
                .client = std::make_shared<SingboxCoreClient>(locator.get<tessel::singbox::SingboxPlatformInterface>()),
                .clock = locator.get<shared::Clock>()};
            core.localizations = [&locator] { return locator.get<shared::LocalizationService>()->localizations(); };
            // The engine gets the traffic service as a bare pointer, so the container must outlive
            // the engine.
            return std::make_shared<ProxyVpnEngine>(ProxyVpnCore::create(std::move(core)),
                                                    locator.get<VpnTrafficService>().get());
        });
    });
    // Sign-out, account deletion and a failed silent re-login all end the session here.
    registerSessionEnd(locator, navigation);
    // Building this service starts its loading, so a factory that runs before the stored developer
    // flavour is applied must not resolve it; the first requests would otherwise go out under the
    // build's flavour.
    registerRequestingService<DirectoryService>(locator, directoryServiceUseCases);
    locator.registerLazySingleton<ServerHealthService>([&locator] {
        return std::make_shared<ServerHealthService>(locator.get<NetworkRequestHandler>(),
                                                     serverHealthServiceUseCases(locator));
    });
    // Building it starts reading whether an access token is stored.
    registerRequestingService<AuthService>(locator, authServiceUseCases);
    registerService<LocaleService>(locator, localeServiceUseCases);
    locator.registerLazySingleton<MainService>([&locator] {
        return std::make_shared<MainService>(mainServiceUseCases(locator), MainService::UrlLauncher(),
                                             [](std::exception_ptr error) {
                                                 // The report runs as a spawned task, so the handler
                                                 // returns without waiting for it to finish.
                                                 shared::spawn(FirebaseRuntime::recordError(error, QString()));
                                             });
    });
    // Made by the start-up, which then applies the stored flavour through it.
    locator.registerLazySingleton<DebugService>([&locator] {
        // This must be the RuntimeFlavor object that AppInitializer registered, because the log
        // follows that same object; with one of its own, a switch made here would not reach the
        // log.
        return std::make_shared<DebugService>(debugServiceUseCases(locator), locator.get<shared::RuntimeFlavor>());
    });
    // Nothing above is awaited; this statement is what makes the function a coroutine and gives
    // the caller a task to await.
    co_return;
}

} // namespace tervane::app
