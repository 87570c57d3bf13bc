/*
 * Reports the desktop build as up to date and carries out the two update actions, dismissing an
 * update and opening the store page. Each action has an invokable entry point that spawns its
 * Async coroutine and emits a signal once that coroutine has ended, whatever its outcome. The
 * coroutines reach storage, clock and browser only through the functions in _dependencies, and an
 * unset function turns its step into a no-op.
 */
#include "app/logic/splash/version_check_service.h"

#include "shared/async/spawn.h"
#include "shared/logging/log.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

namespace tervane::app {

namespace {
const QString versionCheckLog = QStringLiteral("VersionCheckService");
}

VersionCheckService::VersionCheckService(QObject *parent)
    : QObject(parent)
{
}

VersionCheckService::VersionCheckService(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , _dependencies(std::move(dependencies))
{
}

void VersionCheckService::ignoreSoftUpdate()
{
    // The pointer is a parameter, not a capture, so it lives in the coroutine frame after the
    // lambda temporary is gone. It reads null if the service was destroyed during the wait, and
    // then no signal is sent.
    shared::spawn([](QPointer<VersionCheckService> self) -> QCoro::Task<> {
        co_await self->ignoreSoftUpdateAsync();
        if (self)
            Q_EMIT self->softUpdateIgnored();
    }(this));
}

void VersionCheckService::launchStore()
{
    shared::spawn([](QPointer<VersionCheckService> self) -> QCoro::Task<> {
        co_await self->launchStoreAsync();
        if (self)
            Q_EMIT self->storeLaunched();
    }(this));
}

QCoro::Task<VersionCheckData> VersionCheckService::check() const
{
    co_return VersionCheckData{VersionCheckResult::upToDate, QString()};
}

QCoro::Task<> VersionCheckService::ignoreSoftUpdateAsync()
{
    // Copied into the coroutine frame, so the callable outlives a service destroyed while the save
    // is pending.
    const auto save = _dependencies.saveSoftUpdateDismissal;
    const qint64 now = _dependencies.nowMs ? _dependencies.nowMs() : 0;
    if (!save)
        co_return;
    // The check never offers a version on the desktop build, so the dismissed version is empty.
    if (!co_await save(QString(), now))
        shared::Log::w(QStringLiteral("The dismissed update was not stored"), versionCheckLog);
}

QString VersionCheckService::storeSchemeUrl() const
{
    return QStringLiteral("market://details?id=") + _dependencies.storeAppId;
}

QString VersionCheckService::storeWebPageUrl() const
{
    QUrl url(_dependencies.storeWebUrl);
    QUrlQuery query(url);
    // Drops an id already in the configured address, so exactly one remains: a query of
    // "id=old&hl=en" becomes "hl=en&id=" plus storeAppId.
    query.removeAllQueryItems(QStringLiteral("id"));
    query.addQueryItem(QStringLiteral("id"), _dependencies.storeAppId);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QCoro::Task<> VersionCheckService::launchStoreAsync()
{
    const auto openUrl = _dependencies.openUrl;
    if (!openUrl)
        co_return;
    // Both links are built before the first wait, so no member is read after a suspension.
    const QString schemeUrl = storeSchemeUrl();
    const QString webUrl = storeWebPageUrl();
    try {
        // The store's own scheme first; the desktop's allow-list refuses it, so the web page opens.
        if (co_await openUrl(schemeUrl))
            co_return;
        if (!co_await openUrl(webUrl))
            shared::Log::d(QStringLiteral("VersionCheck: failed to open store: the link was not opened"), versionCheckLog);
    } catch (const std::exception &error) {
        shared::Log::d(QStringLiteral("VersionCheck: failed to open store: ") + QString::fromUtf8(error.what()), versionCheckLog);
    }
}

} // namespace tervane::app

#include "moc_version_check_service.cpp"
