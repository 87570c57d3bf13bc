/*
 * Connects the shell's views to the services through two reactions: one copies MainService's state
 * into the store, the other reloads the directory texts in the new language. Tab switches travel
 * in a loop: the store changes MainService, whose signals bring the new values back through apply.
 * The session start is separate and runs the load callbacks handed to the constructor. The
 * services are held weakly, but the navigation service is a plain reference and has to outlive the
 * store.
 */
#include "app/logic/main/main_store.h"

#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/session/session_service.h"
#include "app/navigation/navigation_service.h"
#include "shared/async/await_all.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"

namespace tervane::app {

MainStore::MainStore(MainService *mainService, LocaleService *localeService, DirectoryService *directoryService,
                     SessionService *sessionService, SessionLoads loads, NavigationService &navigation,
                     QObject *parent)
    : QObject(parent)
    , _mainService(mainService)
    , _localeService(localeService)
    , _directoryService(directoryService)
    , _sessionService(sessionService)
    , _loads(std::move(loads))
    , _navigation(navigation)
{
    // Any of the three signals rebuilds the whole Mirror. Firing immediately copies the state
    // MainService already has; otherwise the store would show its own defaults until the next
    // change.
    _mainDisposer = shared::Reaction<Mirror>(
                        [this] {
                            return _mainService ? Mirror{_mainService->isAuth(), _mainService->indexNavBar(),
                                                         _mainService->routeOpenName()}
                                                : Mirror{};
                        },
                        [this](const Mirror &mirror) { apply(mirror); })
                        .on(mainService, &MainService::isAuthChanged)
                        .on(mainService, &MainService::indexNavBarChanged)
                        .on(mainService, &MainService::routeOpenNameChanged)
                        .fireImmediately()
                        .start();
    // A new language reloads the FAQ and the two texts in it; building the store does not.
    _localeDisposer = shared::Reaction<QString>(
                          [this] { return _localeService ? _localeService->selectLocalization() : QString(); },
                          [this](const QString &code) {
                              // The directory service can be destroyed before the store, so it is
                              // tested on each language change.
                              if (!_directoryService)
                                  return;
                              // Three independent tasks: none waits for another, so a slow FAQ
                              // does not hold back the two texts.
                              shared::spawn(_directoryService->fetchFAQ(code));
                              shared::spawn(_directoryService->fetchAgreement(code));
                              shared::spawn(_directoryService->fetchPolicy(code));
                          })
                          .on(localeService, &LocaleService::selectLocalizationChanged)
                          .start();
}

MainStore::~MainStore() = default;

void MainStore::apply(const Mirror &mirror)
{
    // Each field is compared on its own because the Mirror arrives whole. After updateRootName(2)
    // from entry 0 and route "/", the index and the route are announced, but isAuth is not.
    shared::Action action;
    if (_isAuth != mirror.isAuth) {
        _isAuth = mirror.isAuth;
        shared::notify(this, &MainStore::isAuthChanged);
    }
    if (_indexNavBar != mirror.indexNavBar) {
        _indexNavBar = mirror.indexNavBar;
        shared::notify(this, &MainStore::indexNavBarChanged);
    }
    if (_routeOpenName != mirror.routeOpenName) {
        _routeOpenName = mirror.routeOpenName;
        shared::notify(this, &MainStore::routeOpenNameChanged);
    }
}

void MainStore::switchTab(int index, const QString &path)
{
    shared::Action action;
    // The path goes to the navigation only; the service's route name becomes empty. Without the
    // service the navigation still happens.
    if (_mainService)
        _mainService->updateRootName(index);
    _navigation.go(path);
}

void MainStore::openExternalUrl(const QString &url)
{
    if (_mainService)
        shared::spawn(_mainService->openExternalUrl(url));
}

QCoro::Task<> MainStore::init()
{
    // Done before the first wait, so the shell is back at entry 0 and "/" while the loads are
    // still running.
    if (_mainService)
        _mainService->resetNavigation();
    // A missing session service counts as not being a guest and leads to the full set of loads.
    const bool isGuest = _sessionService && _sessionService->isGuest();
    // The callbacks are copied into the coroutine because a load may be a lambda coroutine that
    // uses its captures after suspending. The copy keeps those captures alive if the store is
    // destroyed meanwhile.
    const SessionLoads loads = _loads;
    if (isGuest) {
        if (loads.proxies)
            co_await loads.proxies(true);
        co_return;
    }
    std::vector<QCoro::Task<>> started;
    // QCoro tasks start when called, so each load is already under way when the next is added and
    // they overlap. Awaiting each call in turn would run them one after another.
    if (loads.proxies)
        started.push_back(loads.proxies(false));
    if (loads.orders)
        started.push_back(loads.orders());
    if (loads.settings)
        started.push_back(loads.settings());
    if (loads.billing)
        started.push_back(loads.billing());
    co_await shared::awaitAll(std::move(started));
}

void MainStore::dispose()
{
    // Only the reactions are disposed; the mirrored fields keep their last values and stay
    // readable.
    _mainDisposer.dispose();
    _localeDisposer.dispose();
}

QString MainStore::toString() const
{
    // The multi-argument arg() takes strings only, so the integer is filled in by a second call.
    return QStringLiteral("isAuth: %1,\nrouteOpenName: %2,\nindexNavBar: %3")
        .arg(_isAuth ? QStringLiteral("true") : QStringLiteral("false"), _routeOpenName)
        .arg(_indexNavBar);
}

} // namespace tervane::app

#include "moc_main_store.cpp"
