/*
 * Makes the use cases available to the rest of the program, each bound to the repository interface
 * it works through. The registrations are factories: a lookup builds a new use case around the
 * repository the container holds for that interface. Nothing is looked up while registering, so
 * this step may come before or after the data package's, provided both are done when the first use
 * case is requested. The concrete repositories are known only to the data package, which keeps
 * this code free of network and database types.
 */
#include "di/domain_injection.h"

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

#include "shared/di/service_locator.h"

namespace tervane::domain {

namespace {

// A use case built anew on each lookup from the repository registered under its interface.
template<typename UseCase, typename Repository>
void registerUseCase(shared::ServiceLocator &locator)
{
    // Looking up FetchOrdersUseCase twice gives two objects over one OrdersRepository, because the
    // data package registers that repository as a lazy singleton. State that has to last between
    // lookups therefore belongs in the repository, not in the use case. The container is captured
    // by reference and must outlive the factory.
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<Repository>()); });
}

} // namespace

// Not a coroutine, unlike the data package's function: there is nothing to open or await, and the
// registrations are complete on return. A new use case over a single repository needs one line
// here; one with several dependencies needs a factory written out, as for
// RestoreSessionStateUseCase below.
void configureDomainInjection(shared::ServiceLocator &locator)
{
    // The sign-in use cases share one repository, so the first of them to be requested also builds
    // the remote and mock auth sources behind it.
    registerUseCase<RequestLoginUseCase, AuthRepository>(locator);
    registerUseCase<RequestRegistrationUseCase, AuthRepository>(locator);
    registerUseCase<RequestRecoveryPasswordUseCase, AuthRepository>(locator);
    registerUseCase<RequestConfirmationRecoveryPasswordUseCase, AuthRepository>(locator);
    // Bound to AuthRepository, not to the RefreshTokenRepository that the HTTP interceptors use;
    // the two are separate registrations.
    registerUseCase<RequestRefreshTokenUseCase, AuthRepository>(locator);
    registerUseCase<RequestLogoutUseCase, AuthRepository>(locator);
    registerUseCase<FetchIsAuthUseCase, AuthRepository>(locator);
    registerUseCase<FetchAcceptTermsUseCase, AuthRepository>(locator);
    registerUseCase<AcceptTermsUseCase, AuthRepository>(locator);
    // Saving needs the session store alone. Its counterpart, restoring, also consults
    // AuthRepository and is registered further down.
    registerUseCase<SaveSessionStateUseCase, SessionRepository>(locator);
    registerUseCase<FetchLocalizationUseCase, LocaleRepository>(locator);
    registerUseCase<UpdateLocalizationUseCase, LocaleRepository>(locator);
    // The dark mode flag is read through the locale repository, together with the language; there
    // is no separate repository for appearance.
    registerUseCase<FetchIsDarkModeUseCase, LocaleRepository>(locator);
    // Leads to the server health service, whose client is made without the token interceptors.
    registerUseCase<CheckServerHealthUseCase, ServerHealthRepository>(locator);
    // From here on the use cases work with the proxies of the web API. The ones a user enters on
    // the device have a repository of their own, registered below.
    registerUseCase<FetchProxyUseCase, ProxyRepository>(locator);
    registerUseCase<FetchProxyCountUseCase, ProxyRepository>(locator);
    registerUseCase<FetchProxyIdsUseCase, ProxyRepository>(locator);
    registerUseCase<FetchProxyIpsUseCase, ProxyRepository>(locator);
    // Today's traffic comes through the proxy repository, while the stored traffic and its
    // checkpoint go through ProxyTrafficRepository over the local database. A change to one does
    // not reach the other.
    registerUseCase<FetchTodaysProxyTrafficUseCase, ProxyRepository>(locator);
    registerUseCase<FetchMtProxiesUseCase, ProxyRepository>(locator);
    registerUseCase<FetchPublicIpInfoUseCase, ProxyRepository>(locator);
    registerUseCase<EnableProtocolUseCase, ProxyRepository>(locator);
    registerUseCase<ChangeTypeProxyUseCase, ProxyRepository>(locator);
    registerUseCase<ChangeNotesUseCase, ProxyRepository>(locator);
    registerUseCase<PutProxyTagsUseCase, ProxyRepository>(locator);
    registerUseCase<DeleteProxyTagsUseCase, ProxyRepository>(locator);
    registerUseCase<PutProxyAccessipUseCase, ProxyRepository>(locator);
    registerUseCase<DeleteProxyAccessipUseCase, ProxyRepository>(locator);
    // Reads and stores the selection among the web API's proxies. The selected local proxy has its
    // own pair of use cases further down, so the two selections are kept apart.
    registerUseCase<GetIdSelectedProxyUseCase, ProxyRepository>(locator);
    registerUseCase<PutIdSelectedProxyUseCase, ProxyRepository>(locator);
    registerUseCase<FetchOrdersUseCase, OrdersRepository>(locator);
    // Countries and content share the directory repository, whose client carries no token
    // interceptor.
    registerUseCase<FetchCountriesUseCase, DirectoryRepository>(locator);
    registerUseCase<FetchContentUseCase, DirectoryRepository>(locator);
    // The widest group: account, tags, access addresses, protocol and notification settings run
    // through one repository, the only one in the data package that holds a remote and a mock
    // source together.
    registerUseCase<FetchUserUseCase, SettingsRepository>(locator);
    registerUseCase<FetchSettingsUseCase, SettingsRepository>(locator);
    registerUseCase<FetchTagsUseCase, SettingsRepository>(locator);
    registerUseCase<CreateTagUseCase, SettingsRepository>(locator);
    // The spelling of this type is part of the lookup, so callers have to ask for it exactly as
    // written.
    registerUseCase<DeleteTegUseCase, SettingsRepository>(locator);
    registerUseCase<FetchAccessIpUseCase, SettingsRepository>(locator);
    registerUseCase<CreateAccessIPUseCase, SettingsRepository>(locator);
    registerUseCase<DeleteAccessIPUseCase, SettingsRepository>(locator);
    registerUseCase<FetchFAQUseCase, SettingsRepository>(locator);
    registerUseCase<SetUpdatePasswordUseCase, SettingsRepository>(locator);
    registerUseCase<DeleteUserUseCase, SettingsRepository>(locator);
    registerUseCase<FetchProtocolUseCase, SettingsRepository>(locator);
    registerUseCase<ChangeProtocolUseCase, SettingsRepository>(locator);
    registerUseCase<FetchFlagPushNotificationUseCase, SettingsRepository>(locator);
    registerUseCase<ChangeFlagPushNotificationUseCase, SettingsRepository>(locator);
    // This check and the speed check below are bound to the settings repository because the
    // settings API service holds the checker and the speed test, which measure on the device.
    registerUseCase<CheckProxyUseCase, SettingsRepository>(locator);
    registerUseCase<CheckSpeedUseCase, SettingsRepository>(locator);
    // Ticket use cases go through a repository whose requests travel over the settings client.
    // FetchTicketMessagesUseCase belongs to the same group, although it is registered at the end.
    registerUseCase<FetchTicketsUseCase, TicketsRepository>(locator);
    registerUseCase<CreateTicketUseCase, TicketsRepository>(locator);
    registerUseCase<CreateTicketMessageUseCase, TicketsRepository>(locator);
    registerUseCase<MarkTicketMessagesViewedUseCase, TicketsRepository>(locator);
    // Works over the local database and the preferences, without an HTTP client. The repository
    // behind it already exists by the time the data package is configured, since the password
    // clean-up looks it up there.
    registerUseCase<FetchLocalProxiesUseCase, LocalProxyRepository>(locator);
    registerUseCase<CreateLocalProxyUseCase, LocalProxyRepository>(locator);
    registerUseCase<UpdateLocalProxyUseCase, LocalProxyRepository>(locator);
    registerUseCase<UpdateLocalProxyEgressIdentityUseCase, LocalProxyRepository>(locator);
    registerUseCase<DeleteLocalProxyUseCase, LocalProxyRepository>(locator);
    registerUseCase<FetchLocalProxyPasswordUseCase, LocalProxyRepository>(locator);
    // Which kind of proxy is in use is stored apart from which local proxy is selected, so
    // switching the source and choosing a local proxy are two separate writes.
    registerUseCase<FetchSelectedProxySourceUseCase, LocalProxyRepository>(locator);
    registerUseCase<SaveSelectedProxySourceUseCase, LocalProxyRepository>(locator);
    registerUseCase<FetchSelectedLocalProxyIdUseCase, LocalProxyRepository>(locator);
    registerUseCase<SaveSelectedLocalProxyIdUseCase, LocalProxyRepository>(locator);
    // The traffic records and the checkpoint use one repository over the same AppDatabase object
    // that serves the local proxies.
    registerUseCase<FetchProxyTrafficUseCase, ProxyTrafficRepository>(locator);
    registerUseCase<SaveProxyTrafficUseCase, ProxyTrafficRepository>(locator);
    registerUseCase<FetchProxyTrafficCheckpointUseCase, ProxyTrafficRepository>(locator);
    registerUseCase<ClearProxyTrafficCheckpointUseCase, ProxyTrafficRepository>(locator);
    // Written out because the helper passes exactly one repository. The session repository goes
    // first and the auth repository second, matching the constructor.
    locator.registerFactory<RestoreSessionStateUseCase>([&locator] {
        return std::make_shared<RestoreSessionStateUseCase>(locator.get<SessionRepository>(),
                                                            locator.get<AuthRepository>());
    });
    // Reading and updating debug settings share one repository, which holds the base-URL switcher
    // that the API clients were given.
    registerUseCase<FetchDebugSettingsUseCase, DebugSettingsRepository>(locator);
    registerUseCase<UpdateDebugSettingsUseCase, DebugSettingsRepository>(locator);
    // Registration order has no effect on lookups, so standing apart from the other ticket use
    // cases changes nothing: it gets the same TicketsRepository object.
    registerUseCase<FetchTicketMessagesUseCase, TicketsRepository>(locator);
}

} // namespace tervane::domain
