/*
 * Drives the program from launch to its first real screen as a chain of coroutines: key storage,
 * session restore, terms, server check, token refresh, then home or sign-in. A step that cannot go
 * on sets a state property or opens another screen and ends the chain; the retry, start-afresh,
 * accept and allow handlers pick it up again further along. Each coroutine holds a QPointer to the
 * store and tests it after awaiting, since the store may be destroyed meanwhile. Services are
 * copied into locals for the same reason.
 */
#include "app/logic/splash/splash_store.h"

#include "app/logic/auth/auth_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/splash/server_health_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/navigation/navigation_service.h"
#include "paths/route_paths.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <QTimer>
#include <QUrl>

#include <utility>

namespace tervane::app {

namespace {

const QString &splashLoginPath = paths::login;
const QString &splashPath = paths::splash;
// Opened by checkPrivacyPolicy while the terms are not accepted; onAcceptTermsAsync leads on from
// there.
const QString &termsPath = paths::privacyPolicy;
const QString &splashHomePath = paths::home;
const QString &notificationPermissionPath = paths::notificationPermission;

} // namespace

SplashStore::SplashStore(Services services, NavigationService &navigation, QObject *parent)
    : QObject(parent)
    , _services(std::move(services))
    , _navigation(navigation)
{
    // Queued, so startup begins from the event loop once the constructor has returned and the
    // creator can connect to the signals first. With this as context object, the call is dropped
    // if the store dies before it runs.
    QMetaObject::invokeMethod(this, [this] { shared::spawn(startup()); }, Qt::QueuedConnection);
}

SplashStore::~SplashStore() = default;

// This setter and the six that follow share one form: the assignment runs inside an Action and
// names the change signal that belongs to the field. Writing a field directly would bypass that
// signal.
void SplashStore::setLoadingAcceptTerms(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingAcceptTerms, value, &SplashStore::isLoadingAcceptTermsChanged);
}

void SplashStore::setLoadingPermissinNotification(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingPermissinNotification, value, &SplashStore::isLoadingPermissinNotificationChanged);
}

void SplashStore::setKeyringProblem(const QString &problem)
{
    shared::Action action;
    shared::assign(this, _keyringProblem, problem, &SplashStore::keyringProblemChanged);
}

void SplashStore::setKeyringBusy(bool value)
{
    shared::Action action;
    shared::assign(this, _isKeyringBusy, value, &SplashStore::isKeyringBusyChanged);
}

void SplashStore::setServerCheckFailed(bool value)
{
    shared::Action action;
    shared::assign(this, _isServerCheckFailed, value, &SplashStore::isServerCheckFailedChanged);
}

void SplashStore::setCheckingServer(bool value)
{
    shared::Action action;
    shared::assign(this, _isCheckingServer, value, &SplashStore::isCheckingServerChanged);
}

void SplashStore::setRefreshFailed(bool value)
{
    shared::Action action;
    shared::assign(this, _isRefreshFailed, value, &SplashStore::isRefreshFailedChanged);
}

// The key storage comes first because restoring the session may need the stored secrets. On false
// the chain stops here, and onRetryKeyring or onStartAfresh continues it.
QCoro::Task<> SplashStore::startup()
{
    QPointer<SplashStore> self(this);
    if (!co_await checkKeyStorage(false) || !self)
        co_return;
    co_await self->continueStartup();
}

// Returns true when startup may go on. False means either that a keyring problem is now set or
// that the store was destroyed during the wait, which is why callers test their own pointer as
// well.
QCoro::Task<bool> SplashStore::checkKeyStorage(bool retry)
{
    QPointer<SplashStore> self(this);
    // A copy in the coroutine frame keeps the callables alive across the await even if the store
    // goes away.
    const KeyStorage keys = _services.keyStorage;
    // Without stored secrets there is nothing to read: the keyring is not asked (no prompt).
    if (!keys.holdsSecrets || !keys.holdsSecrets() || !keys.open)
        co_return true;
    data::KeyAccess access = data::KeyAccess::unasked;
    {
        shared::BusyScope busy(self, [this](bool value) { setKeyringBusy(value); });
        // A retry falls back to open when no retry callable is wired: with retry true and
        // keys.retry empty, open runs.
        access = retry && keys.retry ? co_await keys.retry() : co_await keys.open();
    }
    if (!self)
        co_return false;
    // The problem is a short code, not display text, and an empty string means there is none. Both
    // unasked and answered let startup continue.
    switch (access) {
    case data::KeyAccess::locked: setKeyringProblem(QStringLiteral("locked")); co_return false;
    case data::KeyAccess::missing: setKeyringProblem(QStringLiteral("missing")); co_return false;
    case data::KeyAccess::damaged: setKeyringProblem(QStringLiteral("damaged")); co_return false;
    case data::KeyAccess::unasked:
    case data::KeyAccess::answered: break;
    }
    setKeyringProblem(QString());
    co_return true;
}

// Common continuation after the key storage step, the start-afresh action and the server retry. It
// ends a session whose secrets are gone, or else passes the restored state to checkPrivacyPolicy.
QCoro::Task<> SplashStore::continueStartup(bool startedAfresh)
{
    QPointer<SplashStore> self(this);
    const Services services = _services;
    QPointer<SessionService> session = services.session;
    if (!session)
        co_return;
    const domain::SessionState state = co_await session->restore();
    if (!self)
        co_return;
    // The loss is not even queried after starting afresh, so the message below appears only for a
    // loss the user did not ask for. With startedAfresh true, secretsLost is false and the
    // sign-out happens silently.
    const bool secretsLost
        = !startedAfresh && services.keyStorage.secretsWereLost && services.keyStorage.secretsWereLost();
    // Only an authenticated session is ended; guest and unauthorized states have no sign-in to
    // lose and take the normal path.
    if ((startedAfresh || secretsLost) && state == domain::SessionState::authenticated && services.endSession) {
        // Started afresh, or the key is gone for certain and the sign-in with it: signed out as by the user.
        if (secretsLost) {
            const shared::AppLocalizations l10n
                = services.localizations ? services.localizations() : shared::AppLocalizations();
            _navigation.showSnackBar(l10n.pick(QStringLiteral("Ключа к сохранённым данным больше нет в связке ключей. "
                                                              "Войдите снова"),
                                               QStringLiteral("The key to the saved data is gone from the keyring. "
                                                              "Please sign in again")),
                                     5, SnackBarType::normal);
        }
        co_await services.endSession();
        co_return;
    }
    // Spawned rather than awaited, so a slow version check does not hold up startup. Its result is
    // used only if it arrives before a later step takes the offer.
    shared::spawn(self->checkVersion());
    co_await self->checkPrivacyPolicy(state);
}

QCoro::Task<> SplashStore::onRetryKeyringAsync()
{
    if (_isKeyringBusy)
        co_return;
    QPointer<SplashStore> self(this);
    if (!co_await checkKeyStorage(true) || !self)
        co_return;
    co_await self->continueStartup();
}

// Removes the saved data and continues without going back through checkKeyStorage.
QCoro::Task<> SplashStore::onStartAfreshAsync()
{
    if (_isKeyringBusy)
        co_return;
    QPointer<SplashStore> self(this);
    const Services services = _services;
    bool removed = false;
    {
        shared::BusyScope busy(self, [this](bool value) { setKeyringBusy(value); });
        // An unwired callable leaves removed false and is reported like a failed removal. The
        // keyring problem then stays set, so the user can choose again.
        removed = services.keyStorage.startAfresh && co_await services.keyStorage.startAfresh();
    }
    if (!self)
        co_return;
    if (!removed) {
        const shared::AppLocalizations l10n = services.localizations ? services.localizations() : shared::AppLocalizations();
        _navigation.showSnackBar(l10n.pick(QStringLiteral("Не удалось удалить сохранённые данные"),
                                           QStringLiteral("The saved data could not be removed")),
                                 3, SnackBarType::error);
        co_return;
    }
    // Cleared here because this path skips checkKeyStorage, which otherwise does it.
    setKeyringProblem(QString());
    co_await continueStartup(true);
}

QCoro::Task<> SplashStore::onRetryServerCheckAsync()
{
    // Runs only while one of the two failure flags is up, so a stray call cannot start a second
    // startup chain beside a running one.
    if (_isCheckingServer || !(_isServerCheckFailed || _isRefreshFailed))
        co_return;
    QPointer<SplashStore> self(this);
    // Busy from the tap on, not only while the server is asked: a second tap starts nothing.
    shared::BusyScope busy(self, [this](bool value) { setCheckingServer(value); });
    co_await continueStartup();
}

// The void handlers spawn their Async counterparts and return at once; code that must wait for the
// end awaits the Async form.
void SplashStore::onRetryServerCheck()
{
    shared::spawn(onRetryServerCheckAsync());
}

void SplashStore::onRetryKeyring()
{
    shared::spawn(onRetryKeyringAsync());
}

void SplashStore::onStartAfresh()
{
    shared::spawn(onStartAfreshAsync());
}

// A soft update is parked in _pendingSoftUpdate rather than shown, because a dialog opened now
// would compete with the navigation still to come.
QCoro::Task<> SplashStore::checkVersion()
{
    QPointer<SplashStore> self(this);
    const auto versionCheck = _services.versionCheck;
    if (!versionCheck)
        co_return;
    const VersionCheckData data = co_await versionCheck->check();
    if (!self)
        co_return;
    // The desktop build is always current, so nothing is kept here.
    if (data.result == VersionCheckResult::softUpdate)
        _pendingSoftUpdate = data;
}

// Split in two steps: callers take the offer before navigating and invoke it afterwards. The
// returned callable captures no store pointer, so it still works if the navigation destroys the
// store. It can be called in every case, doing nothing when no update is pending, and the exchange
// empties the field so one found update is offered once.
std::function<void()> SplashStore::takeSoftUpdateOffer()
{
    if (!std::exchange(_pendingSoftUpdate, std::nullopt))
        return [] {};
    NavigationService *navigation = &_navigation;
    const auto versionCheck = _services.versionCheck;
    // The navigation service is the timer's context, so nothing is shown if it is destroyed before
    // the timer fires.
    return [navigation, versionCheck] {
        // After the destination's first frame.
        QTimer::singleShot(0, navigation, [navigation, versionCheck] {
            OverlayContent content;
            content.url = QUrl(QStringLiteral("qrc:/Tervane/Splash/SoftUpdateDialog.qml"));
            content.properties = {{QStringLiteral("versionCheck"), QVariant::fromValue<QObject *>(versionCheck.get())},
                                  {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(navigation)}};
            shared::spawn(navigation->showAlertDialog(std::move(content)));
        });
    };
}

// Terms come before everything else, whatever the session state. Guests and signed-out users then
// leave the splash at once; only an authenticated session goes through the server check, the
// sign-in check and the token refresh.
QCoro::Task<> SplashStore::checkPrivacyPolicy(domain::SessionState state)
{
    QPointer<SplashStore> self(this);
    const Services services = _services;
    NavigationService *navigation = &_navigation;
    if (!services.auth)
        co_return;

    const bool accepted = co_await services.auth->fetchIsAcceptTerms();
    if (!self)
        co_return;
    // The chain ends here. After acceptance it resumes through the notification permission screen,
    // in onAllowNotificationsAsync.
    if (!accepted) {
        navigation->go(termsPath);
        co_return;
    }
    if (services.notifications)
        co_await services.notifications->init();
    if (!self)
        co_return;

    switch (state) {
    case domain::SessionState::unauthorized: {
        const auto offerUpdate = takeSoftUpdateOffer();
        self->goToSignIn();
        offerUpdate();
        co_return;
    }
    case domain::SessionState::guest: {
        const auto offerUpdate = takeSoftUpdateOffer();
        navigation->go(splashHomePath);
        offerUpdate();
        co_return;
    }
    case domain::SessionState::authenticated:
        break;
    }

    // Starts as false, so a missing health service is treated like a server that does not answer.
    bool serverAnswers = false;
    {
        shared::BusyScope busy(self, [this](bool value) { setCheckingServer(value); });
        if (services.serverHealth)
            serverAnswers = co_await services.serverHealth->checkServerHealth();
    }
    if (!self)
        co_return;
    {
        // Both flags change under one outer Action. If the server is silent, the check flag goes
        // up and the refresh flag down, leaving one failure to show; if it answers, the refresh
        // flag is left for refreshToken to settle.
        shared::Action action;
        setServerCheckFailed(!serverAnswers);
        if (!serverAnswers)
            setRefreshFailed(false);
    }
    if (!serverAnswers) {
        // The flow waits here on the splash screen for Retry; the stored session stays signed in.
        const shared::AppLocalizations l10n = services.localizations ? services.localizations() : shared::AppLocalizations();
        navigation->showSnackBar(l10n.pick(QStringLiteral("Что-то пошло не так. Попробуйте еще раз"),
                                           QStringLiteral("Something went wrong. Please try again!")),
                                 3, SnackBarType::normal);
        co_return;
    }

    // The fetch has to finish before isAuth is read. The service is tested again afterwards
    // because it can disappear during the await.
    co_await services.auth->fetchIsAuth();
    if (!self || !services.auth)
        co_return;
    if (!services.auth->isAuth()) {
        co_await self->endRefusedSession();
        co_return;
    }
    co_await self->refreshToken();
}

// Last step for a signed-in user, reached from checkPrivacyPolicy and from
// onAllowNotificationsAsync. Home opens only after a successful refresh; a refusal ends the
// session, and silence keeps it.
QCoro::Task<> SplashStore::refreshToken()
{
    QPointer<SplashStore> self(this);
    const Services services = _services;
    NavigationService *navigation = &_navigation;
    if (!services.auth || !services.session)
        co_return;

    const AuthService::RefreshOutcome outcome = co_await services.auth->requestRefreshToken();
    if (!self || !services.session)
        co_return;
    // Written for each outcome, so a refresh that gets an answer also clears an earlier failure.
    // onRetryServerCheckAsync depends on this flag to let a retry through.
    setRefreshFailed(outcome == AuthService::RefreshOutcome::unanswered);
    switch (outcome) {
    case AuthService::RefreshOutcome::unanswered: {
        // No answer is no refusal: the session and its secrets stay, and the splash waits for
        // Retry (also when the refresh followed the notification-permission screen).
        const shared::AppLocalizations l10n = services.localizations ? services.localizations() : shared::AppLocalizations();
        // Navigates only from another screen; a failure on the splash itself does not reopen it.
        if (navigation->router() && navigation->router()->location() != splashPath)
            navigation->go(splashPath);
        navigation->showSnackBar(l10n.pick(QStringLiteral("Что-то пошло не так. Попробуйте еще раз"),
                                           QStringLiteral("Something went wrong. Please try again!")),
                                 3, SnackBarType::normal);
        co_return;
    }
    case AuthService::RefreshOutcome::refused: {
        // Taken before the await, since the store may be gone once the session has ended.
        const auto offerUpdate = takeSoftUpdateOffer();
        co_await endRefusedSession();
        offerUpdate();
        co_return;
    }
    case AuthService::RefreshOutcome::refreshed: break;
    }
    // The session is marked authenticated, and the main service updated, before home opens.
    co_await services.session->setAuthenticated();
    if (!self)
        co_return;
    if (const auto main = services.mainService ? services.mainService() : nullptr)
        co_await main->fetchIsAuth();
    if (self) {
        const auto offerUpdate = self->takeSoftUpdateOffer();
        navigation->go(splashHomePath);
        offerUpdate();
    }
}

// Shared by the failed sign-in check and the refused refresh. Without a wired callable it only
// logs, and no navigation takes place.
QCoro::Task<> SplashStore::endRefusedSession()
{
    // The one session end: the VPN stops and the secrets go before "/login" opens.
    if (const auto endSession = _services.endSession) {
        co_await endSession();
        co_return;
    }
    shared::Log::e(QStringLiteral("No session end is wired: the refused session stays"), QStringLiteral("SplashStore"));
}

// The VPN stop is spawned, so the sign-in screen opens without waiting for it.
void SplashStore::goToSignIn()
{
    if (_services.stopVpn)
        shared::spawn(_services.stopVpn());
    _navigation.go(splashLoginPath);
}

// Moves on to the permission screen whatever acceptTerms did, and also when there is no auth
// service.
QCoro::Task<> SplashStore::onAcceptTermsAsync()
{
    if (_isLoadingAcceptTerms)
        co_return;
    QPointer<SplashStore> self(this);
    QPointer<AuthService> auth = _services.auth;
    NavigationService *navigation = &_navigation;
    {
        shared::BusyScope busy(self, [this](bool value) { setLoadingAcceptTerms(value); });
        // A failed acceptance is not shown; the terms screen simply returns at the next start.
        if (auth)
            co_await auth->acceptTerms();
    }
    if (self)
        navigation->go(notificationPermissionPath);
}

QCoro::Task<> SplashStore::onAllowNotificationsAsync()
{
    if (_isLoadingPermissinNotification)
        co_return;
    QPointer<SplashStore> self(this);
    const Services services = _services;
    NavigationService *navigation = &_navigation;
    {
        shared::BusyScope busy(self, [this](bool value) { setLoadingPermissinNotification(value); });
        // Stays false without a notification service, and the flag callable still receives it.
        // NotificationService also answers false, so the stored flag becomes false on this path
        // too.
        bool granted = false;
        if (services.notifications)
            granted = co_await services.notifications->requestNotificationPermission();
        if (services.changeFlagPushNotification)
            co_await services.changeFlagPushNotification(granted);
        if (services.notifications)
            co_await services.notifications->init();
    }
    if (!self || !services.session)
        co_return;
    // Restored anew, because the state read at startup was not kept when the chain stopped at the
    // terms screen.
    const domain::SessionState state = co_await services.session->restore();
    if (!self)
        co_return;
    switch (state) {
    case domain::SessionState::authenticated:
        // No server check on this path: straight to the token refresh.
        co_await self->refreshToken();
        break;
    case domain::SessionState::guest:
        navigation->go(splashHomePath);
        break;
    case domain::SessionState::unauthorized:
        self->goToSignIn();
        break;
    }
}

void SplashStore::onAcceptTerms()
{
    shared::spawn(onAcceptTermsAsync());
}

void SplashStore::onAllowNotifications()
{
    shared::spawn(onAllowNotificationsAsync());
}

} // namespace tervane::app

#include "moc_splash_store.cpp"
