/*
 * Gathers the domain use cases the services call, with one function for each service and one typed
 * lookup for each member it fills. The functions keep no state and do not call one another, so
 * they can run in any order, but the container must already hold the registrations of what they
 * look up. Grouping follows the service that makes the call, not the folder the use case lives in.
 * An operation two services need is looked up once for each of them, so anything they must share
 * has to live below the use cases, in the repositories.
 */
#include "di/service_use_cases.h"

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
#include "shared/di/service_locator.h"

namespace tervane::app {

// Restoring and saving are separate objects with no link between them here: a state saved through
// one can be restored through the other only because both reach the same repository.
SessionService::UseCases sessionServiceUseCases(shared::ServiceLocator &locator)
{
    // Designated initializers must follow the order in which UseCases declares its members, or the
    // code does not compile. A member left out does compile and takes its default, so a new member
    // needs its line here: the container can only report a type that is looked up. The same holds
    // for the functions below.
    return {
        .restoreSessionStateUseCase = locator.get<domain::RestoreSessionStateUseCase>(),
        .saveSessionStateUseCase = locator.get<domain::SaveSessionStateUseCase>(),
    };
}

// Returns a struct even for one use case: a second would add a member and a line here, while the
// signature stays as it is.
ServerHealthService::UseCases serverHealthServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .checkServerHealthUseCase = locator.get<domain::CheckServerHealthUseCase>(),
    };
}

// Localization has both a fetch and an update use case, dark mode only a fetch: nothing handed
// over here stores the dark mode.
LocaleService::UseCases localeServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .fetchLocalizationUseCase = locator.get<domain::FetchLocalizationUseCase>(),
        .updateLocalizationUseCase = locator.get<domain::UpdateLocalizationUseCase>(),
        .fetchIsDarkModeUseCase = locator.get<domain::FetchIsDarkModeUseCase>(),
    };
}

// Covers two groups: the entries from fetchLocalProxiesUseCase on come from the local_proxy
// folder, those above it mostly from proxy. The proxy check and the speed check are the
// exceptions, as their headers lie under settings although this service runs them.
ProxyService::UseCases proxyServiceUseCases(shared::ServiceLocator &locator)
{
    // Three choices have a read and a write use case that belong together: the selected proxy's
    // id, the selected local proxy's id and the selected proxy source. Both halves of a pair have
    // to reach the same stored value, or a saved choice would not be read back.
    return {
        .checkProxyUseCase = locator.get<domain::CheckProxyUseCase>(),
        .checkSpeedUseCase = locator.get<domain::CheckSpeedUseCase>(),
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
    };
}

// Orders are only fetched through this set; it holds no use case that creates or changes one.
OrdersService::UseCases ordersServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .fetchOrdersUseCase = locator.get<domain::FetchOrdersUseCase>(),
    };
}

// FetchIsAuthUseCase also goes to AuthService below. Each service gets its own object, so neither
// may count on anything the other's object remembers.
MainService::UseCases mainServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .fetchIsAuthUseCase = locator.get<domain::FetchIsAuthUseCase>(),
    };
}

// Draws on three domain folders: the FAQ comes from settings, ticket creation from tickets,
// countries and content from directory. CreateTicketUseCase is the same type
// ticketsServiceUseCases looks up, so a change to its registration or behaviour reaches both
// services.
DirectoryService::UseCases directoryServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .fetchFAQUseCase = locator.get<domain::FetchFAQUseCase>(),
        .createTicketUseCase = locator.get<domain::CreateTicketUseCase>(),
        .fetchCountriesUseCase = locator.get<domain::FetchCountriesUseCase>(),
        .fetchContentUseCase = locator.get<domain::FetchContentUseCase>(),
    };
}

// Logout is wired here and not in the auth set. Of the functions in this file only this one looks
// up RequestLogoutUseCase, so code that holds an AuthService set has no logout in it.
SettingsService::UseCases settingsServiceUseCases(shared::ServiceLocator &locator)
{
    // A braced list is evaluated from top to bottom, so when several types are unregistered, the
    // first one listed is the one the failed lookup names. Deletion of a tag is spelled Teg in the
    // domain type as well, so a search for Tag alone misses it.
    return {
        .requestLogoutUseCase = locator.get<domain::RequestLogoutUseCase>(),
        .fetchUserUseCase = locator.get<domain::FetchUserUseCase>(),
        .deleteUserUseCase = locator.get<domain::DeleteUserUseCase>(),
        .fetchSettingsUseCase = locator.get<domain::FetchSettingsUseCase>(),
        .fetchTagsUseCase = locator.get<domain::FetchTagsUseCase>(),
        .fetchAccessIpUseCase = locator.get<domain::FetchAccessIpUseCase>(),
        .setUpdatePasswordUseCase = locator.get<domain::SetUpdatePasswordUseCase>(),
        .deleteAccessIPUseCase = locator.get<domain::DeleteAccessIPUseCase>(),
        .createAccessIPUseCase = locator.get<domain::CreateAccessIPUseCase>(),
        .deleteTegUseCase = locator.get<domain::DeleteTegUseCase>(),
        .createTagUseCase = locator.get<domain::CreateTagUseCase>(),
        .fetchProtocolUseCase = locator.get<domain::FetchProtocolUseCase>(),
        .changeProtocolUseCase = locator.get<domain::ChangeProtocolUseCase>(),
        .fetchFlagPushNotificationUseCase = locator.get<domain::FetchFlagPushNotificationUseCase>(),
        .changeFlagPushNotificationUseCase = locator.get<domain::ChangeFlagPushNotificationUseCase>(),
    };
}

// Tickets and their messages have separate use cases, and marking messages viewed is a third kind
// of call. Nothing here chains them, so the order of calls is up to the service.
TicketsService::UseCases ticketsServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .createTicketUseCase = locator.get<domain::CreateTicketUseCase>(),
        .createTicketMessageUseCase = locator.get<domain::CreateTicketMessageUseCase>(),
        .fetchTicketsUseCase = locator.get<domain::FetchTicketsUseCase>(),
        .fetchTicketMessagesUseCase = locator.get<domain::FetchTicketMessagesUseCase>(),
        .markTicketMessagesViewedUseCase = locator.get<domain::MarkTicketMessagesViewedUseCase>(),
    };
}

// Password recovery takes two use cases, the request and its confirmation, and so do the terms,
// fetching and accepting: each flow needs both of its halves wired.
AuthService::UseCases authServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .fetchIsAuthUseCase = locator.get<domain::FetchIsAuthUseCase>(),
        .requestLoginUseCase = locator.get<domain::RequestLoginUseCase>(),
        .requestRegistrationUseCase = locator.get<domain::RequestRegistrationUseCase>(),
        .requestRecoveryPasswordUseCase = locator.get<domain::RequestRecoveryPasswordUseCase>(),
        .requestRefreshTokenUseCase = locator.get<domain::RequestRefreshTokenUseCase>(),
        .requestConfirmationRecoveryPasswordUseCase = locator.get<domain::RequestConfirmationRecoveryPasswordUseCase>(),
        .fetchAcceptTermsUseCase = locator.get<domain::FetchAcceptTermsUseCase>(),
        .acceptTermsUseCase = locator.get<domain::AcceptTermsUseCase>(),
    };
}

// Settings written by the update object reach the fetch object only through what lies beneath
// both. VerifyDevPasswordUseCase is not part of this set; makeLogoStoreFactory takes it from the
// container itself.
DebugService::UseCases debugServiceUseCases(shared::ServiceLocator &locator)
{
    return {
        .fetchDebugSettingsUseCase = locator.get<domain::FetchDebugSettingsUseCase>(),
        .updateDebugSettingsUseCase = locator.get<domain::UpdateDebugSettingsUseCase>(),
    };
}

} // namespace tervane::app
