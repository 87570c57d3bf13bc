/*
 * Bundles shared pointers to the domain use cases and hands each one out as a const reference. A
 * caller fills the nested struct, the constructor stores it, and each accessor then dereferences
 * the pointer of the same name. Nothing is created or run here: the work starts when a caller uses
 * the object it was given. A pointer has to be set before its accessor is called.
 */
#pragma once

#include <memory>

namespace tervane::domain {
// Names alone are enough here, because a shared_ptr to an incomplete type can be stored, copied
// and destroyed, and a reference to one can be returned. Code that calls a use case must include
// that use case's own header. A new use case needs three entries in this header: a declaration
// here, a pointer in the struct and an accessor.
class AcceptTermsUseCase;
class ChangeFlagPushNotificationUseCase;
class ChangeNotesUseCase;
class ChangeProtocolUseCase;
class ChangeTypeProxyUseCase;
class CheckProxyUseCase;
class CheckServerHealthUseCase;
class CheckSpeedUseCase;
class CreateAccessIPUseCase;
class CreateLocalProxyUseCase;
class CreateTagUseCase;
class CreateTicketMessageUseCase;
class CreateTicketUseCase;
class DeleteAccessIPUseCase;
class DeleteLocalProxyUseCase;
class DeleteProxyAccessipUseCase;
class DeleteProxyTagsUseCase;
class DeleteTegUseCase;
class DeleteUserUseCase;
class EnableProtocolUseCase;
class FetchAcceptTermsUseCase;
class FetchAccessIpUseCase;
class FetchContentUseCase;
class FetchCountriesUseCase;
class FetchDebugSettingsUseCase;
class FetchFAQUseCase;
class FetchFlagPushNotificationUseCase;
class FetchIsAuthUseCase;
class FetchIsDarkModeUseCase;
class FetchLocalProxiesUseCase;
class FetchLocalProxyPasswordUseCase;
class FetchLocalizationUseCase;
class FetchMtProxiesUseCase;
class FetchOrdersUseCase;
class FetchProtocolUseCase;
class FetchProxyCountUseCase;
class FetchProxyIdsUseCase;
class FetchProxyIpsUseCase;
class FetchProxyUseCase;
class FetchPublicIpInfoUseCase;
class FetchSelectedLocalProxyIdUseCase;
class FetchSelectedProxySourceUseCase;
class FetchSettingsUseCase;
class FetchTagsUseCase;
class FetchTicketMessagesUseCase;
class FetchTicketsUseCase;
class FetchTodaysProxyTrafficUseCase;
class FetchUserUseCase;
class GetIdSelectedProxyUseCase;
class MarkTicketMessagesViewedUseCase;
class PutIdSelectedProxyUseCase;
class PutProxyAccessipUseCase;
class PutProxyTagsUseCase;
class RequestConfirmationRecoveryPasswordUseCase;
class RequestLoginUseCase;
class RequestLogoutUseCase;
class RequestRecoveryPasswordUseCase;
class RequestRefreshTokenUseCase;
class RequestRegistrationUseCase;
class RestoreSessionStateUseCase;
class SaveSelectedLocalProxyIdUseCase;
class SaveSelectedProxySourceUseCase;
class SaveSessionStateUseCase;
class SetUpdatePasswordUseCase;
class UpdateDebugSettingsUseCase;
class UpdateLocalProxyEgressIdentityUseCase;
class UpdateLocalProxyUseCase;
class UpdateLocalizationUseCase;
} // namespace tervane::domain

namespace tervane::app {

// One instance of every use case the application's services call, so a service receives its whole
// domain surface in one constructor argument. Each facade owns its own use-case objects; the
// repositories behind them are the container's shared singletons.
class AppUseCases {
public:
    // Every member by name. Tests fill only what the code under test calls.
    struct Members {
        // The struct is an aggregate, and a pointer left out of the initializer is null.
        // Designated initializers must follow the order of declaration, so moving a member can
        // break the code that fills the struct.
        std::shared_ptr<domain::FetchIsAuthUseCase> fetchIsAuthUseCase;
        std::shared_ptr<domain::RequestLoginUseCase> requestLoginUseCase;
        std::shared_ptr<domain::RequestRegistrationUseCase> requestRegistrationUseCase;
        std::shared_ptr<domain::RequestRecoveryPasswordUseCase> requestRecoveryPasswordUseCase;
        std::shared_ptr<domain::RequestRefreshTokenUseCase> requestRefreshTokenUseCase;
        std::shared_ptr<domain::RequestLogoutUseCase> requestLogoutUseCase;
        std::shared_ptr<domain::RequestConfirmationRecoveryPasswordUseCase> requestConfirmationRecoveryPasswordUseCase;
        // Two separate types with similar names: this one fetches, the next one accepts. Their
        // accessors are just as close, so check the type when using auto.
        std::shared_ptr<domain::FetchAcceptTermsUseCase> fetchAcceptTermsUseCase;
        std::shared_ptr<domain::AcceptTermsUseCase> acceptTermsUseCase;
        std::shared_ptr<domain::FetchUserUseCase> fetchUserUseCase;
        std::shared_ptr<domain::DeleteUserUseCase> deleteUserUseCase;
        std::shared_ptr<domain::FetchSettingsUseCase> fetchSettingsUseCase;
        std::shared_ptr<domain::FetchTagsUseCase> fetchTagsUseCase;
        // The spelling of the ending varies between AccessIp, AccessIP and, further down,
        // Accessip. Each pointer and its accessor follow the spelling of their own type.
        std::shared_ptr<domain::FetchAccessIpUseCase> fetchAccessIpUseCase;
        std::shared_ptr<domain::FetchFAQUseCase> fetchFAQUseCase;
        std::shared_ptr<domain::SetUpdatePasswordUseCase> setUpdatePasswordUseCase;
        std::shared_ptr<domain::DeleteAccessIPUseCase> deleteAccessIPUseCase;
        std::shared_ptr<domain::CreateAccessIPUseCase> createAccessIPUseCase;
        // Spelled with "Teg" in the type, the pointer and the accessor alike. It is a different
        // type from DeleteProxyTagsUseCase below.
        std::shared_ptr<domain::DeleteTegUseCase> deleteTegUseCase;
        std::shared_ptr<domain::CreateTagUseCase> createTagUseCase;
        std::shared_ptr<domain::FetchProtocolUseCase> fetchProtocolUseCase;
        std::shared_ptr<domain::ChangeProtocolUseCase> changeProtocolUseCase;
        // The fetching and the changing object are held separately, and nothing in this class
        // links them; a test of one side can leave the other null.
        std::shared_ptr<domain::FetchFlagPushNotificationUseCase> fetchFlagPushNotificationUseCase;
        std::shared_ptr<domain::ChangeFlagPushNotificationUseCase> changeFlagPushNotificationUseCase;
        std::shared_ptr<domain::CheckProxyUseCase> checkProxyUseCase;
        std::shared_ptr<domain::CheckSpeedUseCase> checkSpeedUseCase;
        // Restoring and saving are two objects, each set on its own. This class gives them no
        // order of calls; that is up to the services that use them.
        std::shared_ptr<domain::RestoreSessionStateUseCase> restoreSessionStateUseCase;
        std::shared_ptr<domain::SaveSessionStateUseCase> saveSessionStateUseCase;
        std::shared_ptr<domain::CreateTicketUseCase> createTicketUseCase;
        std::shared_ptr<domain::CreateTicketMessageUseCase> createTicketMessageUseCase;
        std::shared_ptr<domain::FetchTicketsUseCase> fetchTicketsUseCase;
        std::shared_ptr<domain::FetchTicketMessagesUseCase> fetchTicketMessagesUseCase;
        std::shared_ptr<domain::MarkTicketMessagesViewedUseCase> markTicketMessagesViewedUseCase;
        std::shared_ptr<domain::FetchPublicIpInfoUseCase> fetchPublicIpInfoUseCase;
        std::shared_ptr<domain::FetchTodaysProxyTrafficUseCase> fetchTodaysProxyTrafficUseCase;
        // The single-proxy, count, id and address queries in this struct are four unrelated types,
        // so filling one does not make the others available.
        std::shared_ptr<domain::FetchProxyUseCase> fetchProxyUseCase;
        std::shared_ptr<domain::FetchMtProxiesUseCase> fetchMtProxiesUseCase;
        std::shared_ptr<domain::FetchProxyCountUseCase> fetchProxyCountUseCase;
        std::shared_ptr<domain::PutProxyAccessipUseCase> putProxyAccessipUseCase;
        std::shared_ptr<domain::PutProxyTagsUseCase> putProxyTagsUseCase;
        std::shared_ptr<domain::DeleteProxyAccessipUseCase> deleteProxyAccessipUseCase;
        std::shared_ptr<domain::DeleteProxyTagsUseCase> deleteProxyTagsUseCase;
        std::shared_ptr<domain::ChangeNotesUseCase> changeNotesUseCase;
        // The selected proxy uses the get and put prefixes, while the selected local proxy and the
        // proxy source below use fetch and save. They are separate pairs with separate pointers.
        std::shared_ptr<domain::GetIdSelectedProxyUseCase> getIdSelectedProxyUseCase;
        std::shared_ptr<domain::PutIdSelectedProxyUseCase> putIdSelectedProxyUseCase;
        std::shared_ptr<domain::ChangeTypeProxyUseCase> changeTypeProxyUseCase;
        std::shared_ptr<domain::FetchProxyIdsUseCase> fetchProxyIdsUseCase;
        std::shared_ptr<domain::FetchProxyIpsUseCase> fetchProxyIpsUseCase;
        std::shared_ptr<domain::EnableProtocolUseCase> enableProtocolUseCase;
        std::shared_ptr<domain::FetchLocalProxiesUseCase> fetchLocalProxiesUseCase;
        std::shared_ptr<domain::CreateLocalProxyUseCase> createLocalProxyUseCase;
        std::shared_ptr<domain::UpdateLocalProxyUseCase> updateLocalProxyUseCase;
        // Held apart from updateLocalProxyUseCase: code that calls both needs both pointers set.
        std::shared_ptr<domain::UpdateLocalProxyEgressIdentityUseCase> updateLocalProxyEgressIdentityUseCase;
        std::shared_ptr<domain::DeleteLocalProxyUseCase> deleteLocalProxyUseCase;
        std::shared_ptr<domain::FetchLocalProxyPasswordUseCase> fetchLocalProxyPasswordUseCase;
        std::shared_ptr<domain::FetchSelectedLocalProxyIdUseCase> fetchSelectedLocalProxyIdUseCase;
        std::shared_ptr<domain::SaveSelectedLocalProxyIdUseCase> saveSelectedLocalProxyIdUseCase;
        std::shared_ptr<domain::FetchSelectedProxySourceUseCase> fetchSelectedProxySourceUseCase;
        std::shared_ptr<domain::SaveSelectedProxySourceUseCase> saveSelectedProxySourceUseCase;
        std::shared_ptr<domain::FetchCountriesUseCase> fetchCountriesUseCase;
        std::shared_ptr<domain::FetchContentUseCase> fetchContentUseCase;
        std::shared_ptr<domain::FetchLocalizationUseCase> fetchLocalizationUseCase;
        std::shared_ptr<domain::UpdateLocalizationUseCase> updateLocalizationUseCase;
        // Stands alone, unlike the localization and debug settings members, which come as a fetch
        // and update pair.
        std::shared_ptr<domain::FetchIsDarkModeUseCase> fetchIsDarkModeUseCase;
        std::shared_ptr<domain::FetchOrdersUseCase> fetchOrdersUseCase;
        std::shared_ptr<domain::FetchDebugSettingsUseCase> fetchDebugSettingsUseCase;
        std::shared_ptr<domain::UpdateDebugSettingsUseCase> updateDebugSettingsUseCase;
        // Adding a new pointer after this one keeps existing positional initializers valid; adding
        // it earlier would shift the values that follow.
        std::shared_ptr<domain::CheckServerHealthUseCase> checkServerHealthUseCase;
    };

    // Takes the struct by value, so a caller that moves it in hands over its references without
    // touching the counts, while a caller that passes a named struct keeps its own share. Null
    // pointers are accepted here and matter only once their accessor is called.
    explicit AppUseCases(Members members);

    // This accessor sets the pattern for the ones below. The pointer must not be null, since it is
    // dereferenced without a test. The const in the return type limits callers to the const
    // methods of the use case, and nodiscard flags a call whose result is dropped, because the
    // accessor alone does nothing.
    [[nodiscard]] const domain::FetchIsAuthUseCase &fetchIsAuthUseCase() const { return *_members.fetchIsAuthUseCase; }
    // The result is a plain reference and keeps nothing alive. A task that holds on to it across a
    // wait needs the facade, or another owner of the use case, to live at least as long.
    [[nodiscard]] const domain::RequestLoginUseCase &
    requestLoginUseCase() const
    {
        return *_members.requestLoginUseCase;
    }
    [[nodiscard]] const domain::RequestRegistrationUseCase &
    requestRegistrationUseCase() const
    {
        return *_members.requestRegistrationUseCase;
    }
    [[nodiscard]] const domain::RequestRecoveryPasswordUseCase &
    requestRecoveryPasswordUseCase() const
    {
        return *_members.requestRecoveryPasswordUseCase;
    }
    // Being const, the accessors can be called through a const reference to the facade, so a
    // service can take the facade that way.
    [[nodiscard]] const domain::RequestRefreshTokenUseCase &
    requestRefreshTokenUseCase() const
    {
        return *_members.requestRefreshTokenUseCase;
    }
    [[nodiscard]] const domain::RequestLogoutUseCase &
    requestLogoutUseCase() const
    {
        return *_members.requestLogoutUseCase;
    }
    // Asking for a recovery and confirming it are separate objects; this accessor and
    // requestRecoveryPasswordUseCase() do not depend on each other.
    [[nodiscard]] const domain::RequestConfirmationRecoveryPasswordUseCase &
    requestConfirmationRecoveryPasswordUseCase() const
    {
        return *_members.requestConfirmationRecoveryPasswordUseCase;
    }
    // Returns the use case that fetches, not the one that accepts. The two types are unrelated, so
    // a mix-up fails to compile wherever the type is written out.
    [[nodiscard]] const domain::FetchAcceptTermsUseCase &
    fetchAcceptTermsUseCase() const
    {
        return *_members.fetchAcceptTermsUseCase;
    }
    [[nodiscard]] const domain::AcceptTermsUseCase &acceptTermsUseCase() const { return *_members.acceptTermsUseCase; }
    [[nodiscard]] const domain::FetchUserUseCase &fetchUserUseCase() const { return *_members.fetchUserUseCase; }
    [[nodiscard]] const domain::DeleteUserUseCase &deleteUserUseCase() const { return *_members.deleteUserUseCase; }
    [[nodiscard]] const domain::FetchSettingsUseCase &
    fetchSettingsUseCase() const
    {
        return *_members.fetchSettingsUseCase;
    }
    [[nodiscard]] const domain::FetchTagsUseCase &fetchTagsUseCase() const { return *_members.fetchTagsUseCase; }
    // No shared_ptr is copied on the way out, so a call costs no reference counting and each call
    // gives the same object.
    [[nodiscard]] const domain::FetchAccessIpUseCase &
    fetchAccessIpUseCase() const
    {
        return *_members.fetchAccessIpUseCase;
    }
    [[nodiscard]] const domain::FetchFAQUseCase &fetchFAQUseCase() const { return *_members.fetchFAQUseCase; }
    [[nodiscard]] const domain::SetUpdatePasswordUseCase &
    setUpdatePasswordUseCase() const
    {
        return *_members.setUpdatePasswordUseCase;
    }
    [[nodiscard]] const domain::DeleteAccessIPUseCase &
    deleteAccessIPUseCase() const
    {
        return *_members.deleteAccessIPUseCase;
    }
    [[nodiscard]] const domain::CreateAccessIPUseCase &
    createAccessIPUseCase() const
    {
        return *_members.createAccessIPUseCase;
    }
    [[nodiscard]] const domain::DeleteTegUseCase &deleteTegUseCase() const { return *_members.deleteTegUseCase; }
    [[nodiscard]] const domain::CreateTagUseCase &createTagUseCase() const { return *_members.createTagUseCase; }
    [[nodiscard]] const domain::FetchProtocolUseCase &
    fetchProtocolUseCase() const
    {
        return *_members.fetchProtocolUseCase;
    }
    [[nodiscard]] const domain::ChangeProtocolUseCase &
    changeProtocolUseCase() const
    {
        return *_members.changeProtocolUseCase;
    }
    // Gives the object that fetches the flag, not the flag itself; the value comes only from
    // calling that object.
    [[nodiscard]] const domain::FetchFlagPushNotificationUseCase &
    fetchFlagPushNotificationUseCase() const
    {
        return *_members.fetchFlagPushNotificationUseCase;
    }
    [[nodiscard]] const domain::ChangeFlagPushNotificationUseCase &
    changeFlagPushNotificationUseCase() const
    {
        return *_members.changeFlagPushNotificationUseCase;
    }
    [[nodiscard]] const domain::CheckProxyUseCase &checkProxyUseCase() const { return *_members.checkProxyUseCase; }
    [[nodiscard]] const domain::CheckSpeedUseCase &checkSpeedUseCase() const { return *_members.checkSpeedUseCase; }
    // The returned object is the one put in at construction, so anything it remembers between
    // calls is seen by every service that shares this facade.
    [[nodiscard]] const domain::RestoreSessionStateUseCase &
    restoreSessionStateUseCase() const
    {
        return *_members.restoreSessionStateUseCase;
    }
    [[nodiscard]] const domain::SaveSessionStateUseCase &
    saveSessionStateUseCase() const
    {
        return *_members.saveSessionStateUseCase;
    }
    [[nodiscard]] const domain::CreateTicketUseCase &
    createTicketUseCase() const
    {
        return *_members.createTicketUseCase;
    }
    [[nodiscard]] const domain::CreateTicketMessageUseCase &
    createTicketMessageUseCase() const
    {
        return *_members.createTicketMessageUseCase;
    }
    [[nodiscard]] const domain::FetchTicketsUseCase &
    fetchTicketsUseCase() const
    {
        return *_members.fetchTicketsUseCase;
    }
    // The ticket list, the messages and the viewed mark are reached through separate accessors; a
    // service that shows a conversation may need several of them, each with its pointer set.
    [[nodiscard]] const domain::FetchTicketMessagesUseCase &
    fetchTicketMessagesUseCase() const
    {
        return *_members.fetchTicketMessagesUseCase;
    }
    [[nodiscard]] const domain::MarkTicketMessagesViewedUseCase &
    markTicketMessagesViewedUseCase() const
    {
        return *_members.markTicketMessagesViewedUseCase;
    }
    [[nodiscard]] const domain::FetchPublicIpInfoUseCase &
    fetchPublicIpInfoUseCase() const
    {
        return *_members.fetchPublicIpInfoUseCase;
    }
    [[nodiscard]] const domain::FetchTodaysProxyTrafficUseCase &
    fetchTodaysProxyTrafficUseCase() const
    {
        return *_members.fetchTodaysProxyTrafficUseCase;
    }
    // Distinct from fetchMtProxiesUseCase() and fetchLocalProxiesUseCase(), which return other
    // types for their own kinds of proxy.
    [[nodiscard]] const domain::FetchProxyUseCase &fetchProxyUseCase() const { return *_members.fetchProxyUseCase; }
    [[nodiscard]] const domain::FetchMtProxiesUseCase &
    fetchMtProxiesUseCase() const
    {
        return *_members.fetchMtProxiesUseCase;
    }
    [[nodiscard]] const domain::FetchProxyCountUseCase &
    fetchProxyCountUseCase() const
    {
        return *_members.fetchProxyCountUseCase;
    }
    // Works as a pair with deleteProxyAccessipUseCase(), while createAccessIPUseCase() and
    // deleteAccessIPUseCase() return two further types. Similar names do not make them
    // interchangeable.
    [[nodiscard]] const domain::PutProxyAccessipUseCase &
    putProxyAccessipUseCase() const
    {
        return *_members.putProxyAccessipUseCase;
    }
    [[nodiscard]] const domain::PutProxyTagsUseCase &
    putProxyTagsUseCase() const
    {
        return *_members.putProxyTagsUseCase;
    }
    [[nodiscard]] const domain::DeleteProxyAccessipUseCase &
    deleteProxyAccessipUseCase() const
    {
        return *_members.deleteProxyAccessipUseCase;
    }
    [[nodiscard]] const domain::DeleteProxyTagsUseCase &
    deleteProxyTagsUseCase() const
    {
        return *_members.deleteProxyTagsUseCase;
    }
    [[nodiscard]] const domain::ChangeNotesUseCase &changeNotesUseCase() const { return *_members.changeNotesUseCase; }
    // Not to be confused with fetchSelectedLocalProxyIdUseCase(): the two return different types,
    // and this class does not keep their selections in step.
    [[nodiscard]] const domain::GetIdSelectedProxyUseCase &
    getIdSelectedProxyUseCase() const
    {
        return *_members.getIdSelectedProxyUseCase;
    }
    [[nodiscard]] const domain::PutIdSelectedProxyUseCase &
    putIdSelectedProxyUseCase() const
    {
        return *_members.putIdSelectedProxyUseCase;
    }
    [[nodiscard]] const domain::ChangeTypeProxyUseCase &
    changeTypeProxyUseCase() const
    {
        return *_members.changeTypeProxyUseCase;
    }
    [[nodiscard]] const domain::FetchProxyIdsUseCase &
    fetchProxyIdsUseCase() const
    {
        return *_members.fetchProxyIdsUseCase;
    }
    [[nodiscard]] const domain::FetchProxyIpsUseCase &
    fetchProxyIpsUseCase() const
    {
        return *_members.fetchProxyIpsUseCase;
    }
    [[nodiscard]] const domain::EnableProtocolUseCase &
    enableProtocolUseCase() const
    {
        return *_members.enableProtocolUseCase;
    }
    [[nodiscard]] const domain::FetchLocalProxiesUseCase &
    fetchLocalProxiesUseCase() const
    {
        return *_members.fetchLocalProxiesUseCase;
    }
    [[nodiscard]] const domain::CreateLocalProxyUseCase &
    createLocalProxyUseCase() const
    {
        return *_members.createLocalProxyUseCase;
    }
    [[nodiscard]] const domain::UpdateLocalProxyUseCase &
    updateLocalProxyUseCase() const
    {
        return *_members.updateLocalProxyUseCase;
    }
    // A separate step from updateLocalProxyUseCase(): fetching one of these objects does not
    // involve the other.
    [[nodiscard]] const domain::UpdateLocalProxyEgressIdentityUseCase &
    updateLocalProxyEgressIdentityUseCase() const
    {
        return *_members.updateLocalProxyEgressIdentityUseCase;
    }
    [[nodiscard]] const domain::DeleteLocalProxyUseCase &
    deleteLocalProxyUseCase() const
    {
        return *_members.deleteLocalProxyUseCase;
    }
    // Hands back the use-case object and no password. Nothing is read until the caller runs that
    // object.
    [[nodiscard]] const domain::FetchLocalProxyPasswordUseCase &
    fetchLocalProxyPasswordUseCase() const
    {
        return *_members.fetchLocalProxyPasswordUseCase;
    }
    [[nodiscard]] const domain::FetchSelectedLocalProxyIdUseCase &
    fetchSelectedLocalProxyIdUseCase() const
    {
        return *_members.fetchSelectedLocalProxyIdUseCase;
    }
    [[nodiscard]] const domain::SaveSelectedLocalProxyIdUseCase &
    saveSelectedLocalProxyIdUseCase() const
    {
        return *_members.saveSelectedLocalProxyIdUseCase;
    }
    // The source and the ids of the selected proxies are handled by different objects, so a
    // service that changes more than one of them has to call each in turn.
    [[nodiscard]] const domain::FetchSelectedProxySourceUseCase &
    fetchSelectedProxySourceUseCase() const
    {
        return *_members.fetchSelectedProxySourceUseCase;
    }
    [[nodiscard]] const domain::SaveSelectedProxySourceUseCase &
    saveSelectedProxySourceUseCase() const
    {
        return *_members.saveSelectedProxySourceUseCase;
    }
    [[nodiscard]] const domain::FetchCountriesUseCase &
    fetchCountriesUseCase() const
    {
        return *_members.fetchCountriesUseCase;
    }
    [[nodiscard]] const domain::FetchContentUseCase &
    fetchContentUseCase() const
    {
        return *_members.fetchContentUseCase;
    }
    // The fetch and update sides are separate pointers, so a test that only reads the localization
    // can leave the update side null.
    [[nodiscard]] const domain::FetchLocalizationUseCase &
    fetchLocalizationUseCase() const
    {
        return *_members.fetchLocalizationUseCase;
    }
    [[nodiscard]] const domain::UpdateLocalizationUseCase &
    updateLocalizationUseCase() const
    {
        return *_members.updateLocalizationUseCase;
    }
    [[nodiscard]] const domain::FetchIsDarkModeUseCase &
    fetchIsDarkModeUseCase() const
    {
        return *_members.fetchIsDarkModeUseCase;
    }
    [[nodiscard]] const domain::FetchOrdersUseCase &fetchOrdersUseCase() const { return *_members.fetchOrdersUseCase; }
    // Follows the same split as the localization pair: reading and updating need their own
    // pointers.
    [[nodiscard]] const domain::FetchDebugSettingsUseCase &
    fetchDebugSettingsUseCase() const
    {
        return *_members.fetchDebugSettingsUseCase;
    }
    [[nodiscard]] const domain::UpdateDebugSettingsUseCase &
    updateDebugSettingsUseCase() const
    {
        return *_members.updateDebugSettingsUseCase;
    }
    // Independent of checkProxyUseCase() and checkSpeedUseCase(), which return other types.
    [[nodiscard]] const domain::CheckServerHealthUseCase &
    checkServerHealthUseCase() const
    {
        return *_members.checkServerHealthUseCase;
    }

private:
    // Set at construction, with no setter to swap a single pointer afterwards. Copying the facade
    // copies the pointers, so both copies reach the same use-case objects. Moving from it leaves
    // the old one with null pointers, and its accessors must not be called after that.
    Members _members;
};

} // namespace tervane::app
