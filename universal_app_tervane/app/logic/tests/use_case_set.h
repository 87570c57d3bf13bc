/*
 * Holds one shared pointer per use case and converts itself into the UseCases aggregate of each of
 * eleven services. A test assigns the fakes it needs, then passes the same set to the constructor
 * of every service under test, and the matching conversion operator picks that service's fields.
 * Because services are given the same pointers, a fake shared by two of them sees the calls of
 * both. Nothing is checked on the way: a field left unassigned is handed on as null. Fields must
 * be filled before the conversion, since a later assignment changes only the set.
 */
#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/tickets/tickets_service.h"

#include <memory>

namespace tervane::testing {

// Every use case the app's services call, for tests that build several services over one set of
// fakes: each service takes the ones it calls. Tests fill only what the code under test calls.
struct UseCaseSet {
    // Goes to both MainService and AuthService, so one fake answers the sign-in question for the
    // two of them.
    std::shared_ptr<domain::FetchIsAuthUseCase> fetchIsAuthUseCase;
    std::shared_ptr<domain::RequestLoginUseCase> requestLoginUseCase;
    std::shared_ptr<domain::RequestRegistrationUseCase> requestRegistrationUseCase;
    std::shared_ptr<domain::RequestRecoveryPasswordUseCase> requestRecoveryPasswordUseCase;
    std::shared_ptr<domain::RequestRefreshTokenUseCase> requestRefreshTokenUseCase;
    // Handed to SettingsService and not to AuthService, although it stands among the
    // authentication fields. A test of signing out therefore needs it for the settings side.
    std::shared_ptr<domain::RequestLogoutUseCase> requestLogoutUseCase;
    std::shared_ptr<domain::RequestConfirmationRecoveryPasswordUseCase> requestConfirmationRecoveryPasswordUseCase;
    // This one and acceptTermsUseCase go to AuthService together; a test that accepts the terms
    // and reads them back fills both.
    std::shared_ptr<domain::FetchAcceptTermsUseCase> fetchAcceptTermsUseCase;
    std::shared_ptr<domain::AcceptTermsUseCase> acceptTermsUseCase;
    // From here to changeFlagPushNotificationUseCase the fields belong to SettingsService, with
    // fetchFAQUseCase as the one exception.
    std::shared_ptr<domain::FetchUserUseCase> fetchUserUseCase;
    std::shared_ptr<domain::DeleteUserUseCase> deleteUserUseCase;
    std::shared_ptr<domain::FetchSettingsUseCase> fetchSettingsUseCase;
    std::shared_ptr<domain::FetchTagsUseCase> fetchTagsUseCase;
    std::shared_ptr<domain::FetchAccessIpUseCase> fetchAccessIpUseCase;
    // Goes to DirectoryService, unlike its neighbours, which SettingsService takes.
    std::shared_ptr<domain::FetchFAQUseCase> fetchFAQUseCase;
    std::shared_ptr<domain::SetUpdatePasswordUseCase> setUpdatePasswordUseCase;
    std::shared_ptr<domain::DeleteAccessIPUseCase> deleteAccessIPUseCase;
    std::shared_ptr<domain::CreateAccessIPUseCase> createAccessIPUseCase;
    std::shared_ptr<domain::DeleteTegUseCase> deleteTegUseCase;
    std::shared_ptr<domain::CreateTagUseCase> createTagUseCase;
    std::shared_ptr<domain::FetchProtocolUseCase> fetchProtocolUseCase;
    std::shared_ptr<domain::ChangeProtocolUseCase> changeProtocolUseCase;
    std::shared_ptr<domain::FetchFlagPushNotificationUseCase> fetchFlagPushNotificationUseCase;
    std::shared_ptr<domain::ChangeFlagPushNotificationUseCase> changeFlagPushNotificationUseCase;
    // This and checkSpeedUseCase belong to ProxyService, apart from the longer run of its fields
    // that starts at fetchPublicIpInfoUseCase.
    std::shared_ptr<domain::CheckProxyUseCase> checkProxyUseCase;
    std::shared_ptr<domain::CheckSpeedUseCase> checkSpeedUseCase;
    // The reading half of SessionService's pair; saveSessionStateUseCase is the writing half, and
    // the service takes no other use case from the set.
    std::shared_ptr<domain::RestoreSessionStateUseCase> restoreSessionStateUseCase;
    std::shared_ptr<domain::SaveSessionStateUseCase> saveSessionStateUseCase;
    // Goes to both DirectoryService and TicketsService, so a fake that counts created tickets
    // counts those of either service. The four ticket fields after it go to TicketsService alone.
    std::shared_ptr<domain::CreateTicketUseCase> createTicketUseCase;
    std::shared_ptr<domain::CreateTicketMessageUseCase> createTicketMessageUseCase;
    std::shared_ptr<domain::FetchTicketsUseCase> fetchTicketsUseCase;
    std::shared_ptr<domain::FetchTicketMessagesUseCase> fetchTicketMessagesUseCase;
    std::shared_ptr<domain::MarkTicketMessagesViewedUseCase> markTicketMessagesViewedUseCase;
    // Start of the unbroken run of ProxyService fields, which ends with
    // saveSelectedProxySourceUseCase.
    std::shared_ptr<domain::FetchPublicIpInfoUseCase> fetchPublicIpInfoUseCase;
    std::shared_ptr<domain::FetchTodaysProxyTrafficUseCase> fetchTodaysProxyTrafficUseCase;
    std::shared_ptr<domain::FetchProxyUseCase> fetchProxyUseCase;
    std::shared_ptr<domain::FetchMtProxiesUseCase> fetchMtProxiesUseCase;
    std::shared_ptr<domain::FetchProxyCountUseCase> fetchProxyCountUseCase;
    std::shared_ptr<domain::PutProxyAccessipUseCase> putProxyAccessipUseCase;
    std::shared_ptr<domain::PutProxyTagsUseCase> putProxyTagsUseCase;
    std::shared_ptr<domain::DeleteProxyAccessipUseCase> deleteProxyAccessipUseCase;
    std::shared_ptr<domain::DeleteProxyTagsUseCase> deleteProxyTagsUseCase;
    std::shared_ptr<domain::ChangeNotesUseCase> changeNotesUseCase;
    // The selected proxy has separate read and write use cases, as do the selected local proxy and
    // the selected source further down. A test that writes a selection and reads it back needs
    // both halves over the same storage.
    std::shared_ptr<domain::GetIdSelectedProxyUseCase> getIdSelectedProxyUseCase;
    std::shared_ptr<domain::PutIdSelectedProxyUseCase> putIdSelectedProxyUseCase;
    std::shared_ptr<domain::ChangeTypeProxyUseCase> changeTypeProxyUseCase;
    std::shared_ptr<domain::FetchProxyIdsUseCase> fetchProxyIdsUseCase;
    std::shared_ptr<domain::FetchProxyIpsUseCase> fetchProxyIpsUseCase;
    std::shared_ptr<domain::EnableProtocolUseCase> enableProtocolUseCase;
    std::shared_ptr<domain::FetchLocalProxiesUseCase> fetchLocalProxiesUseCase;
    std::shared_ptr<domain::CreateLocalProxyUseCase> createLocalProxyUseCase;
    std::shared_ptr<domain::UpdateLocalProxyUseCase> updateLocalProxyUseCase;
    std::shared_ptr<domain::UpdateLocalProxyEgressIdentityUseCase> updateLocalProxyEgressIdentityUseCase;
    std::shared_ptr<domain::DeleteLocalProxyUseCase> deleteLocalProxyUseCase;
    std::shared_ptr<domain::FetchLocalProxyPasswordUseCase> fetchLocalProxyPasswordUseCase;
    std::shared_ptr<domain::FetchSelectedLocalProxyIdUseCase> fetchSelectedLocalProxyIdUseCase;
    std::shared_ptr<domain::SaveSelectedLocalProxyIdUseCase> saveSelectedLocalProxyIdUseCase;
    std::shared_ptr<domain::FetchSelectedProxySourceUseCase> fetchSelectedProxySourceUseCase;
    std::shared_ptr<domain::SaveSelectedProxySourceUseCase> saveSelectedProxySourceUseCase;
    // Goes to DirectoryService with fetchContentUseCase, fetchFAQUseCase and createTicketUseCase.
    std::shared_ptr<domain::FetchCountriesUseCase> fetchCountriesUseCase;
    std::shared_ptr<domain::FetchContentUseCase> fetchContentUseCase;
    std::shared_ptr<domain::FetchLocalizationUseCase> fetchLocalizationUseCase;
    std::shared_ptr<domain::UpdateLocalizationUseCase> updateLocalizationUseCase;
    // Taken by LocaleService together with the two localization use cases, not by SettingsService.
    std::shared_ptr<domain::FetchIsDarkModeUseCase> fetchIsDarkModeUseCase;
    std::shared_ptr<domain::FetchOrdersUseCase> fetchOrdersUseCase;
    std::shared_ptr<domain::FetchDebugSettingsUseCase> fetchDebugSettingsUseCase;
    std::shared_ptr<domain::UpdateDebugSettingsUseCase> updateDebugSettingsUseCase;
    std::shared_ptr<domain::CheckServerHealthUseCase> checkServerHealthUseCase;

    // The conversions are implicit, so a UseCaseSet can be written directly where a constructor
    // expects a service's UseCases. They are const and leave the set's own pointers in place,
    // which lets one set feed several services in turn.
    operator app::SessionService::UseCases() const
    {
        // Designated initialisers must follow the declaration order of the target struct, here and
        // in the other operators. A member that is left out still compiles and keeps its default
        // value, so a use case added to a service has to be added here by hand.
        return {
            .restoreSessionStateUseCase = restoreSessionStateUseCase,
            .saveSessionStateUseCase = saveSessionStateUseCase,
        };
    }
    // A single field is enough: health checks share no use case with the other services.
    operator app::ServerHealthService::UseCases() const
    {
        return {
            .checkServerHealthUseCase = checkServerHealthUseCase,
        };
    }
    operator app::LocaleService::UseCases() const
    {
        return {
            .fetchLocalizationUseCase = fetchLocalizationUseCase,
            .updateLocalizationUseCase = updateLocalizationUseCase,
            .fetchIsDarkModeUseCase = fetchIsDarkModeUseCase,
        };
    }
    // The largest of the conversions, with 28 entries: remote proxies, local proxies and the
    // remembered selections. A use case added to ProxyService needs a field above and an entry
    // here, or its tests receive the default value.
    operator app::ProxyService::UseCases() const
    {
        return {
            .checkProxyUseCase = checkProxyUseCase,
            .checkSpeedUseCase = checkSpeedUseCase,
            .fetchPublicIpInfoUseCase = fetchPublicIpInfoUseCase,
            .fetchTodaysProxyTrafficUseCase = fetchTodaysProxyTrafficUseCase,
            .fetchProxyUseCase = fetchProxyUseCase,
            .fetchMtProxiesUseCase = fetchMtProxiesUseCase,
            .fetchProxyCountUseCase = fetchProxyCountUseCase,
            .putProxyAccessipUseCase = putProxyAccessipUseCase,
            .putProxyTagsUseCase = putProxyTagsUseCase,
            .deleteProxyAccessipUseCase = deleteProxyAccessipUseCase,
            .deleteProxyTagsUseCase = deleteProxyTagsUseCase,
            .changeNotesUseCase = changeNotesUseCase,
            .getIdSelectedProxyUseCase = getIdSelectedProxyUseCase,
            .putIdSelectedProxyUseCase = putIdSelectedProxyUseCase,
            .changeTypeProxyUseCase = changeTypeProxyUseCase,
            .fetchProxyIdsUseCase = fetchProxyIdsUseCase,
            .fetchProxyIpsUseCase = fetchProxyIpsUseCase,
            .enableProtocolUseCase = enableProtocolUseCase,
            .fetchLocalProxiesUseCase = fetchLocalProxiesUseCase,
            .createLocalProxyUseCase = createLocalProxyUseCase,
            .updateLocalProxyUseCase = updateLocalProxyUseCase,
            .updateLocalProxyEgressIdentityUseCase = updateLocalProxyEgressIdentityUseCase,
            .deleteLocalProxyUseCase = deleteLocalProxyUseCase,
            .fetchLocalProxyPasswordUseCase = fetchLocalProxyPasswordUseCase,
            .fetchSelectedLocalProxyIdUseCase = fetchSelectedLocalProxyIdUseCase,
            .saveSelectedLocalProxyIdUseCase = saveSelectedLocalProxyIdUseCase,
            .fetchSelectedProxySourceUseCase = fetchSelectedProxySourceUseCase,
            .saveSelectedProxySourceUseCase = saveSelectedProxySourceUseCase,
        };
    }
    operator app::OrdersService::UseCases() const
    {
        return {
            .fetchOrdersUseCase = fetchOrdersUseCase,
        };
    }
    // Takes only the authentication check, the same pointer that AuthService receives, so both
    // services see one sign-in state in a test.
    operator app::MainService::UseCases() const
    {
        return {
            .fetchIsAuthUseCase = fetchIsAuthUseCase,
        };
    }
    // Mixes directory content with ticket creation; the ticket pointer is the one TicketsService
    // also gets.
    operator app::DirectoryService::UseCases() const
    {
        return {
            .fetchFAQUseCase = fetchFAQUseCase,
            .createTicketUseCase = createTicketUseCase,
            .fetchCountriesUseCase = fetchCountriesUseCase,
            .fetchContentUseCase = fetchContentUseCase,
        };
    }
    // Covers the account, tags, access addresses, protocol and push flag. The order differs from
    // that of the fields above: the FAQ use case is skipped and sign-out comes first.
    operator app::SettingsService::UseCases() const
    {
        return {
            .requestLogoutUseCase = requestLogoutUseCase,
            .fetchUserUseCase = fetchUserUseCase,
            .deleteUserUseCase = deleteUserUseCase,
            .fetchSettingsUseCase = fetchSettingsUseCase,
            .fetchTagsUseCase = fetchTagsUseCase,
            .fetchAccessIpUseCase = fetchAccessIpUseCase,
            .setUpdatePasswordUseCase = setUpdatePasswordUseCase,
            .deleteAccessIPUseCase = deleteAccessIPUseCase,
            .createAccessIPUseCase = createAccessIPUseCase,
            .deleteTegUseCase = deleteTegUseCase,
            .createTagUseCase = createTagUseCase,
            .fetchProtocolUseCase = fetchProtocolUseCase,
            .changeProtocolUseCase = changeProtocolUseCase,
            .fetchFlagPushNotificationUseCase = fetchFlagPushNotificationUseCase,
            .changeFlagPushNotificationUseCase = changeFlagPushNotificationUseCase,
        };
    }
    // Covers the whole life of a ticket: creating it, replying, listing, reading its messages and
    // marking them viewed.
    operator app::TicketsService::UseCases() const
    {
        return {
            .createTicketUseCase = createTicketUseCase,
            .createTicketMessageUseCase = createTicketMessageUseCase,
            .fetchTicketsUseCase = fetchTicketsUseCase,
            .fetchTicketMessagesUseCase = fetchTicketMessagesUseCase,
            .markTicketMessagesViewedUseCase = markTicketMessagesViewedUseCase,
        };
    }
    // Takes eight of the authentication fields; sign-out is absent because SettingsService
    // performs it.
    operator app::AuthService::UseCases() const
    {
        return {
            .fetchIsAuthUseCase = fetchIsAuthUseCase,
            .requestLoginUseCase = requestLoginUseCase,
            .requestRegistrationUseCase = requestRegistrationUseCase,
            .requestRecoveryPasswordUseCase = requestRecoveryPasswordUseCase,
            .requestRefreshTokenUseCase = requestRefreshTokenUseCase,
            .requestConfirmationRecoveryPasswordUseCase = requestConfirmationRecoveryPasswordUseCase,
            .fetchAcceptTermsUseCase = fetchAcceptTermsUseCase,
            .acceptTermsUseCase = acceptTermsUseCase,
        };
    }
    // Reads and updates the debug settings; a test that checks a stored change fills both fields.
    operator app::DebugService::UseCases() const
    {
        return {
            .fetchDebugSettingsUseCase = fetchDebugSettingsUseCase,
            .updateDebugSettingsUseCase = updateDebugSettingsUseCase,
        };
    }
};

} // namespace tervane::testing
