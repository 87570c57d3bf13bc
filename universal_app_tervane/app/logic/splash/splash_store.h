#pragma once

#include "app/logic/splash/version_check_service.h"
#include "data/preferences/key_access.h"
#include "domain/enums/domain_enums.h"
#include "shared/l10n/localization.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tervane::app {

class AuthService;
class MainService;
class NavigationService;
class NotificationService;
class ServerHealthService;
class SessionService;

// The way from start-up to the first real screen: the terms, the notification-permission screen,
// then by the restored session the sign-in screen or the main screens; a signed-in session first
// needs an answering server and fresh tokens: when the server does not answer either, the splash
// offers Retry and the session stays; only a refused refresh ends it. One per splash shell; its
// flow starts on the event-loop turn after it is built (not inside the shell's construction,
// which the flow's navigation would tear down).
//
// Before all that, stored secrets need their key. A keyring that is locked or missing keeps the
// flow on the splash with a message (keyringProblem), a retry and the deliberate start afresh;
// the stored session is left as it is. A key gone for certain has taken the secrets along: a
// signed-in session then ends as at sign-out.
class SplashStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoadingAcceptTerms READ isLoadingAcceptTerms NOTIFY isLoadingAcceptTermsChanged)
    Q_PROPERTY(bool isLoadingPermissinNotification READ isLoadingPermissinNotification
                   NOTIFY isLoadingPermissinNotificationChanged)
    // "" while the key is fine, "locked" (a locked keyring or a dismissed prompt), "missing" (no
    // secret service answers, or the key file cannot be read) or "damaged" (the stored key is no
    // key; it is kept as it is).
    Q_PROPERTY(QString keyringProblem READ keyringProblem NOTIFY keyringProblemChanged)
    Q_PROPERTY(bool isKeyringBusy READ isKeyringBusy NOTIFY isKeyringBusyChanged)
    // A signed-in start found no server answering: the splash offers Retry.
    Q_PROPERTY(bool isServerCheckFailed READ isServerCheckFailed NOTIFY isServerCheckFailedChanged)
    // A signed-in start's token refresh got no answer (a time-out, a dropped connection, a 5xx):
    // the session stays as it is and the splash offers Retry.
    Q_PROPERTY(bool isRefreshFailed READ isRefreshFailed NOTIFY isRefreshFailedChanged)
    Q_PROPERTY(bool isCheckingServer READ isCheckingServer NOTIFY isCheckingServerChanged)
public:
    // The key of the stored secrets (AppPreferences).
    struct KeyStorage {
        std::function<bool()> holdsSecrets;
        std::function<QCoro::Task<data::KeyAccess>()> open;
        std::function<QCoro::Task<data::KeyAccess>()> retry;
        // This run removed secrets whose key was gone for certain.
        std::function<bool()> secretsWereLost;
        // Removes every stored secret.
        std::function<QCoro::Task<bool>()> startAfresh;
    };

    struct Services {
        QPointer<AuthService> auth;
        std::shared_ptr<NotificationService> notifications;
        std::shared_ptr<VersionCheckService> versionCheck;
        std::shared_ptr<ServerHealthService> serverHealth;
        QPointer<SessionService> session;
        // Stores the notification flag (the settings service's changeFlagPushNotification).
        std::function<QCoro::Task<>(bool enabled)> changeFlagPushNotification;
        // Looked up once the tokens are fresh.
        std::function<std::shared_ptr<MainService>()> mainService;
        // The localisation in force when a message is shown.
        std::function<shared::AppLocalizations()> localizations;
        // Stops a VPN left running (true when none runs afterwards): the flow starts it without
        // waiting whenever it ends outside a session, on the sign-in page.
        std::function<QCoro::Task<bool>()> stopVpn;
        KeyStorage keyStorage;
        // Ends a signed-in session as sign-out does (SessionEnd::endSession; it goes to "/login").
        std::function<QCoro::Task<bool>()> endSession;
    };

    SplashStore(Services services, NavigationService &navigation, QObject *parent = nullptr);
    ~SplashStore() override;

    [[nodiscard]] bool isLoadingAcceptTerms() const { return _isLoadingAcceptTerms; }
    [[nodiscard]] bool isLoadingPermissinNotification() const { return _isLoadingPermissinNotification; }
    [[nodiscard]] QString keyringProblem() const { return _keyringProblem; }
    [[nodiscard]] bool isKeyringBusy() const { return _isKeyringBusy; }
    [[nodiscard]] bool isServerCheckFailed() const { return _isServerCheckFailed; }
    [[nodiscard]] bool isCheckingServer() const { return _isCheckingServer; }
    [[nodiscard]] bool isRefreshFailed() const { return _isRefreshFailed; }

    // Restores the session, starts the version check and decides where to go.
    QCoro::Task<> startup();
    QCoro::Task<> checkPrivacyPolicy(domain::SessionState state);
    // The views' calls start the work without waiting; C++ that needs the outcome awaits the same
    // name with "Async".

    // "Accept" on the terms screen; a tap while the acceptance runs does nothing.
    Q_INVOKABLE void onAcceptTerms();
    QCoro::Task<> onAcceptTermsAsync();
    // "Continue" on the notification-permission screen; a tap while it runs does nothing.
    Q_INVOKABLE void onAllowNotifications();
    QCoro::Task<> onAllowNotificationsAsync();
    // "Retry" under the keyring message: asks the keyring once more, and goes on when it answers.
    Q_INVOKABLE void onRetryKeyring();
    QCoro::Task<> onRetryKeyringAsync();
    // "Sign out and start afresh" under the keyring message: the stored secrets go, a signed-in
    // session ends as at sign-out, and the flow goes on without them.
    Q_INVOKABLE void onStartAfresh();
    QCoro::Task<> onStartAfreshAsync();
    // "Retry" after a failed server check or an unanswered token refresh: the start goes on again
    // from the restored session, as a new start would. A tap while a check runs, or with nothing
    // failed, does nothing.
    Q_INVOKABLE void onRetryServerCheck();
    QCoro::Task<> onRetryServerCheckAsync();

Q_SIGNALS:
    void isLoadingAcceptTermsChanged();
    void isLoadingPermissinNotificationChanged();
    void keyringProblemChanged();
    void isKeyringBusyChanged();
    void isServerCheckFailedChanged();
    void isCheckingServerChanged();
    void isRefreshFailedChanged();

private:
    // Whether the stored secrets can be read (or there are none); otherwise shows why.
    QCoro::Task<bool> checkKeyStorage(bool retry);
    // The flow after the key: the session restored, the version checked, the decision. A session
    // restored after the user started afresh, or after the key was lost, is ended instead.
    QCoro::Task<> continueStartup(bool startedAfresh = false);
    void setKeyringProblem(const QString &problem);
    void setKeyringBusy(bool value);
    void setServerCheckFailed(bool value);
    void setCheckingServer(bool value);
    void setRefreshFailed(bool value);
    QCoro::Task<> checkVersion();
    QCoro::Task<> refreshToken();
    // A signed-in session whose tokens are refused, or gone, ends as sign-out ends it (on "/login").
    QCoro::Task<> endRefusedSession();
    // The sign-in page, outside a session: a VPN still running from an earlier session stops.
    void goToSignIn();
    // Takes the pending optional update; the returned step offers it once the destination has been
    // drawn, and runs safely after the navigation has dropped this store.
    [[nodiscard]] std::function<void()> takeSoftUpdateOffer();
    void setLoadingAcceptTerms(bool value);
    void setLoadingPermissinNotification(bool value);

    Services _services;
    NavigationService &_navigation;
    bool _isLoadingAcceptTerms = false;
    bool _isLoadingPermissinNotification = false;
    QString _keyringProblem;
    bool _isKeyringBusy = false;
    bool _isServerCheckFailed = false;
    bool _isCheckingServer = false;
    bool _isRefreshFailed = false;
    // An optional update to offer after the first navigation; the desktop check never finds one.
    std::optional<VersionCheckData> _pendingSoftUpdate;
};

} // namespace tervane::app
