#pragma once

#include "app/logic/session/session_end_destination.h"
#include "app/navigation/snack_bar_type.h"
#include "shared/l10n/localization.h"

#include "tessel_singbox_client/platform/async/settable.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::app {

class ProxyService;
class SessionService;
class SettingsService;

// The one way a signed-in session ends: sign-out, account deletion and a failed silent re-login
// all call endSession. It lives for the process; the services it clears are container
// singletons that outlive it.
class SessionEnd {
public:
    struct Dependencies {
        SettingsService *settings = nullptr;
        SessionService *session = nullptr;
        ProxyService *proxies = nullptr;
        // Stops a running VPN and waits for it; true when none runs afterwards. Its configuration
        // carries the account's proxies and credentials, so it must not outlive the session.
        std::function<QCoro::Task<bool>()> stopVpn;
        std::function<void()> clearOrders;
        std::function<void()> clearTickets;
        std::function<bool()> isBillingAvailable;
        std::function<QCoro::Task<>()> resetBilling;
        std::function<void(const QString &path)> go;
        // Closes every sheet, dialog and menu open over the window: they belong to the session.
        std::function<void()> closeSessionScreens;
        std::function<void(const QString &text, int seconds, snack_bar::SnackBarType type)> showSnackBar;
        // The localisation in force now.
        std::function<shared::AppLocalizations()> localizations;
    };

    // Where the user is once the session has ended.
    using Destination = SessionEndDestination;

    explicit SessionEnd(Dependencies dependencies);

    // Ends the session's drafts and late answers at once (SessionService::announceEnd) and, when
    // the end leads to the sign-in page, closes the session's sheets and dialogs. Stops a running
    // VPN and waits for it; then erases what the device keeps of the session,
    // secrets first (access and refresh tokens, the account password), then the per-proxy
    // protocol choices; sets the session unauthorized, drops the session's data (settings,
    // proxies, orders, tickets; answers still on their way are dropped when they land), goes to
    // "/login" and resets billing. A step that fails is shown in a snack bar and makes the result
    // false; the session ends all the same, so nobody stays signed in on a device that failed to
    // forget them. A call while an end runs leaves the work to it (asking it for the sign-in page
    // when this call does), waits for it and answers its result.
    QCoro::Task<bool> endSession(Destination destination = Destination::signIn);

    [[nodiscard]] bool isEnding() const { return _running != nullptr; }

private:
    QCoro::Task<bool> runEnd();
    void showFailure(const QString &russian, const QString &english) const;

    Dependencies _deps;
    // The end that runs now; its callers all wait for it.
    std::shared_ptr<tessel::singbox::Settable<bool>> _running;
    bool _goToSignIn = false;
};

} // namespace tervane::app
