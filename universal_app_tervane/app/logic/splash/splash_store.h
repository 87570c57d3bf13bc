#pragma once

#include "app/logic/splash/version_check_service.h"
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
// needs an answering server and fresh tokens. One per splash shell; its flow starts on the
// event-loop turn after it is built (not inside the shell's construction, which the flow's
// navigation would tear down).
class SplashStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoadingAcceptTerms READ isLoadingAcceptTerms NOTIFY isLoadingAcceptTermsChanged)
    Q_PROPERTY(bool isLoadingPermissinNotification READ isLoadingPermissinNotification
                   NOTIFY isLoadingPermissinNotificationChanged)
public:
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
    };

    SplashStore(Services services, NavigationService &navigation, QObject *parent = nullptr);
    ~SplashStore() override;

    [[nodiscard]] bool isLoadingAcceptTerms() const { return _isLoadingAcceptTerms; }
    [[nodiscard]] bool isLoadingPermissinNotification() const { return _isLoadingPermissinNotification; }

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

Q_SIGNALS:
    void isLoadingAcceptTermsChanged();
    void isLoadingPermissinNotificationChanged();

private:
    QCoro::Task<> checkVersion();
    QCoro::Task<> refreshToken();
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
    // An optional update to offer after the first navigation; the desktop check never finds one.
    std::optional<VersionCheckData> _pendingSoftUpdate;
};

} // namespace tervane::app
