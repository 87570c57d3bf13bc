#include "app/logic/session_end/session_end.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "paths/route_paths.h"
#include "shared/logging/log.h"

#include <QPointer>

#include <exception>

namespace tervane::app {

namespace {
const QString sessionEndLog = QStringLiteral("SessionEnd");
} // namespace

SessionEnd::SessionEnd(Dependencies dependencies)
    : _deps(std::move(dependencies))
{
}

QCoro::Task<bool> SessionEnd::endSession(Destination destination)
{
    // Two failed re-logins in a row, or a sign-out tapped during one: the running end does it all,
    // opens the sign-in page if either asked for it, and each caller learns how it went.
    if (const auto running = _running) {
        _goToSignIn = _goToSignIn || destination == Destination::signIn;
        co_return co_await running->wait();
    }
    const auto running = tessel::singbox::Settable<bool>::create();
    _running = running;
    _goToSignIn = destination == Destination::signIn;
    bool result = false;
    try {
        result = co_await runEnd();
    } catch (...) {
        _running.reset();
        running->fail(std::current_exception());
        throw;
    }
    _running.reset();
    running->set(result);
    co_return result;
}

QCoro::Task<bool> SessionEnd::runEnd()
{
    const Dependencies deps = _deps;
    QPointer<SettingsService> settings = deps.settings;
    QPointer<SessionService> session = deps.session;
    QPointer<ProxyService> proxies = deps.proxies;

    // The session is over from here on: its drafts go and its answers still on the way land
    // nowhere, even should the signed-out state fail to be stored below. Its sheets close now
    // unless one of them is to say how the end went (the account deletion's e-mail-sent dialog).
    if (session)
        session->announceEnd();
    if (_goToSignIn && deps.closeSessionScreens)
        deps.closeSessionScreens();

    // The VPN's configuration holds the account's proxies and credentials: it stops, and the end
    // waits for it, before anything of the session goes.
    bool vpnStopped = true;
    if (deps.stopVpn) {
        try {
            vpnStopped = co_await deps.stopVpn();
        } catch (const std::exception &error) {
            vpnStopped = false;
            shared::Log::e(QStringLiteral("The VPN could not be stopped: %1").arg(QString::fromUtf8(error.what())),
                           sessionEndLog);
        }
    }
    if (!vpnStopped) {
        shared::Log::e(QStringLiteral("The VPN still runs after the session ended"), sessionEndLog);
        showFailure(QStringLiteral("Не удалось отключить VPN при выходе из аккаунта"),
                    QStringLiteral("The VPN could not be turned off on signing out"));
    }

    // The secrets go first and always; a local-database step that fails after them keeps none.
    bool erased = false;
    try {
        erased = settings && co_await settings->logout();
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("Sign-out could not erase the session: %1").arg(QString::fromUtf8(error.what())),
                       sessionEndLog);
    }
    if (!erased) {
        shared::Log::e(QStringLiteral("The stored session was not erased"), sessionEndLog);
        showFailure(QStringLiteral("Не удалось удалить с этого устройства все данные аккаунта"),
                    QStringLiteral("Not all of the account's data could be erased from this device"));
    }
    bool stored = true;
    try {
        if (session)
            co_await session->setUnauthorized();
    } catch (const std::exception &error) {
        stored = false;
        shared::Log::e(QStringLiteral("The signed-out state was not stored: %1").arg(QString::fromUtf8(error.what())),
                       sessionEndLog);
    }
    if (!stored && erased)
        showFailure(QStringLiteral("Не удалось сохранить выход из аккаунта"),
                    QStringLiteral("Signing out could not be saved"));

    if (settings)
        settings->clearData();
    if (proxies)
        proxies->clearRemoteData();
    if (deps.clearOrders)
        deps.clearOrders();
    if (deps.clearTickets)
        deps.clearTickets();
    bool wentToSignIn = false;
    const auto goToSignIn = [&] {
        if (deps.go && _goToSignIn && !wentToSignIn) {
            wentToSignIn = true;
            if (deps.closeSessionScreens)
                deps.closeSessionScreens();
            deps.go(paths::login);
        }
    };
    goToSignIn();
    if (deps.resetBilling && (!deps.isBillingAvailable || deps.isBillingAvailable()))
        co_await deps.resetBilling();
    // Asked for by a call that came while billing was reset.
    goToSignIn();
    co_return vpnStopped && erased && stored;
}

void SessionEnd::showFailure(const QString &russian, const QString &english) const
{
    if (!_deps.showSnackBar)
        return;
    const shared::AppLocalizations l10n = _deps.localizations ? _deps.localizations() : shared::AppLocalizations();
    _deps.showSnackBar(l10n.pick(russian, english), 5, snack_bar::SnackBarType::error);
}

} // namespace tervane::app
