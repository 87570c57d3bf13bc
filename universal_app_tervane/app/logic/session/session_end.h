#pragma once

#include "app/navigation/snack_bar_type.h"
#include "shared/l10n/localization.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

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
        std::function<void()> clearOrders;
        std::function<void()> clearTickets;
        std::function<bool()> isBillingAvailable;
        std::function<QCoro::Task<>()> resetBilling;
        std::function<void(const QString &path)> go;
        std::function<void(const QString &text, int seconds, snack_bar::SnackBarType type)> showSnackBar;
        // The localisation in force now.
        std::function<shared::AppLocalizations()> localizations;
    };

    explicit SessionEnd(Dependencies dependencies);

    // Erases what the device keeps of the session (access and refresh tokens, the account
    // password, the per-proxy protocol choices), sets the session unauthorized, drops the
    // session's data (settings, proxies, orders, tickets), goes to "/login" and resets billing.
    // An erase that fails is shown in a snack bar and makes the result false; the session ends
    // all the same, so nobody stays signed in on a device that failed to forget them.
    QCoro::Task<bool> endSession();

private:
    void showFailure(const QString &russian, const QString &english) const;

    Dependencies _deps;
};

} // namespace tervane::app
