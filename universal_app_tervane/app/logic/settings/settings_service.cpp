/*
 * Fills and edits one signed-in user's settings by awaiting use cases and storing each answer only
 * if it still belongs here. Calls to the server mostly go through the request handler, while the
 * stored protocol and push flag, and the logout, call their use case directly. Because a wait can
 * outlast the service or the session, methods keep a QPointer to the service and compare a
 * generation number taken before the wait with the current one. Both paged lists run through one
 * template, loadPage, which reaches its fields through member pointers. init starts with
 * clearData, so a load begins from an empty account and a new session number.
 */
#include "app/logic/settings/settings_service.h"

#include "app/logic/settings/password_refusal.h"
#include "app/network/paginated_fetch.h"
#include "app/network/network_request_handler.h"
#include "domain/usecases/auth/request_logout_use_case.h"
#include "domain/usecases/settings/change_flag_push_notification_use_case.h"
#include "domain/usecases/settings/change_protocol_use_case.h"
#include "domain/usecases/settings/create_access_ip_use_case.h"
#include "domain/usecases/settings/create_tag_use_case.h"
#include "domain/usecases/settings/delete_access_ip_use_case.h"
#include "domain/usecases/settings/delete_teg_use_case.h"
#include "domain/usecases/settings/delete_user_use_case.h"
#include "domain/usecases/settings/fetch_access_ip_use_case.h"
#include "domain/usecases/settings/fetch_flag_push_notification_use_case.h"
#include "domain/usecases/settings/fetch_protocol_use_case.h"
#include "domain/usecases/settings/fetch_settings_use_case.h"
#include "domain/usecases/settings/fetch_tags_use_case.h"
#include "domain/usecases/settings/fetch_user_use_case.h"
#include "domain/usecases/settings/set_update_password_use_case.h"
#include "shared/async/spawn.h"
#include "shared/json/json.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

#include <exception>

namespace tervane::app {

using shared::Json;

// Only stores its dependencies; nothing is loaded until init or one of the fetch methods is
// called.
SettingsService::SettingsService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

SettingsService::~SettingsService() = default;

QCoro::Task<> SettingsService::init()
{
    // Turns null if the service is destroyed during one of the waits below, so it has to be tested
    // before a member is read.
    QPointer<SettingsService> self(this);
    clearData();
    // Read after clearData, which has just moved the number on. Read before it, the value would
    // already be old and the load would stop after its first step.
    const quint64 session = _sessionGeneration;
    {
        shared::Action action;
        // Has to follow clearData, which sets this flag to false.
        setIsInitUser(true);
    }
    // After a sign-out (or a newer init) the rest of this load belongs to a session that is gone:
    // it stops, and the flag is the newer load's.
    const auto current = [&self, session] { return self && session == self->_sessionGeneration; };
    // Holds an exception from a step until the flag below has been lowered. The steps after the
    // one that threw are skipped.
    std::exception_ptr error;
    try {
        // A false answer is not looked at: a failed user load does not keep the other steps from
        // running. Only a thrown exception or a changed session ends the sequence.
        co_await fetchUser();
        if (current())
            co_await fetchSettings();
        if (current())
            co_await fetchAccessIp();
        if (current())
            co_await fetchTags();
        if (current())
            co_await fetchProtocol();
        if (current())
            co_await fetchFlagPushNotification();
    } catch (...) {
        error = std::current_exception();
    }
    // If clearData ran meanwhile, say session 3 became 4, the flag is left alone: clearData has
    // already lowered it, and a newer init may have raised it again.
    if (current()) {
        shared::Action action;
        setIsInitUser(false);
    }
    if (error)
        std::rethrow_exception(error);
}

void SettingsService::clearData()
{
    // Moving all three numbers on makes answers still on their way fail their comparison. The
    // lists have numbers of their own because a clearing reload drops the pages of one list
    // without ending the session.
    ++_sessionGeneration;
    ++_accessIpGeneration;
    ++_tagsGeneration;
    shared::Action action;
    setUser({});
    // An already empty list sends no change signal.
    if (!_accessIpList.isEmpty()) {
        _accessIpList.clear();
        shared::notify(this, &SettingsService::accessIpListChanged);
    }
    if (!_tagsList.isEmpty()) {
        _tagsList.clear();
        shared::notify(this, &SettingsService::tagsListChanged);
    }
    // True until a page says otherwise, so that a list with nothing loaded yet still counts as
    // having a page to ask for.
    setIsMoreAccessip(true);
    setIsMoreTags(true);
    setIsInitUser(false);
    // Must be reset here: a page asked for under the old generation no longer touches this flag
    // when it lands, so left true it would refuse every next page until a clearing reload.
    _accessIpFirstPageInFlight = false;
    _tagsFirstPageInFlight = false;
    setIsAccessipLoadFailed(false);
    setIsTagsLoadFailed(false);
    setIsUserLoadFailed(false);
}

QCoro::Task<bool> SettingsService::fetchUser()
{
    QPointer<SettingsService> self(this);
    // A copy, so that the request holds shared ownership of the use cases and does not reach
    // through the service during the wait.
    const auto useCases = _useCases;
    auto request = [useCases] { return useCases.fetchUserUseCase->execute(); };
    const quint64 session = _sessionGeneration;
    auto user = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    // The order matters: the generation is a member, so the service must be known to exist first.
    // The failure flag is set only after this test, so an old session's failed load does not mark
    // the new user as unknown.
    if (!self || session != _sessionGeneration)
        co_return false;
    shared::Action action;
    // Set on both outcomes, so a later success also takes back an earlier failure.
    setIsUserLoadFailed(!user);
    if (!user)
        co_return false;
    setUser(std::move(*user));
    co_return true;
}

QCoro::Task<bool> SettingsService::fetchSettings()
{
    QPointer<SettingsService> self(this);
    const auto useCases = _useCases;
    auto request = [useCases] { return useCases.fetchSettingsUseCase->executeMock(); };
    const quint64 session = _sessionGeneration;
    auto settings = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    // A failure keeps the earlier settings and, unlike the user's, raises no flag; the caller sees
    // only false.
    if (!settings || !self || session != _sessionGeneration)
        co_return false;
    {
        shared::Action action;
        setSettings(std::move(*settings));
    }
    co_return true;
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's temporaries would dangle after the first wait.
template<typename Model>
QCoro::Task<QList<Model>> SettingsService::loadPage(PagedList<Model> paged, PageFetcher<Model> fetcher, bool forList,
                                                    bool isClear, QString query)
{
    QPointer<SettingsService> self(this);
    // Refers to a member of the service, so after the wait it may be used only once self is known
    // to be alive.
    QList<Model> &list = this->*paged.list;
    if (isClear && forList) {
        // Moved on even when the list is empty, since a first page may be on its way. With
        // generation 4 in flight, the reload runs under 5 and the page of 4 is dropped on arrival.
        ++(this->*paged.generation);
        if (!list.isEmpty()) {
            shared::Action action;
            list.clear();
            shared::notify(this, paged.listChanged);
        }
    }
    // The next page's offset is the list's length: asked while the first page is on its way, it
    // would ask offset 0 again and both pages would land.
    if (forList && !isClear && this->*paged.firstPageInFlight)
        co_return QList<Model>{};
    // Taken before the wait and kept: it decides afterwards who lowers the in-flight flag. A
    // clearing reload counts as a first page, since the list was emptied above.
    const bool isFirstPage = forList && list.isEmpty();
    if (isFirstPage)
        this->*paged.firstPageInFlight = true;
    // Read after the clearing step, so that a reload carries the number it has just set.
    const quint64 generation = this->*paged.generation;
    PageResult<Model> page;
    try {
        // With 20 entries loaded the next page is asked from offset 20; after a clearing reload,
        // from 0.
        page = co_await fetchPage<Model>(_requests, static_cast<int>(list.size()), query, std::move(fetcher), false,
                                         forList);
    } catch (...) {
        // A thrown page must not keep the list's next pages refused.
        if (isFirstPage && self && generation == this->*paged.generation)
            this->*paged.firstPageInFlight = false;
        // Goes on to the caller with the list, its has-more flag and its failure flag unchanged.
        throw;
    }
    // A search leaves the list and its paging alone; a page asked for before a sign-out or a
    // clearing reload belongs to a list that is gone.
    if (forList && self && generation == this->*paged.generation) {
        shared::Action action;
        // Only a first page decides whether the list counts as unknown. If a later page fails, the
        // entries already shown stay valid and the failure flag keeps its value.
        if (isFirstPage) {
            this->*paged.firstPageInFlight = false;
            (this->*paged.setLoadFailed)(page.failed);
        }
        // An empty page leaves the list as it is and sends no signal, but its has-more answer is
        // still taken over below.
        if (!page.data.isEmpty()) {
            list.append(page.data);
            shared::notify(this, paged.listChanged);
        }
        (this->*paged.setIsMore)(page.isNext);
    }
    // Handed back even when nothing was stored: for a search this is the only way the result
    // leaves, and a dropped page also still reaches its caller.
    co_return page.data;
}

// The order must match the fields of PagedList. The has-more and load-failed setters have the same
// type, so swapping them would still compile.
SettingsService::PagedList<domain::AccessIpModel> SettingsService::accessIpPages()
{
    return {&SettingsService::_accessIpList, &SettingsService::accessIpListChanged,
            &SettingsService::setIsMoreAccessip, &SettingsService::_accessIpGeneration,
            &SettingsService::_accessIpFirstPageInFlight, &SettingsService::setIsAccessipLoadFailed};
}

// The tags' counterpart of accessIpPages; each pointer must name a tags member, or loading tags
// would change the state of the addresses.
SettingsService::PagedList<domain::TagsModel> SettingsService::tagPages()
{
    return {&SettingsService::_tagsList, &SettingsService::tagsListChanged, &SettingsService::setIsMoreTags,
            &SettingsService::_tagsGeneration, &SettingsService::_tagsFirstPageInFlight,
            &SettingsService::setIsTagsLoadFailed};
}

// Also keeps paging right: with 20 entries loaded and one removed, the next page is asked from
// offset 19, in step with the server's list, which is one shorter too.
template<typename Model>
void SettingsService::dropEntries(PagedList<Model> paged, qint64 id)
{
    shared::Action action;
    // removeIf returns the number of entries removed, so an id that is not loaded changes nothing
    // and sends no signal.
    if ((this->*paged.list).removeIf([id](const Model &entry) { return entry.id == id; }) > 0)
        shared::notify(this, paged.listChanged);
}

// Not a coroutine itself: it binds the address list and its use case and returns loadPage's task.
// The fetcher owns a copy of the use cases, so it stays usable after this call has returned.
QCoro::Task<QList<domain::AccessIpModel>> SettingsService::fetchAccessIp(bool forAccessipList, bool isClear,
                                                                         QString query)
{
    const auto useCases = _useCases;
    return loadPage<domain::AccessIpModel>(
        accessIpPages(),
        [useCases](Json params) { return useCases.fetchAccessIpUseCase->execute(params); }, forAccessipList,
        isClear, std::move(query));
}

QCoro::Task<QList<domain::TagsModel>> SettingsService::fetchTags(bool forTagsList, bool isClear, QString query)
{
    const auto useCases = _useCases;
    return loadPage<domain::TagsModel>(
        tagPages(),
        [useCases](Json params) { return useCases.fetchTagsUseCase->execute(params); }, forTagsList, isClear,
        std::move(query));
}

QCoro::Task<> SettingsService::fetchProtocol()
{
    QPointer<SettingsService> self(this);
    const auto useCases = _useCases;
    const auto stored = co_await useCases.fetchProtocolUseCase->execute();
    // A failed read keeps the current protocol. No session is compared, as this value belongs to
    // the device and clearData does not reset it.
    if (!stored || !self)
        co_return;
    // Nothing saved yet reads as "HTTP(S)", which is no label: HTTP, as for any unknown text.
    shared::Action action;
    setTypeProxy(shared::typeProxyFromLabel(*stored).value_or(shared::TypeProxyEnum::http));
}

QCoro::Task<> SettingsService::fetchFlagPushNotification()
{
    QPointer<SettingsService> self(this);
    const auto useCases = _useCases;
    const auto stored = co_await useCases.fetchFlagPushNotificationUseCase->execute();
    // Tests whether the read succeeded, not the flag: a stored false passes and is set below.
    if (!stored || !self)
        co_return;
    shared::Action action;
    setFlagPushNotification(*stored);
}

QCoro::Task<bool> SettingsService::createAccessIP(QString address)
{
    QPointer<SettingsService> self(this);
    Json body = Json::object();
    body["value"] = address;
    body["name"] = "";
    const auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.createAccessIPUseCase->execute(body); };
    // Taken before the request is sent, so that a sign-out during the wait shows as a difference.
    const quint64 session = _sessionGeneration;
    const auto created = co_await _requests->handle(request);
    if (!created)
        co_return false;
    // Answered after a sign-out: the list it would reload belongs to the next session.
    if (self && session == _sessionGeneration)
        shared::spawn(fetchAccessIp(true, true));
    co_return true;
}

QCoro::Task<bool> SettingsService::createTag(QString text, shared::TagsColor color)
{
    QPointer<SettingsService> self(this);
    Json body = Json::object();
    body["value"] = text;
    // The enum is turned into its wire value here; the text goes out as given, with no check for
    // empty or duplicate tags.
    body["color"] = shared::value(color);
    const auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.createTagUseCase->execute(body); };
    const quint64 session = _sessionGeneration;
    const auto created = co_await _requests->handle(request);
    if (!created)
        co_return false;
    // Answered after a sign-out: the list it would reload belongs to the next session.
    if (self && session == _sessionGeneration)
        shared::spawn(fetchTags(true, true));
    co_return true;
}

QCoro::Task<bool> SettingsService::deleteAccessIP(qint64 id)
{
    QPointer<SettingsService> self(this);
    const auto useCases = _useCases;
    auto request = [useCases, id] { return useCases.deleteAccessIPUseCase->execute(id); };
    const auto deleted = co_await _requests->handle(request);
    if (!deleted)
        co_return false;
    // No session is compared: entries are matched by id, so a list cleared meanwhile has nothing
    // to remove.
    if (self)
        dropEntries<domain::AccessIpModel>(accessIpPages(), id);
    co_return true;
}

QCoro::Task<bool> SettingsService::deleteTag(qint64 id)
{
    QPointer<SettingsService> self(this);
    const auto useCases = _useCases;
    auto request = [useCases, id] { return useCases.deleteTegUseCase->execute(id); };
    const auto deleted = co_await _requests->handle(request);
    if (!deleted)
        co_return false;
    if (self)
        dropEntries<domain::TagsModel>(tagPages(), id);
    co_return true;
}

QCoro::Task<shared::Result<bool>> SettingsService::changeProtocol(shared::TypeProxyEnum value)
{
    QPointer<SettingsService> self(this);
    // Must be read before the new value is set, as it serves both the comparison below and the way
    // back.
    const shared::TypeProxyEnum previous = _typeProxy;
    const quint64 session = _sessionGeneration;
    {
        shared::Action action;
        setTypeProxy(value);
    }
    // Choosing the current value again sends no signal, though it is still saved. The signal goes
    // out before the save has answered.
    if (previous != value)
        Q_EMIT typeProxyChosen(value);
    const auto useCases = _useCases;
    // Saved as its label, the same text form that fetchProtocol turns back into the enum.
    auto result = co_await useCases.changeProtocolUseCase->execute(shared::label(value));
    // Put back only where the change was made: not in a later session, nor over a newer choice.
    if (!result && self && session == _sessionGeneration && _typeProxy == value) {
        shared::Action action;
        setTypeProxy(previous);
    }
    co_return result;
}

QCoro::Task<shared::Result<bool>> SettingsService::changeFlagPushNotification(bool value)
{
    QPointer<SettingsService> self(this);
    // Kept for the way back, as in changeProtocol; here no separate signal tells a choice from a
    // load.
    const bool previous = _flagPushNotification;
    const quint64 session = _sessionGeneration;
    {
        shared::Action action;
        setFlagPushNotification(value);
    }
    const auto useCases = _useCases;
    auto result = co_await useCases.changeFlagPushNotificationUseCase->execute(value);
    // Put back only where the change was made: not in a later session, nor over a newer choice.
    if (!result && self && session == _sessionGeneration && _flagPushNotification == value) {
        shared::Action action;
        setFlagPushNotification(previous);
    }
    co_return result;
}

namespace {

// Swaps the error for an explained one before the request handler sees it, so the handler reports
// the explanation. A success passes through unchanged. It takes everything by value and needs
// nothing from the service.
QCoro::Task<shared::Result<bool>> sendPassword(std::shared_ptr<domain::SetUpdatePasswordUseCase> useCase, Json body,
                                               shared::AppLocalizations l10n)
{
    auto result = co_await useCase->execute(body);
    if (!result)
        co_return shared::failure(explainPasswordRefusal(result.error(), l10n));
    co_return result;
}

} // namespace

QCoro::Task<bool> SettingsService::updatePassword(QString password, shared::AppLocalizations l10n)
{
    Json body = Json::object();
    body["password"] = password;
    const auto useCase = _useCases.setUpdatePasswordUseCase;
    auto request = [useCase, body, l10n] { return sendPassword(useCase, body, l10n); };
    // The person must learn why the change was refused, whatever else was said just before; a
    // refusal answered after the session ended shows nowhere (the handler's rule).
    HandleOptions options;
    options.showEvenIfBusy = true;
    // No QPointer is needed here, since no member is touched after this wait.
    const auto changed = co_await _requests->handle(request, std::move(options));
    co_return changed.has_value();
}

// Changes none of the values held here, even on success; forgetting the account is clearData's
// work.
QCoro::Task<bool> SettingsService::deleteUser()
{
    const auto useCases = _useCases;
    auto request = [useCases] { return useCases.deleteUserUseCase->execute(); };
    const auto answer = co_await _requests->handle(request);
    co_return answer.has_value();
}

// Bypasses the request handler and hands on the use case's answer. The user and lists held here
// stay until clearData is called.
QCoro::Task<bool> SettingsService::logout()
{
    const auto useCases = _useCases;
    co_return co_await useCases.requestLogoutUseCase->execute();
}

// This and the setters below are called with a shared::Action open throughout this code; a new
// caller should open one too.
void SettingsService::setUser(domain::UserModel value)
{
    shared::assign(this, _user, value, &SettingsService::userChanged);
}

// Serves loads, choices and the way back alike, so it must not send typeProxyChosen itself.
void SettingsService::setTypeProxy(shared::TypeProxyEnum value)
{
    shared::assign(this, _typeProxy, value, &SettingsService::typeProxyChanged);
}

void SettingsService::setSettings(domain::SettingsModel value)
{
    shared::assign(this, _settings, value, &SettingsService::settingsChanged);
}

// loadPage calls it through the pointer in accessIpPages, so a search for its name does not show
// that use.
void SettingsService::setIsMoreAccessip(bool value)
{
    shared::assign(this, _isMoreAccessip, value, &SettingsService::isMoreAccessipChanged);
}

void SettingsService::setIsMoreTags(bool value)
{
    shared::assign(this, _isMoreTags, value, &SettingsService::isMoreTagsChanged);
}

void SettingsService::setFlagPushNotification(bool value)
{
    shared::assign(this, _flagPushNotification, value, &SettingsService::flagPushNotificationChanged);
}

// Raised only by init; lowered by init at its end and by clearData, so a sign-out in the middle of
// a load ends the loading state at once.
void SettingsService::setIsInitUser(bool value)
{
    shared::assign(this, _isInitUser, value, &SettingsService::isInitUserChanged);
}

void SettingsService::setIsAccessipLoadFailed(bool value)
{
    shared::assign(this, _isAccessipLoadFailed, value, &SettingsService::isAccessipLoadFailedChanged);
}

// Set directly by fetchUser, as the user is a single record and does not pass through loadPage.
void SettingsService::setIsUserLoadFailed(bool value)
{
    shared::assign(this, _isUserLoadFailed, value, &SettingsService::isUserLoadFailedChanged);
}

void SettingsService::setIsTagsLoadFailed(bool value)
{
    shared::assign(this, _isTagsLoadFailed, value, &SettingsService::isTagsLoadFailedChanged);
}

} // namespace tervane::app

#include "moc_settings_service.cpp"
