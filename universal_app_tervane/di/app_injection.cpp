#include "di/app_injection.h"

#include "app/debug/debug_service.h"
#include "app/firebase_runtime.h"
#include "app/logic/app_use_cases.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/hooks/billing_hook.h"
#include "app/logic/hooks/feature_billing_hook.h"
#include "app/logic/hooks/feature_proxy_renewal_hook.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_end.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session/session_vpn.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/network_request_handler.h"
#include "build_settings.h"
#include "data/preferences/app_preferences.h"
#include "domain/usecases/auth/accept_terms_use_case.h"
#include "domain/usecases/auth/fetch_accept_terms_use_case.h"
#include "domain/usecases/auth/fetch_is_auth_use_case.h"
#include "domain/usecases/auth/request_confirmation_recovery_password_use_case.h"
#include "domain/usecases/auth/request_login_use_case.h"
#include "domain/usecases/auth/request_logout_use_case.h"
#include "domain/usecases/auth/request_recovery_password_use_case.h"
#include "domain/usecases/auth/request_refresh_token_use_case.h"
#include "domain/usecases/auth/request_registration_use_case.h"
#include "domain/usecases/debug/fetch_debug_settings_use_case.h"
#include "domain/usecases/debug/update_debug_settings_use_case.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "domain/usecases/directory/fetch_content_use_case.h"
#include "domain/usecases/directory/fetch_countries_use_case.h"
#include "domain/usecases/local_proxy/create_local_proxy_use_case.h"
#include "domain/usecases/local_proxy/delete_local_proxy_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxies_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxy_password_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/save_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/save_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_egress_identity_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_use_case.h"
#include "domain/usecases/locale/fetch_is_dark_mode_use_case.h"
#include "domain/usecases/locale/fetch_localization_use_case.h"
#include "domain/usecases/locale/update_localization_use_case.h"
#include "domain/usecases/orders/fetch_orders_use_case.h"
#include "domain/usecases/proxy/change_notes_use_case.h"
#include "domain/usecases/proxy/change_type_proxy_use_case.h"
#include "domain/usecases/proxy/delete_proxy_accessip_use_case.h"
#include "domain/usecases/proxy/delete_proxy_tags_use_case.h"
#include "domain/usecases/proxy/enable_protocol_use_case.h"
#include "domain/usecases/proxy/fetch_mt_proxies_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_count_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ids_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ips_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_use_case.h"
#include "domain/usecases/proxy/fetch_public_ip_info_use_case.h"
#include "domain/usecases/proxy/fetch_todays_proxy_traffic_use_case.h"
#include "domain/usecases/proxy/get_id_selected_proxy_use_case.h"
#include "domain/usecases/proxy/put_id_selected_proxy_use_case.h"
#include "domain/usecases/proxy/put_proxy_accessip_use_case.h"
#include "domain/usecases/proxy/put_proxy_tags_use_case.h"
#include "domain/usecases/server_health/check_server_health_use_case.h"
#include "domain/usecases/session/restore_session_state_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"
#include "domain/usecases/settings/change_flag_push_notification_use_case.h"
#include "domain/usecases/settings/change_protocol_use_case.h"
#include "domain/usecases/settings/check_proxy_use_case.h"
#include "domain/usecases/settings/check_speed_use_case.h"
#include "domain/usecases/settings/create_access_ip_use_case.h"
#include "domain/usecases/settings/create_tag_use_case.h"
#include "domain/usecases/settings/delete_access_ip_use_case.h"
#include "domain/usecases/settings/delete_teg_use_case.h"
#include "domain/usecases/settings/delete_user_use_case.h"
#include "domain/usecases/settings/fetch_access_ip_use_case.h"
#include "domain/usecases/settings/fetch_faq_use_case.h"
#include "domain/usecases/settings/fetch_flag_push_notification_use_case.h"
#include "domain/usecases/settings/fetch_protocol_use_case.h"
#include "domain/usecases/settings/fetch_settings_use_case.h"
#include "domain/usecases/settings/fetch_tags_use_case.h"
#include "domain/usecases/settings/fetch_user_use_case.h"
#include "domain/usecases/settings/set_update_password_use_case.h"
#include "domain/usecases/tickets/create_ticket_message_use_case.h"
#include "domain/usecases/tickets/create_ticket_use_case.h"
#include "domain/usecases/tickets/fetch_ticket_messages_use_case.h"
#include "domain/usecases/tickets/fetch_tickets_use_case.h"
#include "domain/usecases/tickets/mark_ticket_messages_viewed_use_case.h"
#include "domain/usecases/traffic/clear_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_use_case.h"
#include "domain/usecases/traffic/save_proxy_traffic_use_case.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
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

// A new facade whose use cases are new objects from the container's factories. A use case that is
// not registered fails the lookup, naming its type: a wiring slip ends start-up, never a null member.
std::shared_ptr<AppUseCases> makeAppUseCases(shared::ServiceLocator &locator)
{
    return std::make_shared<AppUseCases>(AppUseCases::Members{
        .fetchIsAuthUseCase = locator.get<domain::FetchIsAuthUseCase>(),
        .requestLoginUseCase = locator.get<domain::RequestLoginUseCase>(),
        .requestRegistrationUseCase = locator.get<domain::RequestRegistrationUseCase>(),
        .requestRecoveryPasswordUseCase = locator.get<domain::RequestRecoveryPasswordUseCase>(),
        .requestRefreshTokenUseCase = locator.get<domain::RequestRefreshTokenUseCase>(),
        .requestLogoutUseCase = locator.get<domain::RequestLogoutUseCase>(),
        .requestConfirmationRecoveryPasswordUseCase = locator.get<domain::RequestConfirmationRecoveryPasswordUseCase>(),
        .fetchAcceptTermsUseCase = locator.get<domain::FetchAcceptTermsUseCase>(),
        .acceptTermsUseCase = locator.get<domain::AcceptTermsUseCase>(),
        .fetchUserUseCase = locator.get<domain::FetchUserUseCase>(),
        .deleteUserUseCase = locator.get<domain::DeleteUserUseCase>(),
        .fetchSettingsUseCase = locator.get<domain::FetchSettingsUseCase>(),
        .fetchTagsUseCase = locator.get<domain::FetchTagsUseCase>(),
        .fetchAccessIpUseCase = locator.get<domain::FetchAccessIpUseCase>(),
        .fetchFAQUseCase = locator.get<domain::FetchFAQUseCase>(),
        .setUpdatePasswordUseCase = locator.get<domain::SetUpdatePasswordUseCase>(),
        .deleteAccessIPUseCase = locator.get<domain::DeleteAccessIPUseCase>(),
        .createAccessIPUseCase = locator.get<domain::CreateAccessIPUseCase>(),
        .deleteTegUseCase = locator.get<domain::DeleteTegUseCase>(),
        .createTagUseCase = locator.get<domain::CreateTagUseCase>(),
        .fetchProtocolUseCase = locator.get<domain::FetchProtocolUseCase>(),
        .changeProtocolUseCase = locator.get<domain::ChangeProtocolUseCase>(),
        .fetchFlagPushNotificationUseCase = locator.get<domain::FetchFlagPushNotificationUseCase>(),
        .changeFlagPushNotificationUseCase = locator.get<domain::ChangeFlagPushNotificationUseCase>(),
        .checkProxyUseCase = locator.get<domain::CheckProxyUseCase>(),
        .checkSpeedUseCase = locator.get<domain::CheckSpeedUseCase>(),
        .restoreSessionStateUseCase = locator.get<domain::RestoreSessionStateUseCase>(),
        .saveSessionStateUseCase = locator.get<domain::SaveSessionStateUseCase>(),
        .createTicketUseCase = locator.get<domain::CreateTicketUseCase>(),
        .createTicketMessageUseCase = locator.get<domain::CreateTicketMessageUseCase>(),
        .fetchTicketsUseCase = locator.get<domain::FetchTicketsUseCase>(),
        .fetchTicketMessagesUseCase = locator.get<domain::FetchTicketMessagesUseCase>(),
        .markTicketMessagesViewedUseCase = locator.get<domain::MarkTicketMessagesViewedUseCase>(),
        .fetchPublicIpInfoUseCase = locator.get<domain::FetchPublicIpInfoUseCase>(),
        .fetchTodaysProxyTrafficUseCase = locator.get<domain::FetchTodaysProxyTrafficUseCase>(),
        .fetchProxyUseCase = locator.get<domain::FetchProxyUseCase>(),
        .fetchMtProxiesUseCase = locator.get<domain::FetchMtProxiesUseCase>(),
        .fetchProxyCountUseCase = locator.get<domain::FetchProxyCountUseCase>(),
        .putProxyAccessipUseCase = locator.get<domain::PutProxyAccessipUseCase>(),
        .putProxyTagsUseCase = locator.get<domain::PutProxyTagsUseCase>(),
        .deleteProxyAccessipUseCase = locator.get<domain::DeleteProxyAccessipUseCase>(),
        .deleteProxyTagsUseCase = locator.get<domain::DeleteProxyTagsUseCase>(),
        .changeNotesUseCase = locator.get<domain::ChangeNotesUseCase>(),
        .getIdSelectedProxyUseCase = locator.get<domain::GetIdSelectedProxyUseCase>(),
        .putIdSelectedProxyUseCase = locator.get<domain::PutIdSelectedProxyUseCase>(),
        .changeTypeProxyUseCase = locator.get<domain::ChangeTypeProxyUseCase>(),
        .fetchProxyIdsUseCase = locator.get<domain::FetchProxyIdsUseCase>(),
        .fetchProxyIpsUseCase = locator.get<domain::FetchProxyIpsUseCase>(),
        .enableProtocolUseCase = locator.get<domain::EnableProtocolUseCase>(),
        .fetchLocalProxiesUseCase = locator.get<domain::FetchLocalProxiesUseCase>(),
        .createLocalProxyUseCase = locator.get<domain::CreateLocalProxyUseCase>(),
        .updateLocalProxyUseCase = locator.get<domain::UpdateLocalProxyUseCase>(),
        .updateLocalProxyEgressIdentityUseCase = locator.get<domain::UpdateLocalProxyEgressIdentityUseCase>(),
        .deleteLocalProxyUseCase = locator.get<domain::DeleteLocalProxyUseCase>(),
        .fetchLocalProxyPasswordUseCase = locator.get<domain::FetchLocalProxyPasswordUseCase>(),
        .fetchSelectedLocalProxyIdUseCase = locator.get<domain::FetchSelectedLocalProxyIdUseCase>(),
        .saveSelectedLocalProxyIdUseCase = locator.get<domain::SaveSelectedLocalProxyIdUseCase>(),
        .fetchSelectedProxySourceUseCase = locator.get<domain::FetchSelectedProxySourceUseCase>(),
        .saveSelectedProxySourceUseCase = locator.get<domain::SaveSelectedProxySourceUseCase>(),
        .fetchCountriesUseCase = locator.get<domain::FetchCountriesUseCase>(),
        .fetchContentUseCase = locator.get<domain::FetchContentUseCase>(),
        .fetchLocalizationUseCase = locator.get<domain::FetchLocalizationUseCase>(),
        .updateLocalizationUseCase = locator.get<domain::UpdateLocalizationUseCase>(),
        .fetchIsDarkModeUseCase = locator.get<domain::FetchIsDarkModeUseCase>(),
        .fetchOrdersUseCase = locator.get<domain::FetchOrdersUseCase>(),
        .fetchDebugSettingsUseCase = locator.get<domain::FetchDebugSettingsUseCase>(),
        .updateDebugSettingsUseCase = locator.get<domain::UpdateDebugSettingsUseCase>(),
        .checkServerHealthUseCase = locator.get<domain::CheckServerHealthUseCase>(),
    });
}

// Renewals and the balance refresh of the proxy state go through the billing hooks when the
// container has them (views tried on their own have none, and then nothing is renewed).
ProxyBillingHooks proxyBillingHooks(shared::ServiceLocator &locator)
{
    ProxyBillingHooks hooks;
    if (const auto renewal = locator.tryGet<ProxyRenewalHook>()) {
        hooks.renewProxies = [renewal](shared::Json body) { return renewal->renewProxies(std::move(body)); };
        hooks.autorenewProxy = [renewal](shared::Json body, qint64 proxyId) {
            return renewal->autorenewProxy(std::move(body), proxyId);
        };
        hooks.autorenewProxies = [renewal](shared::Json body) { return renewal->autorenewProxies(std::move(body)); };
    }
    if (const auto billing = locator.tryGet<BillingHook>())
        hooks.updateBalance = [billing] { return billing->updateBalance(); };
    return hooks;
}

// A service built from a facade of its own.
template<typename Service>
void registerService(shared::ServiceLocator &locator)
{
    locator.registerLazySingleton<Service>(
        [&locator] { return std::make_shared<Service>(locator.get<AppUseCases>()); });
}

// A service whose web-API calls report their failures through the request handler.
template<typename Service>
void registerRequestingService(shared::ServiceLocator &locator)
{
    locator.registerLazySingleton<Service>([&locator] {
        return std::make_shared<Service>(locator.get<NetworkRequestHandler>(), locator.get<AppUseCases>());
    });
}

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

void registerHooks(shared::ServiceLocator &locator, NavigationService &navigation, shared::Clock &clock)
{
    // The services' request failures are reported through it, on the same navigation service.
    const auto requests =
        std::make_shared<NetworkRequestHandler>(NetworkRequestHandler::programDependencies(locator, navigation, clock));
    locator.registerSingleton<NetworkRequestHandler>(requests);
    locator.registerSingleton<BillingHook>(std::make_shared<FeatureBillingHook>(locator, navigation));
    locator.registerSingleton<ProxyRenewalHook>(std::make_shared<FeatureProxyRenewalHook>(locator, requests));
}

void requireAppServices(shared::ServiceLocator &locator)
{
    requireRegistered<domain::VerifyDevPasswordUseCase, NotificationService, shared::LocalizationService,
                      VersionCheckService, AppUseCases, VpnTrafficService, SessionService, ProxyService, OrdersService,
                      SettingsService, TicketsService, DirectoryService, ServerHealthService, AuthService, LocaleService,
                      SessionVpn, SessionEnd, MainService, DebugService,
                      NetworkRequestHandler>(locator);
}

void registerSessionEnd(shared::ServiceLocator &locator, NavigationService &navigation)
{
    locator.registerLazySingleton<SessionEnd>([&locator, &navigation] {
        SessionEnd::Dependencies end;
        end.settings = locator.get<SettingsService>().get();
        end.session = locator.get<SessionService>().get();
        end.proxies = locator.get<ProxyService>().get();
        // A container without the VPN engine (some tests) has no VPN to stop.
        if (const auto vpn = locator.tryGet<SessionVpn>())
            end.stopVpn = [vpn] { return vpn->stop(); };
        end.clearOrders = [&locator] { locator.get<OrdersService>()->clearData(); };
        end.clearTickets = [&locator] { locator.get<TicketsService>()->clearData(); };
        const auto billing = locator.get<BillingHook>();
        end.isBillingAvailable = [billing] { return billing->isAvailable(); };
        end.resetBilling = [billing] { return billing->resetServices(); };
        end.go = [&navigation](const QString &path) { navigation.go(path); };
        end.showSnackBar = [&navigation](const QString &text, int seconds, SnackBarType type) {
            navigation.showSnackBar(text, seconds, type);
        };
        end.localizations = [&locator] { return locator.get<shared::LocalizationService>()->localizations(); };
        return std::make_shared<SessionEnd>(std::move(end));
    });
}

QCoro::Task<> configureAppInjection(shared::ServiceLocator &locator, NavigationService &navigation)
{
    locator.registerLazySingleton<domain::VerifyDevPasswordUseCase>([] {
        return std::make_shared<domain::VerifyDevPasswordUseCase>(QString::fromLatin1(build::devPasswordSha256));
    });
    locator.registerLazySingleton<NotificationService>([] { return std::make_shared<NotificationService>(); });
    locator.registerLazySingleton<shared::LocalizationService>([] { return std::make_shared<shared::LocalizationService>(); });
    locator.registerLazySingleton<VersionCheckService>([&locator] {
        VersionCheckService::Dependencies dependencies;
        dependencies.saveSoftUpdateDismissal = [preferences = locator.get<data::AppPreferences>()](QString version,
                                                                                                 qint64 atMs) {
            return preferences->saveSoftUpdateDismissal(std::move(version), atMs);
        };
        dependencies.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
        // Through the main service, so the store's links meet the same allow-list as every other.
        dependencies.openUrl = [&locator](QString url) { return locator.get<MainService>()->openExternalUrl(std::move(url)); };
        dependencies.storeAppId = QString::fromUtf8(build::storeAppId);
        dependencies.storeWebUrl = QString::fromUtf8(build::storeWebUrl);
        return std::make_shared<VersionCheckService>(std::move(dependencies));
    });
    locator.registerFactory<AppUseCases>([&locator] { return makeAppUseCases(locator); });
    locator.registerLazySingleton<VpnTrafficService>([&locator] {
        return std::make_shared<VpnTrafficService>(
            locator.get<domain::FetchProxyTrafficUseCase>(), locator.get<domain::FetchProxyTrafficCheckpointUseCase>(),
            locator.get<domain::SaveProxyTrafficUseCase>(), locator.get<domain::ClearProxyTrafficCheckpointUseCase>());
    });
    registerService<SessionService>(locator);
    // ProxyService, OrdersService, SettingsService and TicketsService come here.
    locator.registerLazySingleton<ProxyService>([&locator] {
        return std::make_shared<ProxyService>(locator.get<NetworkRequestHandler>(), locator.get<AppUseCases>(),
                                              locator.get<shared::Clock>(), proxyBillingHooks(locator));
    });
    registerRequestingService<OrdersService>(locator);
    registerRequestingService<SettingsService>(locator);
    // The tickets outlive the support views; a sign-out (or account deletion) forgets them.
    locator.registerLazySingleton<TicketsService>([&locator] {
        auto tickets =
            std::make_shared<TicketsService>(locator.get<NetworkRequestHandler>(), locator.get<AppUseCases>());
        const auto session = locator.get<SessionService>();
        QObject::connect(session.get(), &SessionService::sessionStateChanged, tickets.get(),
                         [tickets = tickets.get(), session = session.get()] {
                             if (session->sessionState() == domain::SessionState::unauthorized)
                                 tickets->clearData();
                         });
        return tickets;
    });
    // The VPN the session's end stops; the main shell's proxy store drives it while it lives.
    locator.registerLazySingleton<SessionVpn>([&locator] {
        return std::make_shared<SessionVpn>([&locator]() -> std::shared_ptr<VpnEngine> {
            ProxyVpnCoreEnvironment core{
                .client = std::make_shared<SingboxCoreClient>(locator.get<tessel::singbox::SingboxPlatformInterface>()),
                .clock = locator.get<shared::Clock>()};
            core.localizations = [&locator] { return locator.get<shared::LocalizationService>()->localizations(); };
            return std::make_shared<ProxyVpnEngine>(ProxyVpnCore::create(std::move(core)),
                                                    locator.get<VpnTrafficService>().get());
        });
    });
    // Sign-out, account deletion and a failed silent re-login all end the session here.
    registerSessionEnd(locator, navigation);
    registerRequestingService<DirectoryService>(locator);
    locator.registerLazySingleton<ServerHealthService>([&locator] {
        return std::make_shared<ServerHealthService>(locator.get<NetworkRequestHandler>(), locator.get<AppUseCases>());
    });
    // Building it starts reading whether an access token is stored.
    registerRequestingService<AuthService>(locator);
    registerService<LocaleService>(locator);
    locator.registerLazySingleton<MainService>([&locator] {
        return std::make_shared<MainService>(locator.get<AppUseCases>(), MainService::UrlLauncher(),
                                             [](std::exception_ptr error) {
                                                 shared::spawn(FirebaseRuntime::recordError(error, QString()));
                                             });
    });
    // Made by the start-up, which then applies the stored flavour through it.
    registerService<DebugService>(locator);
    co_return;
}

} // namespace tervane::app
