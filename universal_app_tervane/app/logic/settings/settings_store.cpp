/*
 * Keeps the settings pages' state between the services and the views and runs the actions those
 * pages start. Data comes in two ways: a reaction copies service values into the store's fields,
 * while the address list, the tag list and the load failures are read straight from
 * SettingsService with their signals forwarded. An action goes the other way: a plain method
 * spawns its Async coroutine, which calls a service or a callback from Dependencies. The store may
 * be destroyed while a coroutine is suspended, so they hold QPointers and test them before
 * touching it again. Account deletion and leaving its dialog may come in either order; whichever
 * is second opens the sign-in page.
 */
#include "app/logic/settings/settings_store.h"

#include "app/logic/debug/debug_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/navigation/navigation_service.h"
#include "paths/route_paths.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <QScopeGuard>
#include <QVariantMap>

#include <exception>

namespace tervane::app {

using namespace std::chrono_literals;
using shared::TypeProxyEnum;

namespace {

// Shared by a guest's sign-out and by the login block, so both lead to the same page.
const QString &loginPath = paths::login;

} // namespace

// _deps is declared before the service pointers, so it is already filled when they are initialised
// from it; keep that order in the class. The services are held as QPointers because the store does
// not own them and must notice when one is destroyed.
SettingsStore::SettingsStore(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , _deps(std::move(dependencies))
    , _mainService(_deps.mainService)
    , _settingsService(_deps.settingsService)
    , _session(_deps.session)
    , _debugService(_deps.debugService)
    , _version(_deps.version)
{
    // The two lists are the service's own: their changes reach the views without a mirror run.
    connect(_settingsService, &SettingsService::accessIpListChanged, this, &SettingsStore::accessIpListChanged);
    connect(_settingsService, &SettingsService::tagsListChanged, this, &SettingsStore::tagsListChanged);
    connect(_settingsService, &SettingsService::isAccessipLoadFailedChanged, this,
            &SettingsStore::isAccessipLoadFailedChanged);
    connect(_settingsService, &SettingsService::isTagsLoadFailedChanged, this, &SettingsStore::isTagsLoadFailedChanged);
    connect(_settingsService, &SettingsService::isUserLoadFailedChanged, this, &SettingsStore::isUserLoadFailedChanged);
    // The session service is optional. Its state decides isGuest, and visibleVerticalBlocks is
    // built from isGuest, so one signal has to announce both.
    if (_session) {
        connect(_session, &SessionService::sessionStateChanged, this, &SettingsStore::isGuestChanged);
        connect(_session, &SessionService::sessionStateChanged, this, &SettingsStore::visibleVerticalBlocksChanged);
    }
    // Developer mode decides whether the logs block is listed, so switching it must refresh the
    // hub.
    if (_debugService)
        connect(_debugService, &DebugService::isEnabledChanged, this, &SettingsStore::visibleVerticalBlocksChanged);

    // The reaction hears only the signals named here. A new field in Mirror needs its service
    // signal added to this chain, or it would go stale until some other value changed. The store's
    // own permission signal is in the chain because flagPushNotification combines the saved
    // preference with that permission.
    auto mirror = shared::Reaction<Mirror>([this] { return readServices(); },
                                           [this](const Mirror &values) { applyMirror(values); })
                      .on(_settingsService.data(), &SettingsService::isInitUserChanged)
                      .on(_settingsService.data(), &SettingsService::userChanged)
                      .on(_settingsService.data(), &SettingsService::settingsChanged)
                      .on(_settingsService.data(), &SettingsService::typeProxyChanged)
                      .on(_settingsService.data(), &SettingsService::flagPushNotificationChanged)
                      .on(_settingsService.data(), &SettingsService::isMoreAccessipChanged)
                      .on(_settingsService.data(), &SettingsService::isMoreTagsChanged)
                      .on(this, &SettingsStore::systemNotificationsEnabledChanged);
    // This is the one source for isAuth, and it has to join the chain before start() below.
    // Without a main service isAuth stays false.
    if (_mainService)
        mirror.on(_mainService.data(), &MainService::isAuthChanged);
    // The first run happens at once, so the getters hold the services' values before a view reads
    // them. The disposer is kept for disposeControllers, which ends the reaction.
    _disposer = mirror.fireImmediately().start();

    // Started after the mirror, so that a changed permission finds the reaction listening and
    // flagPushNotification is worked out again.
    shared::spawn(syncNotificationPermission());
}

SettingsStore::~SettingsStore() = default;

// --- mirror ----------------------------------------------------------------------------------

SettingsStore::Mirror SettingsStore::readServices() const
{
    // With no settings service the defaults of Mirror stand: no user loaded, the http protocol,
    // notifications off and both lists still marked as having more pages.
    Mirror values;
    if (_settingsService) {
        values.isInitUser = _settingsService->isInitUser();
        values.user = _settingsService->user();
        values.settings = _settingsService->settings();
        values.typeProxy = _settingsService->typeProxy();
        // The saved preference counts only while the system lets the program notify.
        values.flagPushNotification = _settingsService->flagPushNotification() && _systemNotificationsEnabled;
        values.isMoreAccessip = _settingsService->isMoreAccessip();
        values.isMoreTags = _settingsService->isMoreTags();
    }
    // The null test comes first, so a destroyed main service reads as not signed in.
    values.isAuth = _mainService && _mainService->isAuth();
    return values;
}

// One action spans the whole run, so a change that touches several fields reaches the views as one
// batch instead of showing a half-copied state between two assignments.
void SettingsStore::applyMirror(const Mirror &mirror)
{
    shared::Action action;
    set(_isInitUser, mirror.isInitUser, &SettingsStore::isInitUserChanged);
    set(_isAuth, mirror.isAuth, &SettingsStore::isAuthChanged);
    set(_user, mirror.user, &SettingsStore::userChanged);
    set(_settings, mirror.settings, &SettingsStore::settingsChanged);
    set(_typeProxy, mirror.typeProxy, &SettingsStore::typeProxyChanged);
    set(_flagPushNotification, mirror.flagPushNotification, &SettingsStore::flagPushNotificationChanged);
    set(_isMoreAccessip, mirror.isMoreAccessip, &SettingsStore::isMoreAccessipChanged);
    set(_isMoreTags, mirror.isMoreTags, &SettingsStore::isMoreTagsChanged);
}

// T is deduced from both the field and the value, so the two must have exactly the same type. That
// is why a value for an optional field arrives already wrapped in std::optional, as in
// selectedColor.
template<typename T>
void SettingsStore::set(T &field, const T &value, void (SettingsStore::*signal)())
{
    shared::Action action;
    shared::assign(this, field, value, signal);
}

// Serves both the tag and the address chips through a pointer to the list member. It edits a copy
// and lets set replace and announce the field. With the list "7", "4", marking 7 gives "4", "7";
// ending it then leaves "4".
void SettingsStore::setDeleting(QStringList SettingsStore::*ids, qint64 id, bool deleting,
                                void (SettingsStore::*changed)())
{
    QStringList next = this->*ids;
    // Removing first keeps an id in the list at most once, even when it is marked twice.
    next.removeAll(QString::number(id));
    if (deleting)
        next << QString::number(id);
    set(this->*ids, next, changed);
}

// --- getters ---------------------------------------------------------------------------------

QList<domain::AccessIpModel> SettingsStore::accessIpList() const
{
    // The pointer turns null when the service is destroyed; a view that still reads the property
    // then gets an empty list.
    return _settingsService ? _settingsService->accessIpList() : QList<domain::AccessIpModel>{};
}

bool SettingsStore::isAccessipLoadFailed() const
{
    // A missing service counts as no failure, so the page offers no retry that could not run.
    return _settingsService && _settingsService->isAccessipLoadFailed();
}

bool SettingsStore::isUserLoadFailed() const
{
    return _settingsService && _settingsService->isUserLoadFailed();
}

bool SettingsStore::isTagsLoadFailed() const
{
    return _settingsService && _settingsService->isTagsLoadFailed();
}

QList<domain::TagsModel> SettingsStore::tagsList() const
{
    return _settingsService ? _settingsService->tagsList() : QList<domain::TagsModel>{};
}

QVariant SettingsStore::tagColorSelectedValue() const
{
    // An empty optional becomes an invalid QVariant, which QML sees as undefined. That keeps "no
    // colour chosen" apart from the first colour of the enum.
    return _tagColorSelected ? QVariant::fromValue(*_tagColorSelected) : QVariant();
}

QVariant SettingsStore::selectedPersonalBlockValue() const
{
    // Invalid after clearSelectedPersonalBlock, so that a view can tell no selection from a
    // selected row.
    return _selectedPersonalBlock ? QVariant::fromValue(*_selectedPersonalBlock) : QVariant();
}

bool SettingsStore::isGuest() const
{
    // Without a session service nobody is a guest, and the hub then shows the full list of a
    // signed-in user.
    return _session && _session->isGuest();
}

bool SettingsStore::isBillingAvailable() const
{
    // A missing callback means that billing is available; just a callback that answers false hides
    // the billing entries.
    return !_deps.isBillingAvailable || _deps.isBillingAvailable();
}

// Builds the list in two passes: the block table filtered by visibility, billing and developer
// mode, then, for a guest, a narrower cut with two entries added. With developer mode off and both
// blocks visible in the table, a guest gets the FAQ and the language in table order, then login
// and morePossibilities.
QList<SettingsBloks> SettingsStore::visibleVerticalBlocks() const
{
    const bool developerMode = _debugService && _debugService->isEnabled();
    QList<SettingsBloks> blocks;
    for (const SettingsBloks block : allSettingsBloks()) {
        const SettingsBlokInfo &entry = info(block);
        // The billing callback is asked just for entries that need it, and a hidden entry is
        // dropped whatever billing says.
        if (!entry.isVisible || (entry.needsBilling && !isBillingAvailable()))
            continue;
        // Developer mode adds to the table's own visibility and does not replace it: a logs entry
        // hidden in the table was already skipped above.
        if (block == SettingsBloks::logs && !developerMode)
            continue;
        blocks << block;
    }
    if (!isGuest())
        return blocks;
    // This works on the list already filtered, so a guest sees the logs under the same
    // developer-mode condition as a signed-in user.
    blocks.removeIf([](SettingsBloks block) {
        return block != SettingsBloks::faq && block != SettingsBloks::language && block != SettingsBloks::logs;
    });
    // Appended without asking the table, so these two reach a guest even if the table hides them,
    // and they stand at the end. If the table shows them, the cut above has removed them, so they
    // do not appear twice.
    blocks << SettingsBloks::login << SettingsBloks::morePossibilities;
    return blocks;
}

QVariantList SettingsStore::visibleVerticalBlocksValue() const
{
    // The enum values are boxed one by one so that QML can read them as a plain list. The order is
    // that of visibleVerticalBlocks.
    QVariantList values;
    for (const SettingsBloks block : visibleVerticalBlocks())
        values << QVariant::fromValue(block);
    return values;
}

QVariantList SettingsStore::visiblePersonalBlocksValue() const
{
    QVariantList values;
    // Billing decides here too: the rows are chosen by the function that receives its current
    // answer.
    for (const PersonalDesktopSettings row : visiblePersonalSettings(isBillingAvailable()))
        values << QVariant::fromValue(row);
    return values;
}

QString SettingsStore::blockTitle(SettingsBloks block, const QString &languageCode) const
{
    // The language comes from the caller and not from the store's settings, so the title follows
    // whatever language code the view passes.
    return title(block, shared::AppLocalizations::forLanguageCode(languageCode));
}

QString SettingsStore::blockIcon(SettingsBloks block) const
{
    return info(block).icon;
}

QString SettingsStore::blockDesktopIcon(SettingsBloks block) const
{
    return info(block).desktopIcon;
}

QString SettingsStore::personalBlockTitle(PersonalDesktopSettings row, const QString &languageCode) const
{
    return title(row, shared::AppLocalizations::forLanguageCode(languageCode));
}

bool SettingsStore::personalBlockHasArrow(PersonalDesktopSettings row) const
{
    return info(row).hasArrow;
}

// --- text inputs -----------------------------------------------------------------------------

void SettingsStore::setAccessIpControllerText(const QString &text)
{
    setControllerText(_accessIpController, text, &SettingsStore::accessIpControllerTextChanged);
}

void SettingsStore::setTagControllerText(const QString &text)
{
    setControllerText(_tagController, text, &SettingsStore::tagControllerTextChanged);
}

void SettingsStore::setCheckProxyControllerText(const QString &text)
{
    setControllerText(_checkProxyController, text, &SettingsStore::checkProxyControllerTextChanged);
}

// The three text inputs share this gate. It also covers edits made by the store itself: when an
// address is added after disposeControllers, the clearing of its field is ignored.
void SettingsStore::setControllerText(QString &controller, const QString &text, void (SettingsStore::*changed)())
{
    if (_disposed)
        return;
    set(controller, text, changed);
}

// --- account ---------------------------------------------------------------------------------

QCoro::Task<> SettingsStore::fetchUserAsync()
{
    // Both pointers are taken before the first suspension. After it the store or the service may
    // be gone, and the members can no longer be read without a test.
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // The flag stays raised for the life of this scope, so it also drops when the request throws.
    // It informs the views but does not block a second call, so two loads can overlap.
    shared::BusyScope busy(self, [this](bool value) { set(_isLoadingUser, value, &SettingsStore::isLoadingUserChanged); });
    if (service)
        co_await service->fetchUser();
}

// Runs in three steps: raise the flags and ask the server, record the answer, then end the session
// if the server accepted. Where the session end leads depends on whether leaveAfterAccountDeletion
// was called while the request ran.
QCoro::Task<> SettingsStore::deleteAccountAsync()
{
    // The running flag doubles as the lock, so a second press sends no second request.
    if (_isDeletingAccount || !_settingsService)
        co_return;
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // Forgets a departure noted during an earlier attempt; otherwise this attempt would jump to
    // the sign-in page under its own open dialog.
    _leaveAfterDeletion = false;
    {
        // The two flags change in one batch, so a retry does not show the running request next to
        // the earlier "e-mail sent" state.
        shared::Action action;
        set(_isDeletingAccount, true, &SettingsStore::isDeletingAccountChanged);
        set(_isAccountDeletionEmailSent, false, &SettingsStore::isAccountDeletionEmailSentChanged);
    }
    bool sent = false;
    // The exception is held back so that the flags below are lowered first. Rethrown at once, it
    // would leave _isDeletingAccount set and block later attempts.
    std::exception_ptr error;
    try {
        sent = co_await service->deleteUser();
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        // Acceptance is sticky: if an earlier request was accepted and a later one is refused,
        // true || false stays true, and leaving still ends the session.
        _accountDeletionAccepted = _accountDeletionAccepted || sent;
        shared::Action action;
        set(_isDeletingAccount, false, &SettingsStore::isDeletingAccountChanged);
        set(_isAccountDeletionEmailSent, sent, &SettingsStore::isAccountDeletionEmailSentChanged);
    }
    if (error)
        std::rethrow_exception(error);
    // The server deletes the account: its session ends now, whatever the dialog does next. The
    // dialog, when one shows, opens the sign-in page as it closes.
    if (sent && self)
        co_await self->endSession(self->_leaveAfterDeletion ? SessionEndDestination::signIn
                                                            : SessionEndDestination::stay);
}

// Covers both orders. Called before the answer, it just leaves the note that deleteAccountAsync
// reads when it picks the destination. Called after acceptance, when the session was ended with
// "stay", it ends it again with the default destination, signIn. If the server has not accepted,
// the user stays signed in.
void SettingsStore::leaveAfterAccountDeletion()
{
    _leaveAfterDeletion = true;
    if (_accountDeletionAccepted)
        shared::spawn(endSession());
}

QCoro::Task<> SettingsStore::logOutRequestAsync()
{
    if (isGuest()) {
        // A guest only leaves for the sign-in page; the session stays a guest's.
        _deps.navigation.go(loginPath);
        co_return;
    }
    // The default destination applies here, so a signed-in user ends on the sign-in page as well.
    co_await endSession();
}

// The callback is copied into the coroutine's frame because _deps may be destroyed with the store
// while the callback is still running. Without a callback nothing happens, and its bool answer is
// dropped.
QCoro::Task<> SettingsStore::endSession(SessionEndDestination destination)
{
    // Not this store's own work: the shell, and this store with it, goes away on the way.
    if (const auto end = _deps.endSession)
        co_await end(destination);
}

// On success the order is answer, two-second pause, snack bar, then updatePasswordFinished,
// because the guard fires when the coroutine ends. If the session changes during the pause the
// snack bar is skipped, but the signal still carries true.
QCoro::Task<> SettingsStore::updatePasswordAsync(QString password, shared::AppLocalizations l10n)
{
    QPointer<SettingsStore> self(this);
    // Declared before the guard that refers to it, so it outlives the guard. It stays false for a
    // missing service, a refusal and an exception, and the page is told so in those cases too.
    bool changed = false;
    // The password page empties its fields only once the password has changed; a refusal keeps
    // what was typed, for the person to correct.
    const auto finished = qScopeGuard([self, &changed] {
        if (self)
            Q_EMIT self->updatePasswordFinished(changed);
    });
    QPointer<SettingsService> service = _settingsService;
    if (!service)
        co_return;
    // Remembered to recognise a sign-out later: if it is 5 here and 6 after the pause, the success
    // message belongs to an earlier session and is not shown.
    const quint64 session = service->sessionGeneration();
    changed = co_await service->updatePassword(password, l10n);
    if (!self)
        co_return;
    if (!changed) {
        // The request handler has said why.
        shared::Log::e(QStringLiteral("The password was not changed"), QStringLiteral("error updateUser"));
        co_return;
    }
    // The store and the service are tested again after this wait, since either can disappear
    // during it.
    co_await sleep(2s);
    // Answered after a sign-out: the change belongs to a session that is gone.
    if (!self || !service || service->sessionGeneration() != session)
        co_return;
    shared::Log::d(QStringLiteral("The password was changed"), QStringLiteral("successe updateUser"));
    _deps.navigation.showSnackBar(l10n.pick(QStringLiteral("Пароль обновлен!"), QStringLiteral("Password updated!")), 3,
                                  SnackBarType::success);
}

QCoro::Task<> SettingsStore::openEmailAfterAccountDeletionAsync()
{
    // Needed because the mail client is awaited before the session ends, and the store may be gone
    // by then.
    QPointer<SettingsStore> self(this);
    {
        // Lowered before the first suspension, so the e-mail-sent state ends at once and does not
        // wait for the mail client.
        shared::Action action;
        set(_isAccountDeletionEmailSent, false, &SettingsStore::isAccountDeletionEmailSentChanged);
    }
    // co_await is not allowed inside a catch block, so the error is stored and the session is
    // ended after the handler.
    std::exception_ptr error;
    try {
        const auto openUrl = _deps.navigation.openUrl;
        // The bare scheme: the mail client opens with no address filled in.
        const QString mailto = QStringLiteral("mailto:");
        // With no openUrl callback this step is skipped without a log entry; a false answer is
        // logged and goes no further.
        if (openUrl && !co_await openUrl(mailto))
            shared::Log::w(QStringLiteral("The mail client could not be opened"), QStringLiteral("SettingsStore"));
    } catch (...) {
        error = std::current_exception();
    }
    // The session ends whether or not the mail client opened.
    if (self)
        co_await self->endSession();
    // Rethrown last, so that a failing mail client cannot skip the sign-out above.
    if (error)
        std::rethrow_exception(error);
}

// --- allowed addresses and tags --------------------------------------------------------------

QCoro::Task<> SettingsStore::createAccessIPAsync(QString address, shared::AppLocalizations l10n)
{
    // The address and the texts are parameters by value: the coroutine outlives the call that
    // started it, and references could dangle after the first suspension.
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // Covers the pause as well as the request, so the page shows the work from the first moment.
    // It does not refuse a second call.
    shared::BusyScope busy(self, [this](bool value) { set(_isLoadingAddIP, value, &SettingsStore::isLoadingAddIPChanged); });
    // The pause comes before the request, so nothing has been sent if the store or the service
    // disappears during it.
    co_await sleep(1s);
    if (!self || !service)
        co_return;
    const bool created = co_await service->createAccessIP(address);
    // A refused address stays in the input for correction, since the field is cleared only at the
    // end of the successful path.
    if (!created || !self)
        co_return;
    _deps.navigation.showSnackBar(address + QLatin1Char(' ')
                                      + l10n.pick(QStringLiteral("успешно добавлен"), QStringLiteral("successfully added")),
                                  3, SnackBarType::success);
    setAccessIpControllerText(QString());
}

QCoro::Task<> SettingsStore::loadAccessipsAsync()
{
    // Skips the request when the last page has arrived, when a page is already loading or when the
    // service is gone. The loading test prevents two requests for the same page while a view keeps
    // scrolling.
    if (!_isMoreAccessip || _isLoadingPaginationAccessip || !_settingsService)
        co_return;
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    shared::BusyScope busy(self, [this](bool value) {
        set(_isLoadingPaginationAccessip, value, &SettingsStore::isLoadingPaginationAccessipChanged);
    });
    co_await service->fetchAccessIp();
}

QCoro::Task<> SettingsStore::retryAccessipsAsync()
{
    // Unlike loadAccessipsAsync this does not look at _isMoreAccessip, so a retry runs whatever
    // the paging state says. It shares the loading flag, so a retry and a page load exclude each
    // other.
    if (_isLoadingPaginationAccessip || !_settingsService)
        co_return;
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    shared::BusyScope busy(self, [this](bool value) {
        set(_isLoadingPaginationAccessip, value, &SettingsStore::isLoadingPaginationAccessipChanged);
    });
    co_await service->fetchAccessIp(true, true);
}

QCoro::Task<> SettingsStore::setSearchAccessipAsync(QString query)
{
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // Only the latest search lands: an older answer arriving late would show hits for old text.
    const quint64 generation = ++_accessIpSearchGeneration;
    QList<domain::AccessIpModel> hits;
    // Clearing the search needs no request: it copies the full list as it stands now. It has taken
    // a number too, so a search still under way cannot overwrite it.
    if (query.isEmpty())
        hits = accessIpList();
    else if (service)
        hits = co_await service->fetchAccessIp(false, false, query);
    if (!self || generation != _accessIpSearchGeneration)
        co_return;
    set(_searchAccessips, hits, &SettingsStore::searchAccessipsChanged);
}

// Marks the chip, asks the service and passes its answer on. A caller cannot tell a refused
// deletion from one that was not sent, because both give false.
QCoro::Task<bool> SettingsStore::deleteAccessIPAsync(qint64 id)
{
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // A second "×" on the same chip while its deletion runs would be answered "Not found".
    if (!service || _deletingAccessIpIds.contains(QString::number(id)))
        co_return false;
    setDeleting(&SettingsStore::_deletingAccessIpIds, id, true, &SettingsStore::deletingAccessIpIdsChanged);
    // A guard lifts the mark on a normal end and on an exception alike; otherwise the chip would
    // stay busy and the test above would block its deletion. It captures the QPointer and not
    // this, as the store may be gone by then.
    const auto done = qScopeGuard([self, id] {
        if (self)
            self->setDeleting(&SettingsStore::_deletingAccessIpIds, id, false,
                              &SettingsStore::deletingAccessIpIdsChanged);
    });
    co_return co_await service->deleteAccessIP(id);
}

QCoro::Task<> SettingsStore::createTegAsync(QString text, shared::TagsColor color, shared::AppLocalizations l10n)
{
    // Follows the course of createAccessIPAsync: pause, request, then the message and the cleared
    // input on success alone. The chosen colour is left as it is for the next tag.
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    shared::BusyScope busy(self, [this](bool value) { set(_isLoadingAddTag, value, &SettingsStore::isLoadingAddTagChanged); });
    co_await sleep(1s);
    if (!self || !service)
        co_return;
    const bool created = co_await service->createTag(text, color);
    if (!created || !self)
        co_return;
    _deps.navigation.showSnackBar(text + QLatin1Char(' ')
                                      + l10n.pick(QStringLiteral("успешно добавлен"), QStringLiteral("successfully added")),
                                  3, SnackBarType::success);
    setTagControllerText(QString());
}

QCoro::Task<> SettingsStore::fetchTagsAsync()
{
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // The session's first load asks for the first page itself; a second request would append
    // the same tags again.
    if (service && service->isInitUser())
        co_return;
    // Raised after the check above, so a skipped call does not flash the loading state. This flag
    // is separate from the paging one, and fetchTagsAsync does not test it.
    shared::BusyScope busy(self, [this](bool value) { set(_isLoadingTags, value, &SettingsStore::isLoadingTagsChanged); });
    if (service)
        co_await service->fetchTags();
}

QCoro::Task<> SettingsStore::loadTagsAsync()
{
    // The same three conditions as for the addresses: more pages, no page under way, a live
    // service.
    if (!_isMoreTags || _isLoadingPaginationTags || !_settingsService)
        co_return;
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    shared::BusyScope busy(self, [this](bool value) {
        set(_isLoadingPaginationTags, value, &SettingsStore::isLoadingPaginationTagsChanged);
    });
    co_await service->fetchTags();
}

QCoro::Task<> SettingsStore::retryTagsAsync()
{
    // _isMoreTags is left out on purpose of a retry: the first page is asked for again whatever
    // the paging state says.
    if (_isLoadingPaginationTags || !_settingsService)
        co_return;
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    shared::BusyScope busy(self, [this](bool value) {
        set(_isLoadingPaginationTags, value, &SettingsStore::isLoadingPaginationTagsChanged);
    });
    co_await service->fetchTags(true, true);
}

QCoro::Task<> SettingsStore::setSearchTagsAsync(QString query)
{
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // Tags count their searches apart from the addresses, so typing in one search does not discard
    // the answer to the other.
    const quint64 generation = ++_tagSearchGeneration;
    QList<domain::TagsModel> hits;
    if (query.isEmpty())
        hits = tagsList();
    else if (service)
        hits = co_await service->fetchTags(false, false, query);
    if (!self || generation != _tagSearchGeneration)
        co_return;
    set(_searchTags, hits, &SettingsStore::searchTagsChanged);
}

QCoro::Task<bool> SettingsStore::deleteTegAsync(qint64 id)
{
    QPointer<SettingsStore> self(this);
    QPointer<SettingsService> service = _settingsService;
    // The running ids are kept as text, so the number is converted before it is compared.
    if (!service || _deletingTagIds.contains(QString::number(id)))
        co_return false;
    setDeleting(&SettingsStore::_deletingTagIds, id, true, &SettingsStore::deletingTagIdsChanged);
    const bool deleted = co_await service->deleteTag(id);
    // The server's answer is still returned when the store is gone; just the unmarking and the
    // pause are skipped.
    if (!self)
        co_return deleted;
    // The mark is lifted before the pause: the chip is free at once, while code that awaits this
    // task continues a second later.
    setDeleting(&SettingsStore::_deletingTagIds, id, false, &SettingsStore::deletingTagIdsChanged);
    co_await sleep(1s);
    co_return deleted;
}

void SettingsStore::selectedColor(shared::TagsColor color)
{
    set(_tagColorSelected, std::optional<shared::TagsColor>(color), &SettingsStore::tagColorSelectedChanged);
}

// --- device settings -------------------------------------------------------------------------

QCoro::Task<> SettingsStore::changeProtocolAsync(TypeProxyEnum value)
{
    // No field is set here. The new value comes back through typeProxyChanged and the mirror, so
    // the page shows what the service holds and not what was requested.
    QPointer<SettingsService> service = _settingsService;
    if (service)
        co_await service->changeProtocol(value);
}

QCoro::Task<> SettingsStore::changeFlagPushNotificationAsync(bool value)
{
    // The desktop has no system setting to follow up with.
    QPointer<SettingsService> service = _settingsService;
    // The switch follows the mirror as well. With a saved preference of true and the system
    // permission off, flagPushNotification still reads false.
    if (service)
        co_await service->changeFlagPushNotification(value);
}

// Brings the system's permission into the store. With no callback, or no answer from the platform,
// the earlier value stays; it starts as true, so an unknown permission does not suppress the saved
// preference.
QCoro::Task<> SettingsStore::syncNotificationPermission()
{
    QPointer<SettingsStore> self(this);
    // Copied into the frame, so the function object stays alive during the await even if the store
    // does not.
    const auto query = _deps.areNotificationsEnabled;
    if (!query)
        co_return;
    const std::optional<bool> enabled = co_await query();
    if (!self || !enabled)
        co_return;
    set(_systemNotificationsEnabled, *enabled, &SettingsStore::systemNotificationsEnabledChanged);
}

// --- proxy checker and speed test ------------------------------------------------------------

QCoro::Task<> SettingsStore::checkProxyAsync(QList<domain::CheckProxyModel> entries)
{
    QPointer<SettingsStore> self(this);
    const auto checkProxy = _deps.checkProxy;
    shared::BusyScope busy(self, [this](bool value) {
        set(_isLoadingCheckProxy, value, &SettingsStore::isLoadingCheckProxyChanged);
    });
    // Without a checker the list stays empty and still replaces the earlier results. If the
    // checker throws, the replacement is not reached and the earlier results remain.
    QList<domain::ProxyCheckResultModel> results;
    if (checkProxy)
        results = co_await checkProxy(entries);
    if (self)
        self->replaceCheckResults(std::move(results));
}

QCoro::Task<> SettingsStore::checkSpeedAsync(QList<domain::ProxyModel> proxies)
{
    QPointer<SettingsStore> self(this);
    const auto checkSpeed = _deps.checkSpeed;
    // Read once at the start, so switching the protocol while the test runs does not change what
    // this run measures with.
    const TypeProxyEnum protocol = _typeProxy;
    shared::BusyScope busy(self, [this](bool value) {
        set(_isLoadingCheckSpeed, value, &SettingsStore::isLoadingCheckSpeedChanged);
    });
    QList<domain::CheckResultSpeedModel> results;
    if (checkSpeed)
        results = co_await checkSpeed(proxies, protocol);
    // Results that arrive after the store is gone are dropped.
    if (self) {
        // The results have no equality: every check announces its list.
        shared::Action action;
        _checkResultSpeedList = std::move(results);
        shared::notify(this, &SettingsStore::checkResultSpeedListChanged);
    }
}

void SettingsStore::clearResultCheckProxy()
{
    // Goes the same way as a finished check, so the views are told even when the list was already
    // empty.
    replaceCheckResults({});
}

// Writes the field directly and not through set, then sends the signal itself. Both a finished
// check and clearing pass through here.
void SettingsStore::replaceCheckResults(QList<domain::ProxyCheckResultModel> results)
{
    // The results have no equality: every check announces its list.
    shared::Action action;
    _checkResultProxyList = std::move(results);
    shared::notify(this, &SettingsStore::checkResultProxyListChanged);
}

// --- blocks ----------------------------------------------------------------------------------

QString SettingsStore::createPath(const QString &contextLocation, const QString &path) const
{
    // The desktop uses the block's path as it is and ignores contextLocation; otherwise the path
    // is nested under the page that asks.
    if (_deps.isDesktop)
        return path;
    return NavigationService::nestedLocation(contextLocation, path, paths::settings);
}

// Records the selection first, even when the block then leads to the sign-in page or out to the
// browser. After that it works out one target and either hands it to the system or pushes it as a
// route.
void SettingsStore::openSelectedBlocks(const QString &contextLocation, SettingsBloks block)
{
    set(_selectedBlock, block, &SettingsStore::selectedBlockChanged);
    // Sign-in replaces the current page instead of stacking on it, so going back does not return
    // to the settings.
    if (block == SettingsBloks::login) {
        _deps.navigation.pushReplacement(loginPath);
        return;
    }
    // The result pages exist only under their checker's page, so they nest on the desktop too.
    const bool isResult = block == SettingsBloks::resultCheckProxy || block == SettingsBloks::resultCheckSpeed;
    // morePossibilities keeps its table path untouched: nested under a location, a web address
    // would no longer begin with "http" and would miss the test below.
    const QString target = block == SettingsBloks::morePossibilities ? info(block).path
                           : isResult ? NavigationService::nestedLocation(contextLocation, info(block).path,
                                                                          paths::settings)
                                      : createPath(contextLocation, info(block).path);
    QVariantMap extra;
    // The other blocks are pushed with an empty map.
    if (block == SettingsBloks::resultCheckProxy)
        extra.insert(QStringLiteral("withState"), true);
    if (target.startsWith(u"http")) {
        if (const auto openUrl = _deps.navigation.openUrl)
            shared::spawn(openUrl(target));
        // Returns even when there is no openUrl callback, so a web address is not pushed as a
        // route inside the program.
        return;
    }
    _deps.navigation.push(target, extra);
}

void SettingsStore::openSelectedPersonalBlocks(const QString &contextLocation, PersonalDesktopSettings row)
{
    set(_selectedPersonalBlock, std::optional<PersonalDesktopSettings>(row), &SettingsStore::selectedPersonalBlockChanged);
    // Sign-out and deletion open their confirmation sheets in the cabinet itself.
    if (row == PersonalDesktopSettings::operations)
        _deps.navigation.push(createPath(contextLocation, paths::operations), QVariantMap());
    else if (row == PersonalDesktopSettings::account)
        _deps.navigation.push(createPath(contextLocation, paths::account), QVariantMap());
}

// Selects without navigating. A signed-in user with billing gets partnerProgram; otherwise the
// first entry of the visible list is taken, so the selection is one the hub really shows. A
// guest's list cannot be empty, as login and morePossibilities are appended to it; the FAQ
// fallback serves a signed-in user whose list came out empty.
void SettingsStore::selectDefaultSettingsBlock()
{
    SettingsBloks block = SettingsBloks::partnerProgram;
    if (isGuest() || !isBillingAvailable()) {
        const QList<SettingsBloks> visible = visibleVerticalBlocks();
        block = visible.isEmpty() ? SettingsBloks::faq : visible.first();
    }
    set(_selectedBlock, block, &SettingsStore::selectedBlockChanged);
}

void SettingsStore::selectDefaultPersonalBlock()
{
    // operations is preselected just when billing is available; account is the choice that does
    // not depend on it.
    const PersonalDesktopSettings row =
        isBillingAvailable() ? PersonalDesktopSettings::operations : PersonalDesktopSettings::account;
    set(_selectedPersonalBlock, std::optional<PersonalDesktopSettings>(row), &SettingsStore::selectedPersonalBlockChanged);
}

void SettingsStore::clearSelectedPersonalBlock()
{
    set(_selectedPersonalBlock, std::optional<PersonalDesktopSettings>(), &SettingsStore::selectedPersonalBlockChanged);
}

// --- the actions started without waiting ---------------------------------------------------

void SettingsStore::fetchUser()
{
    // The plain methods return before the work ends, and a view learns the outcome from the
    // properties and signals.
    shared::spawn(fetchUserAsync());
}

void SettingsStore::deleteAccount()
{
    shared::spawn(deleteAccountAsync());
}

void SettingsStore::logOutRequest()
{
    shared::spawn(logOutRequestAsync());
}

void SettingsStore::updatePassword(const QString &password, const QString &languageCode)
{
    // The localisation is resolved now, so the message after the wait uses the language in force
    // when the button was pressed.
    shared::spawn(updatePasswordAsync(password, shared::AppLocalizations::forLanguageCode(languageCode)));
}

void SettingsStore::openEmailAfterAccountDeletion()
{
    shared::spawn(openEmailAfterAccountDeletionAsync());
}

void SettingsStore::createAccessIP(const QString &address, const QString &languageCode)
{
    shared::spawn(createAccessIPAsync(address, shared::AppLocalizations::forLanguageCode(languageCode)));
}

void SettingsStore::loadAccessips()
{
    shared::spawn(loadAccessipsAsync());
}

void SettingsStore::retryAccessips()
{
    shared::spawn(retryAccessipsAsync());
}

void SettingsStore::setSearchAccessip(const QString &query)
{
    shared::spawn(setSearchAccessipAsync(query));
}

void SettingsStore::deleteAccessIP(qint64 id)
{
    // The bool result is dropped; the chip's state is visible through deletingAccessIpIds.
    shared::spawn(deleteAccessIPAsync(id));
}

// Parses the text as a 64-bit integer. "9007199254740993" arrives intact, where a JavaScript
// number would round it to 9007199254740992. Empty text, letters or a value out of range leave ok
// false, and nothing is sent.
void SettingsStore::deleteAccessIP(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (ok)
        deleteAccessIP(value);
}

void SettingsStore::createTeg(const QString &text, shared::TagsColor color, const QString &languageCode)
{
    shared::spawn(createTegAsync(text, color, shared::AppLocalizations::forLanguageCode(languageCode)));
}

void SettingsStore::fetchTags()
{
    shared::spawn(fetchTagsAsync());
}

void SettingsStore::loadTags()
{
    shared::spawn(loadTagsAsync());
}

void SettingsStore::retryTags()
{
    shared::spawn(retryTagsAsync());
}

void SettingsStore::setSearchTags(const QString &query)
{
    shared::spawn(setSearchTagsAsync(query));
}

void SettingsStore::deleteTeg(qint64 id)
{
    shared::spawn(deleteTegAsync(id));
}

void SettingsStore::deleteTeg(const QString &id)
{
    // The same rule as for addresses: "12" deletes tag 12, while "12a" is ignored without a
    // message.
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (ok)
        deleteTeg(value);
}

void SettingsStore::changeProtocol(shared::TypeProxyEnum value)
{
    shared::spawn(changeProtocolAsync(value));
}

void SettingsStore::changeFlagPushNotification(bool value)
{
    shared::spawn(changeFlagPushNotificationAsync(value));
}

void SettingsStore::checkProxy(const QList<domain::CheckProxyModel> &entries)
{
    shared::spawn(checkProxyAsync(entries));
}

void SettingsStore::checkSpeed(const QList<domain::ProxyModel> &proxies)
{
    shared::spawn(checkSpeedAsync(proxies));
}

// Coroutines already running are not cancelled, and the signals forwarded from the services stay
// connected. What stops is the copying of service values and the editing of the three inputs.
void SettingsStore::disposeControllers()
{
    _disposer.dispose();
    _disposed = true;
}

// Waits on the injected clock, so the pauses can be controlled from outside. Without a clock it
// returns at once and the pauses vanish. Nothing of the store is read after the wait, but a caller
// must test its own pointer before going on.
QCoro::Task<> SettingsStore::sleep(std::chrono::milliseconds duration)
{
    shared::Clock *clock = _deps.clock;
    if (clock)
        co_await clock->sleep(duration);
}

} // namespace tervane::app

#include "moc_settings_store.cpp"
