#include "di/app_injection.h"

#include "app/debug/debug_service.h"
#include "app/firebase_runtime.h"
#include "app/logic/app_use_cases.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/hooks/billing_hook.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_end.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "build_settings.h"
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
#include "shared/logging/log.h"
#include "vpn/traffic/vpn_traffic_service.h"

#include <QSet>

#include <stdexcept>

namespace tervane::app {

namespace {

// A use case from the container, or nothing while its repository is not part of the program yet
// (noted once in the log). Any other failure to build it passes on.
template<typename UseCase>
std::shared_ptr<UseCase> available(shared::ServiceLocator &locator)
{
    try {
        return locator.get<UseCase>();
    } catch (const std::logic_error &error) {
        const QString reason = QString::fromUtf8(error.what());
        if (!reason.startsWith(u"ServiceLocator: not registered"))
            throw;
        static QSet<QString> reported;
        if (!reported.contains(reason)) {
            reported.insert(reason);
            shared::Log::w(QStringLiteral("A use case is left out of the facade: %1").arg(reason),
                           QStringLiteral("AppUseCases"));
        }
        return nullptr;
    }
}

// A new facade whose use cases are new objects from the container's factories.
std::shared_ptr<AppUseCases> makeAppUseCases(shared::ServiceLocator &locator)
{
    return std::make_shared<AppUseCases>(AppUseCases::Members{
        .fetchIsAuthUseCase = available<domain::FetchIsAuthUseCase>(locator),
        .requestLoginUseCase = available<domain::RequestLoginUseCase>(locator),
        .requestRegistrationUseCase = available<domain::RequestRegistrationUseCase>(locator),
        .requestRecoveryPasswordUseCase = available<domain::RequestRecoveryPasswordUseCase>(locator),
        .requestRefreshTokenUseCase = available<domain::RequestRefreshTokenUseCase>(locator),
        .requestLogoutUseCase = available<domain::RequestLogoutUseCase>(locator),
        .requestConfirmationRecoveryPasswordUseCase = available<domain::RequestConfirmationRecoveryPasswordUseCase>(locator),
        .logoutUseCase = available<domain::RequestLogoutUseCase>(locator),
        .fetchAcceptTermsUseCase = available<domain::FetchAcceptTermsUseCase>(locator),
        .acceptTermsUseCase = available<domain::AcceptTermsUseCase>(locator),
        .fetchUserUseCase = available<domain::FetchUserUseCase>(locator),
        .deleteUserUseCase = available<domain::DeleteUserUseCase>(locator),
        .fetchSettingsUseCase = available<domain::FetchSettingsUseCase>(locator),
        .fetchTagsUseCase = available<domain::FetchTagsUseCase>(locator),
        .fetchAccessIpUseCase = available<domain::FetchAccessIpUseCase>(locator),
        .fetchFAQUseCase = available<domain::FetchFAQUseCase>(locator),
        .setUpdatePasswordUseCase = available<domain::SetUpdatePasswordUseCase>(locator),
        .deleteAccessIPUseCase = available<domain::DeleteAccessIPUseCase>(locator),
        .createAccessIPUseCase = available<domain::CreateAccessIPUseCase>(locator),
        .deleteTegUseCase = available<domain::DeleteTegUseCase>(locator),
        .createTagUseCase = available<domain::CreateTagUseCase>(locator),
        .fetchProtocolUseCase = available<domain::FetchProtocolUseCase>(locator),
        .changeProtocolUseCase = available<domain::ChangeProtocolUseCase>(locator),
        .fetchFlagPushNotificationUseCase = available<domain::FetchFlagPushNotificationUseCase>(locator),
        .changeFlagPushNotificationUseCase = available<domain::ChangeFlagPushNotificationUseCase>(locator),
        .checkProxyUseCase = available<domain::CheckProxyUseCase>(locator),
        .checkSpeedUseCase = available<domain::CheckSpeedUseCase>(locator),
        .restoreSessionStateUseCase = available<domain::RestoreSessionStateUseCase>(locator),
        .saveSessionStateUseCase = available<domain::SaveSessionStateUseCase>(locator),
        .createTicketUseCase = available<domain::CreateTicketUseCase>(locator),
        .createTicketMessageUseCase = available<domain::CreateTicketMessageUseCase>(locator),
        .fetchTicketsUseCase = available<domain::FetchTicketsUseCase>(locator),
        .fetchTicketMessagesUseCase = available<domain::FetchTicketMessagesUseCase>(locator),
        .markTicketMessagesViewedUseCase = available<domain::MarkTicketMessagesViewedUseCase>(locator),
        .fetchPublicIpInfoUseCase = available<domain::FetchPublicIpInfoUseCase>(locator),
        .fetchTodaysProxyTrafficUseCase = available<domain::FetchTodaysProxyTrafficUseCase>(locator),
        .fetchProxyUseCase = available<domain::FetchProxyUseCase>(locator),
        .fetchMtProxiesUseCase = available<domain::FetchMtProxiesUseCase>(locator),
        .fetchProxyCountUseCase = available<domain::FetchProxyCountUseCase>(locator),
        .putProxyAccessipUseCase = available<domain::PutProxyAccessipUseCase>(locator),
        .putProxyTagsUseCase = available<domain::PutProxyTagsUseCase>(locator),
        .deleteProxyAccessipUseCase = available<domain::DeleteProxyAccessipUseCase>(locator),
        .deleteProxyTagsUseCase = available<domain::DeleteProxyTagsUseCase>(locator),
        .changeNotesUseCase = available<domain::ChangeNotesUseCase>(locator),
        .getIdSelectedProxyUseCase = available<domain::GetIdSelectedProxyUseCase>(locator),
        .putIdSelectedProxyUseCase = available<domain::PutIdSelectedProxyUseCase>(locator),
        .changeTypeProxyUseCase = available<domain::ChangeTypeProxyUseCase>(locator),
        .fetchProxyIdsUseCase = available<domain::FetchProxyIdsUseCase>(locator),
        .fetchProxyIpsUseCase = available<domain::FetchProxyIpsUseCase>(locator),
        .enableProtocolUseCase = available<domain::EnableProtocolUseCase>(locator),
        .fetchLocalProxiesUseCase = available<domain::FetchLocalProxiesUseCase>(locator),
        .createLocalProxyUseCase = available<domain::CreateLocalProxyUseCase>(locator),
        .updateLocalProxyUseCase = available<domain::UpdateLocalProxyUseCase>(locator),
        .updateLocalProxyEgressIdentityUseCase = available<domain::UpdateLocalProxyEgressIdentityUseCase>(locator),
        .deleteLocalProxyUseCase = available<domain::DeleteLocalProxyUseCase>(locator),
        .fetchLocalProxyPasswordUseCase = available<domain::FetchLocalProxyPasswordUseCase>(locator),
        .fetchSelectedLocalProxyIdUseCase = available<domain::FetchSelectedLocalProxyIdUseCase>(locator),
        .saveSelectedLocalProxyIdUseCase = available<domain::SaveSelectedLocalProxyIdUseCase>(locator),
        .fetchSelectedProxySourceUseCase = available<domain::FetchSelectedProxySourceUseCase>(locator),
        .saveSelectedProxySourceUseCase = available<domain::SaveSelectedProxySourceUseCase>(locator),
        .fetchCountriesUseCase = available<domain::FetchCountriesUseCase>(locator),
        .fetchContentUseCase = available<domain::FetchContentUseCase>(locator),
        .fetchLocalizationUseCase = available<domain::FetchLocalizationUseCase>(locator),
        .updateLocalizationUseCase = available<domain::UpdateLocalizationUseCase>(locator),
        .fetchIsDarkModeUseCase = available<domain::FetchIsDarkModeUseCase>(locator),
        .fetchOrdersUseCase = available<domain::FetchOrdersUseCase>(locator),
        .fetchDebugSettingsUseCase = available<domain::FetchDebugSettingsUseCase>(locator),
        .updateDebugSettingsUseCase = available<domain::UpdateDebugSettingsUseCase>(locator),
        .checkServerHealthUseCase = available<domain::CheckServerHealthUseCase>(locator),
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

} // namespace

QCoro::Task<> configureAppInjection(shared::ServiceLocator &locator)
{
    locator.registerLazySingleton<domain::VerifyDevPasswordUseCase>([] {
        return std::make_shared<domain::VerifyDevPasswordUseCase>(QString::fromLatin1(build::devPasswordSha256));
    });
    locator.registerLazySingleton<NotificationService>([] { return std::make_shared<NotificationService>(); });
    locator.registerLazySingleton<shared::LocalizationService>([] { return std::make_shared<shared::LocalizationService>(); });
    locator.registerLazySingleton<VersionCheckService>([] { return std::make_shared<VersionCheckService>(); });
    locator.registerFactory<AppUseCases>([&locator] { return makeAppUseCases(locator); });
    locator.registerLazySingleton<VpnTrafficService>([&locator] {
        return std::make_shared<VpnTrafficService>(
            locator.get<domain::FetchProxyTrafficUseCase>(), locator.get<domain::FetchProxyTrafficCheckpointUseCase>(),
            locator.get<domain::SaveProxyTrafficUseCase>(), locator.get<domain::ClearProxyTrafficCheckpointUseCase>());
    });
    registerService<SessionService>(locator);
    // ProxyService, OrdersService, SettingsService and TicketsService come here.
    locator.registerLazySingleton<ProxyService>([&locator] {
        return std::make_shared<ProxyService>(locator.get<AppUseCases>(), std::make_shared<shared::SystemClock>(),
                                              proxyBillingHooks(locator));
    });
    registerService<OrdersService>(locator);
    registerService<SettingsService>(locator);
    // The tickets outlive the support views; a sign-out (or account deletion) forgets them.
    locator.registerLazySingleton<TicketsService>([&locator] {
        auto tickets = std::make_shared<TicketsService>(locator.get<AppUseCases>());
        const auto session = locator.get<SessionService>();
        QObject::connect(session.get(), &SessionService::sessionStateChanged, tickets.get(),
                         [tickets = tickets.get(), session = session.get()] {
                             if (session->sessionState() == domain::SessionState::unauthorized)
                                 tickets->clearData();
                         });
        return tickets;
    });
    // Sign-out, account deletion and a failed silent re-login all end the session here.
    locator.registerLazySingleton<SessionEnd>([&locator] {
        SessionEnd::Dependencies end;
        end.settings = locator.get<SettingsService>().get();
        end.session = locator.get<SessionService>().get();
        if (locator.isRegistered<ProxyService>())
            end.proxies = locator.get<ProxyService>().get();
        end.clearOrders = [&locator] {
            if (locator.isRegistered<OrdersService>())
                locator.get<OrdersService>()->clearData();
        };
        end.clearTickets = [&locator] {
            if (locator.isRegistered<TicketsService>())
                locator.get<TicketsService>()->clearData();
        };
        if (const auto billing = locator.tryGet<BillingHook>()) {
            end.isBillingAvailable = [billing] { return billing->isAvailable(); };
            end.resetBilling = [billing] { return billing->resetServices(); };
        }
        end.go = [](const QString &path) { navigationService().go(path); };
        end.showSnackBar = [](const QString &text, int seconds, SnackBarType type) {
            navigationService().showSnackBar(text, seconds, type);
        };
        end.localizations = [&locator] {
            const auto service = locator.tryGet<shared::LocalizationService>();
            return service ? service->localizations() : shared::AppLocalizations();
        };
        return std::make_shared<SessionEnd>(std::move(end));
    });
    registerService<DirectoryService>(locator);
    locator.registerLazySingleton<ServerHealthService>(
        [&locator] { return std::make_shared<ServerHealthService>(locator.get<AppUseCases>()); });
    // Building it starts reading whether an access token is stored.
    registerService<AuthService>(locator);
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
