/*
 * Holds the sign-in flag, the selected entry and the route name, and announces a change of each
 * through a private setter that skips equal values. Construction starts the token check, so isAuth
 * reads false until the answer arrives. Links take a separate path: strict parsing, then the
 * scheme list, then the launcher, with a refusal or an exception ending as false.
 */
#include "app/logic/main/main_service.h"

#include "domain/usecases/auth/fetch_is_auth_use_case.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <QDesktopServices>
#include <QPointer>

namespace tervane::app {

namespace {
const QString mainServiceLog = QStringLiteral("MainService");
}

MainService::MainService(UseCases useCases, UrlLauncher launcher, ErrorRecorder recordError,
                         QObject *parent)
    : QObject(parent)
    , _useCases(std::move(useCases))
    , _launcher(std::move(launcher))
    , _recordError(std::move(recordError))
{
    // An empty launcher is replaced here, so openExternalUrl can call it without testing it.
    if (!_launcher)
        _launcher = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    // Must stay after the members are set: a QCoro task starts running at once, and this one reads
    // _useCases before its first wait.
    shared::spawn(fetchIsAuth());
}

MainService::~MainService() = default;

QCoro::Task<> MainService::fetchIsAuth()
{
    QPointer<MainService> self(this);
    // The copy keeps the use case alive in the coroutine even if the service is destroyed during
    // the wait; self then tells whether the result may still be stored.
    auto useCases = _useCases;
    const bool isAuth = co_await useCases.fetchIsAuthUseCase->execute();
    if (!self)
        co_return;
    shared::Action action;
    self->setIsAuth(isAuth);
}

void MainService::resetNavigation()
{
    shared::Action action;
    setIndexNavBar(0);
    setRouteOpenName(QStringLiteral("/"));
}

void MainService::updateRootName(int index)
{
    shared::Action action;
    setRouteOpenName(QString());
    setIndexNavBar(index);
}

bool MainService::isAllowedExternalScheme(const QString &scheme)
{
    static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                        QStringLiteral("tg")};
    // Lowercasing lets a direct caller pass "HTTPS" and still match "https".
    return allowed.contains(scheme.toLower());
}

QCoro::Task<bool> MainService::openExternalUrl(QString url)
{
    // Strict mode rejects malformed text instead of repairing it. A link such as
    // "example.com/page" parses as a valid relative address with an empty scheme, so it is turned
    // down by the second test.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        co_return false;
    if (!isAllowedExternalScheme(parsed.scheme())) {
        shared::Log::w(QStringLiteral("Refused to open a link with the scheme \"%1\"").arg(parsed.scheme()), mainServiceLog);
        co_return false;
    }
    try {
        co_return _launcher(parsed);
    } catch (...) {
        // Only a thrown error is recorded; a launcher that returns false just passes that answer
        // to the caller.
        if (_recordError)
            _recordError(std::current_exception());
        co_return false;
    }
}

void MainService::setIsAuth(bool value)
{
    if (_isAuth == value)
        return;
    _isAuth = value;
    shared::notify(this, &MainService::isAuthChanged);
}

void MainService::setIndexNavBar(int value)
{
    if (_indexNavBar == value)
        return;
    _indexNavBar = value;
    shared::notify(this, &MainService::indexNavBarChanged);
}

void MainService::setRouteOpenName(const QString &value)
{
    if (_routeOpenName == value)
        return;
    _routeOpenName = value;
    shared::notify(this, &MainService::routeOpenNameChanged);
}

} // namespace tervane::app

#include "moc_main_service.cpp"
