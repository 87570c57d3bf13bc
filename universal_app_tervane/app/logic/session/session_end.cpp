/*
 * Ends a session step by step: erase the stored data, mark the session unauthorized, clear data
 * held by the services, navigate, then reset billing. A failure in the first two steps is logged
 * and remembered in a flag instead of stopping the rest, and the two flags form the result.
 * Callbacks left empty are skipped.
 */
#include "app/logic/session/session_end.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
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

QCoro::Task<bool> SessionEnd::endSession()
{
    // These pointers turn null if a service is destroyed while the coroutine is suspended, so the
    // checks after each await stay valid.
    QPointer<SettingsService> settings = _deps.settings;
    QPointer<SessionService> session = _deps.session;
    QPointer<ProxyService> proxies = _deps.proxies;
    bool erased = false;
    try {
        // Without a settings service `erased` stays false and the failure path below runs.
        erased = settings && co_await settings->logout();
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("Sign-out could not erase the session: %1").arg(QString::fromUtf8(error.what())),
                       sessionEndLog);
    }
    if (!erased) {
        shared::Log::e(QStringLiteral("The stored session was not erased"), sessionEndLog);
        showFailure(QStringLiteral("Не удалось удалить данные входа с этого устройства"),
                    QStringLiteral("The sign-in data could not be erased from this device"));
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
    // Shown only if the erase succeeded, so when both steps fail the user sees just the first
    // message.
    if (!stored && erased)
        showFailure(QStringLiteral("Не удалось сохранить выход из аккаунта"),
                    QStringLiteral("Signing out could not be saved"));

    if (settings)
        settings->clearData();
    if (proxies)
        proxies->clearRemoteData();
    if (_deps.clearOrders)
        _deps.clearOrders();
    if (_deps.clearTickets)
        _deps.clearTickets();
    if (_deps.go)
        _deps.go(QStringLiteral("/login"));
    // A missing availability callback counts as available.
    if (_deps.resetBilling && (!_deps.isBillingAvailable || _deps.isBillingAvailable())) {
        // The local copy keeps the callable alive in the coroutine frame during the await.
        const auto resetBilling = _deps.resetBilling;
        co_await resetBilling();
    }
    co_return erased && stored;
}

void SessionEnd::showFailure(const QString &russian, const QString &english) const
{
    if (!_deps.showSnackBar)
        return;
    const shared::AppLocalizations l10n = _deps.localizations ? _deps.localizations() : shared::AppLocalizations();
    _deps.showSnackBar(l10n.pick(russian, english), 5, snack_bar::SnackBarType::error);
}

} // namespace tervane::app
