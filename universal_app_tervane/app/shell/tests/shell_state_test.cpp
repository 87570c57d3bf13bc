// The shell's state without views: shell scopes, the lifecycle reactor, the main store and service,
// the directory and the locale.
#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/main/main_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/tests/fake_data_container.h"
#include "app/navigation/navigation_service.h"
#include "app/shell/app_lifecycle_reactor.h"
#include "app/network/network_request_handler.h"
#include "app/shell/shell_scope.h"
#include "app/shell/shell_stores.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/tests/shell_fakes.h"
#include "di/service_use_cases.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "domain/tests/fake_session_repositories.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/logging/log.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSEngine>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using tervane::testing::runTask;

namespace {

// `deleteLater` only posts an event, and a test body has no running event loop to deliver it, so
// the test sends these events itself. The null receiver covers the pending deletions of all
// objects.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A handler that records snack bars instead of showing them, handed to the services under test.
class RecordingHandler {
public:
    explicit RecordingHandler(shared::Clock &clock)
    {
        // The snack-bar callback captures `this`, so a RecordingHandler has to stay at its address
        // and outlive the services that hold `requests`.
        app::NetworkRequestHandler::Dependencies d;
        d.clock = &clock;
        d.showErrorSnackBar = [this](const QString &text, int) { errors << text; };
        requests = std::make_shared<app::NetworkRequestHandler>(d);
    }
    QStringList errors;
    std::shared_ptr<app::NetworkRequestHandler> requests;
};

} // namespace

// ---- Shell scopes ----

namespace {

// Writes its own construction and destruction into a shared log, so a test reads the order of both
// as plain strings such as "build First". The log is held by reference and must outlive the store,
// because a deferred deletion still writes to it.
class Store : public QObject {
public:
    Store(QStringList &log, QString name)
        : _log(log)
        , _name(std::move(name))
    {
        _log << QStringLiteral("build ") + _name;
    }
    ~Store() override { _log << QStringLiteral("delete ") + _name; }

private:
    QStringList &_log;
    QString _name;
};

// One class per store of the scope tests: scopes key their objects by class.
struct RootStore : Store {
    using Store::Store;
};
struct First : Store {
    using Store::Store;
};
struct Lazy : Store {
    using Store::Store;
};
struct Last : Store {
    using Store::Store;
};
// `Shared` is offered by the root shell alone, so finding it from the main shell proves the walk
// upwards. `Missing` is offered by no shell, so its lookup has to pass through both scopes and end
// in null.
struct Shared : QObject {};
struct Missing : QObject {};

// Makes a provider whose build and dispose steps both leave a line in the log. `log` is captured
// by reference but `name` by value, since the provider outlives this call while the argument may
// be a temporary. `lazy` chooses between building with the shell and building on the first lookup.
template <typename T>
app::ShellProvider provider(QStringList &log, const QString &name, bool lazy)
{
    auto p = app::provide<T>([&log, name](app::ShellScope &) { return new T(log, name); },
                             [&log, name](T &) { log << QStringLiteral("dispose ") + name; });
    p.lazy = lazy;
    return p;
}

} // namespace

TEST(ShellScopeTest, BuildsLooksUpAndDisposesInOrder)
{
    // Declared before the scopes, so it is destroyed after them and can still take whatever their
    // stores write at the end of the test.
    QStringList log;
    Shared shared;
    auto registry = std::make_shared<app::ShellProviderRegistry>();
    registry->setProviders(QStringLiteral("root"), [&] {
        return QList<app::ShellProvider>{app::provideExisting(&shared),
                                         provider<RootStore>(log, QStringLiteral("RootStore"), true)};
    });
    registry->setProviders(QStringLiteral("main"), [&] {
        return QList<app::ShellProvider>{provider<First>(log, QStringLiteral("First"), false),
                                         provider<Lazy>(log, QStringLiteral("Lazy"), true),
                                         provider<Last>(log, QStringLiteral("Last"), false)};
    });
    app::ShellScope root(QStringLiteral("root"), registry);
    {
        // On the heap, so the test can end this shell halfway and read the log while the root
        // shell is still open. It starts empty and gets its name and its parent in two steps; the
        // eager stores are expected once both are set.
        auto *main = new app::ShellScope;
        main->setShell(QStringLiteral("main"));
        main->setParentScope(&root);
        EXPECT_TRUE(main->ready());
        EXPECT_EQ(log, (QStringList{QStringLiteral("build First"), QStringLiteral("build Last")}))
            << "eager stores are built with the shell";

        // This first lookup builds `Lazy` after `First` and `Last`, although it stands between
        // them in the provider list. It is therefore the newest object, which is why it leads the
        // disposal order below.
        Lazy *lazy = main->lookup<Lazy>();
        EXPECT_EQ(main->lookup<Lazy>(), lazy) << "one object per shell";
        EXPECT_EQ(main->lookup<Shared>(), &shared) << "lookups go up to the enclosing shell";
        EXPECT_EQ(main->lookup<Missing>(), nullptr);

        log.clear();
        // Disposal takes two passes, each newest first: every store is disposed before the first
        // one is deleted, so a store being disposed never meets a neighbour that is already gone.
        // The flush makes the deferred deletions happen before the log is compared.
        delete main;
        flushDeletes();
        EXPECT_EQ(log, (QStringList{QStringLiteral("dispose Lazy"), QStringLiteral("dispose Last"),
                                    QStringLiteral("dispose First"), QStringLiteral("delete Lazy"),
                                    QStringLiteral("delete Last"), QStringLiteral("delete First")}))
            << "disposed newest first, and deleted once the views are gone";
    }
    EXPECT_FALSE(log.contains(QStringLiteral("build RootStore"))) << "lazy stores wait for a lookup";
    // `shared` itself is still alive on the stack here, so the null below comes from the state of
    // the scope and not from a destroyed object.
    root.disposeAll();
    EXPECT_EQ(root.lookup<Shared>(), nullptr) << "nothing is handed out after disposal";
}

// A view that cannot work without an object gets a QML error naming it, not a silent null.
TEST(ShellScopeTest, ARequiredObjectThatNoShellProvidesIsAnError)
{
    app::PanelNavigator shared;
    // The registry has no providers at all. The one object there is to find is handed to the root
    // directly, so the main scope can answer for it only by going up.
    app::ShellScope root(QStringLiteral("root"), std::make_shared<app::ShellProviderRegistry>());
    root.provideExisting(&shared);
    app::ShellScope main(QStringLiteral("main"), root.registry(), &root);
    QJSEngine engine;
    // An engine takes ownership of a parentless QObject wrapped by `newQObject` unless told
    // otherwise, and would then delete a scope that lives on the stack.
    QJSEngine::setObjectOwnership(&main, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("scope"), engine.newQObject(&main));

    EXPECT_EQ(main.require<app::PanelNavigator>(), &shared);
    EXPECT_FALSE(engine.hasError());
    // On a miss `require` returns null just as `lookup` does, but it also raises an error in the
    // engine that wraps the scope. The caller in C++ therefore still has to cope with the null.
    EXPECT_EQ(main.require<app::MainStore>(), nullptr);
    ASSERT_TRUE(engine.hasError());
    // `catchError` also clears the engine's error, so the last check of this test sees only what
    // the plain lookup did.
    const QJSValue missing = engine.catchError();
    EXPECT_TRUE(missing.toString().contains(QStringLiteral("MainStore"))) << missing.toString().toStdString();
    EXPECT_EQ(main.lookup<app::MainStore>(), nullptr) << "a lookup may find nothing";
    EXPECT_FALSE(engine.hasError());
}

// Views name what they read by a typed property; each read goes through the same providers as a
// lookup: built on the first read, answered by the enclosing shell, null or an error on a miss.
TEST(ShellScopeTest, ViewsReadTheProvidedObjectsThroughTypedProperties)
{
    tervane::testing::FakeClock clock;
    app::NavigationService navigation(clock);
    auto registry = std::make_shared<app::ShellProviderRegistry>();
    // The panel's provider leaves `lazy` as `app::provide` sets it; the `isBuilt` checks below
    // depend on that meaning built on demand.
    registry->setProviders(QStringLiteral("main"), [] {
        return QList<app::ShellProvider>{
            app::provide<app::PanelNavigator>([](app::ShellScope &) { return new app::PanelNavigator; })};
    });
    app::ShellScope root(QStringLiteral("root"), registry);
    root.provideExisting<app::NavigationService>(&navigation);
    app::ShellScope main;
    main.setShell(QStringLiteral("main"));
    // The spy is connected between the two setters, so the single signal it counts belongs to
    // setting the parent: that is the step which installs the providers. A second signal would
    // make bindings evaluate once more for nothing.
    QSignalSpy installed(main.stores(), &app::ShellStores::changed);
    main.setParentScope(&root);
    EXPECT_EQ(installed.size(), 1) << "bindings read again once the shell's providers are in";

    QJSEngine engine;
    QJSEngine::setObjectOwnership(&main, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("scope"), engine.newQObject(&main));
    const auto read = [&engine](const char *expression) { return engine.evaluate(QString::fromLatin1(expression)); };

    // `isBuilt` asks without building. A lookup in its place would create the panel and spoil the
    // check that the script's read is what builds it.
    EXPECT_FALSE(main.isBuilt<app::PanelNavigator>());
    QObject *panel = read("scope.stores.panel").toQObject();
    EXPECT_NE(qobject_cast<app::PanelNavigator *>(panel), nullptr);
    EXPECT_TRUE(main.isBuilt<app::PanelNavigator>()) << "a lazy store is built on its first read";
    EXPECT_EQ(read("scope.requiredStores.panel").toQObject(), panel) << "one object per shell";
    EXPECT_EQ(read("scope.stores.navigation").toQObject(), &navigation) << "answered by the enclosing shell";

    // Each row is read twice: as written, where the miss must come back as an error naming the
    // class, and with `requiredStores` swapped for `stores`, where it must be null. Null matters
    // here, as a property that does not exist at all would read as undefined.
    const struct {
        const char *expression;
        const char *named;
    } misses[] = {
        {"scope.requiredStores.mainStore", "MainStore"},
    };
    for (const auto &miss : misses) {
        SCOPED_TRACE(miss.expression);
        const QString optional = QString::fromLatin1(miss.expression).replace(QStringLiteral("requiredStores"), QStringLiteral("stores"));
        EXPECT_TRUE(engine.evaluate(optional).isNull()) << "an optional read may find nothing";
        const QJSValue required = read(miss.expression);
        EXPECT_TRUE(required.isError());
        EXPECT_TRUE(required.toString().contains(QString::fromLatin1(miss.named))) << required.toString().toStdString();
    }
}

// ---- Lifecycle ----

TEST(AppLifecycleReactorTest, ResumeAndBackgroundCalls)
{
    // One application state and the calls it must cause. The lists are compared whole, so both the
    // order of the calls and any extra call count.
    struct Case {
        Qt::ApplicationState state;
        QStringList calls;
    };
    const QStringList resume{QStringLiteral("proxyResumed"), QStringLiteral("syncNotificationPermission"),
                             QStringLiteral("billingResumed")};
    const Case cases[] = {
        {Qt::ApplicationActive, resume},
        {Qt::ApplicationInactive, {}},
        {Qt::ApplicationHidden, {QStringLiteral("proxyBackgrounded")}},
        {Qt::ApplicationSuspended, {QStringLiteral("proxyBackgrounded")}},
    };
    // A new reactor for each state, because one that has already handled leaving the foreground
    // ignores the next such event, as the end of this test checks. With a shared reactor the
    // suspended row would record nothing after the hidden one.
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        QStringList calls;
        // The callbacks are given by position: the proxy's resume, the notification permission,
        // the billing's resume and, last, the background flush. That last one is a coroutine
        // because it may take time to finish.
        app::AppLifecycleReactor reactor({
            [&] { calls << QStringLiteral("proxyResumed"); },
            [&] { calls << QStringLiteral("syncNotificationPermission"); },
            [&] { calls << QStringLiteral("billingResumed"); },
            [&]() -> QCoro::Task<> {
                calls << QStringLiteral("proxyBackgrounded");
                co_return;
            },
        });
        // The state is fed in directly, without `observe`, so no real window or application event
        // takes part. `lifecycleStateOf` translates Qt's state; `detached` is passed by name
        // further down, since Qt::ApplicationState has no value for it.
        reactor.didChangeAppLifecycleState(app::lifecycleStateOf(c.state));
        EXPECT_EQ(calls, c.calls);
    }
    QStringList calls;
    app::AppLifecycleReactor reactor({{}, {}, {}, [&]() -> QCoro::Task<> {
                                          calls << QStringLiteral("flush");
                                          co_return;
                                      }});
    reactor.didChangeAppLifecycleState(app::AppLifecycleState::detached);
    EXPECT_EQ(calls, QStringList{QStringLiteral("flush")}) << "detached is treated like paused";
    reactor.didChangeAppLifecycleState(app::AppLifecycleState::paused);
    EXPECT_EQ(calls.size(), 1) << "leaving is one event until the application returns";
}

namespace {

// Window changes may need several turns of the event loop to arrive. The number of rounds is fixed
// because some callers expect that nothing happens, which leaves no condition to wait for.
void settleWindows()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

TEST(AppLifecycleReactorTest, AMinimisedOrHiddenWindowFlushesAndQuittingWaitsForTheFlush)
{
    tervane::testing::FakeClock clock;
    // Counted apart at the start and at the end of a flush, so a flush still in flight shows as
    // `started` being ahead of `saved`.
    int started = 0;
    int saved = 0;
    // Captured by reference and read when a flush begins, so changing it later lengthens only the
    // flushes started from then on.
    std::chrono::milliseconds flushTakes = 1s;
    // The three resume callbacks are left empty, yet the test sends `resumed` further down, so the
    // reactor has to skip an empty one. It is given the same fake clock as the flush, which lets
    // its own waiting limit be measured without real time passing.
    app::AppLifecycleReactor reactor({{}, {}, {}, [&]() -> QCoro::Task<> {
                                          ++started;
                                          co_await clock.sleep(flushTakes);
                                          ++saved;
                                      }},
                                     &clock);
    // Observing starts before the window is shown, so the zero below also proves that opening a
    // window is not taken for leaving.
    reactor.observe(qGuiApp);
    QWindow window;
    window.resize(320, 200);
    window.show();
    settleWindows();
    EXPECT_EQ(started, 0);

    // Minimised: the window system reports no hidden application, only the window's state.
    window.showMinimized();
    settleWindows();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(reactor.runningBackgroundWork(), 1);

    // Quitting with that flush in flight: it ends (with one last flush) before the stores go.
    EXPECT_TRUE(tervane::testing::runTaskOnClock(clock, reactor.finishBackgroundWork()));
    // Minimising began one flush and finishing added another; both had to end before the task did.
    // The clock is driven while the task waits, so their one-second sleeps cost no real time.
    EXPECT_EQ(saved, 2);

    // Back on screen and then hidden: a new flush.
    reactor.didChangeAppLifecycleState(app::AppLifecycleState::resumed);
    window.showNormal();
    settleWindows();
    // Still two, the flush from minimising and the last one at quitting: coming back on screen
    // starts none. It only arms the reactor again, so that hiding the window can start the third.
    EXPECT_EQ(started, 2);
    window.hide();
    settleWindows();
    EXPECT_EQ(started, 3);

    // A flush that does not end is waited for three seconds, no longer.
    flushTakes = 1h;
    // The flush that hiding began sleeps for one second and ends within the limit. What runs past
    // it is a flush begun after `flushTakes` became an hour, so the task gives up and answers
    // false at exactly 3000 ms of fake time.
    const auto before = clock.now();
    EXPECT_FALSE(tervane::testing::runTaskOnClock(clock, reactor.finishBackgroundWork()));
    EXPECT_EQ(before.msecsTo(clock.now()), 3000);
    // The flush that was given up on still refers to the locals of this test. Moving the clock by
    // the full hour ends its sleep, so it finishes before those locals are destroyed.
    clock.advance(1h);
    settleWindows();
    EXPECT_EQ(reactor.runningBackgroundWork(), 0);
}

// ---- Main service and store ----

namespace {

// A test's own object, handed to the container without ownership.
template<typename T>
std::shared_ptr<T> borrowed(T &object)
{
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing. The object behind it is usually a local of the test, so nothing may use the
    // container's copy after that local is gone.
    return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

// The main shell's stores and services alone, over in-memory repositories, a recorded link handler
// and a router of two placeholder routes: the start's loads are recorded or made to fail, which the
// program's own road cannot do.
class MainShellOverFakeRepositoriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Some tests provoke failures on purpose, and their log lines would clutter the run. The
        // logger is shared by the whole process, so TearDown has to switch the console on again
        // for the tests that follow.
        shared::Log::logger().setConsoleOutput(false);
        navigation.setRouter(&router);
        // Each fake is registered under its interface, the type the use cases ask the container
        // for. The fixture keeps the concrete pointers as well, so a test can prepare answers and
        // read the records of the same objects.
        container.registerSingleton<domain::AuthRepository>(auth);
        container.registerSingleton<domain::SessionRepository>(sessions);
        container.registerSingleton<domain::SettingsRepository>(settings);
        container.registerSingleton<domain::TicketsRepository>(tickets);
        container.registerSingleton<domain::DirectoryRepository>(directory);
        container.registerSingleton<domain::LocaleRepository>(locale);
    }
    void TearDown() override { shared::Log::logger().setConsoleOutput(true); }

    // The directory's and the language's stores as the program makes them, over the test's services.
    [[nodiscard]] std::unique_ptr<app::DirectoryStore> directoryStore(app::DirectoryService &service,
                                                                      app::LocaleService &localeService)
    {
        // The services go into the container first, because the factory is given nothing but the
        // wiring and has to find them through its locator. The session service is made here as
        // well, so a test that wants a directory store need not prepare one.
        container.registerSingleton<app::DirectoryService>(borrowed(service));
        container.registerSingleton<app::LocaleService>(borrowed(localeService));
        container.registerSingleton<app::SessionService>(
            std::make_shared<app::SessionService>(app::sessionServiceUseCases(container)));
        // The factory returns a bare pointer, and the unique_ptr makes the test its owner.
        // Declared after the services in a test, the store is also destroyed before them.
        return std::unique_ptr<app::DirectoryStore>(app::makeDirectoryStore(wiring()));
    }
    [[nodiscard]] std::unique_ptr<app::LocaleStore> localeStore(app::LocaleService &service)
    {
        container.registerSingleton<app::LocaleService>(borrowed(service));
        return std::unique_ptr<app::LocaleStore>(app::makeLocaleStore(wiring()));
    }
    // Built anew on each call and holding only addresses of fixture members. The fields not named
    // here keep their defaults, which is enough for the two store factories used in this file.
    [[nodiscard]] app::ShellWiring wiring() { return {.locator = &container, .navigation = &navigation, .clock = &clock}; }

    // Declared first and so destroyed last, since the handler and the navigation below are both
    // constructed with it.
    tervane::testing::FakeClock clock;
    RecordingHandler handler{clock};
    std::shared_ptr<tervane::testing::FakeAuthRepository> auth = std::make_shared<tervane::testing::FakeAuthRepository>();
    std::shared_ptr<tervane::testing::FakeSessionRepository> sessions = std::make_shared<tervane::testing::FakeSessionRepository>();
    std::shared_ptr<tervane::testing::FaqOnlySettingsRepository> settings = std::make_shared<tervane::testing::FaqOnlySettingsRepository>();
    std::shared_ptr<tervane::testing::FakeTicketsRepository> tickets = std::make_shared<tervane::testing::FakeTicketsRepository>();
    std::shared_ptr<tervane::testing::FakeDirectoryRepository> directory = std::make_shared<tervane::testing::FakeDirectoryRepository>();
    std::shared_ptr<tervane::testing::FakeLocaleRepository> locale = std::make_shared<tervane::testing::FakeLocaleRepository>();
    // The program's use cases over the fakes above.
    tervane::testing::FakeDataContainer container;
    // Declared before `navigation`, which gets its address in SetUp. Members are destroyed in
    // reverse order, so the navigation is gone before the router it points to.
    app::Router router{{app::route(QStringLiteral("/home"), app::pages::placeholder),
                        app::route(QStringLiteral("/settings"), app::pages::placeholder)},
                       app::Router::Options{{}, app::pages::routeError, true, 5}};
    app::NavigationService navigation{clock};
};

// `loads` is a reference to the test's own list, while `name` is taken by value: a coroutine keeps
// its parameters in its frame, and a reference to a temporary would dangle if it were resumed
// later.
QCoro::Task<> recordLoad(QStringList &loads, QString name)
{
    loads << name;
    co_return;
}

QCoro::Task<> failingLoad(QStringList &loads, QString name)
{
    loads << name;
    throw std::runtime_error("load failed");
    // Unreachable but needed: without a `co_return` this would be an ordinary function that throws
    // at the call. As a coroutine it keeps the exception in its task and rethrows it to whoever
    // awaits that task.
    co_return;
}

} // namespace

TEST_F(MainShellOverFakeRepositoriesTest, TheServiceReadsWhetherATokenIsStored)
{
    // Set before the service is constructed, since the service reads the token by itself and the
    // test calls nothing to start it. It merely lets events run until the answer has arrived.
    auth->hasToken = true;
    app::MainService service(app::mainServiceUseCases(container));
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return service.isAuth(); }));
}

TEST_F(MainShellOverFakeRepositoriesTest, SwitchingTabsMovesServiceStoreAndRoute)
{
    app::MainService mainService(app::mainServiceUseCases(container));
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::SessionService session(app::sessionServiceUseCases(container));
    // The null is the directory service and the empty braces are the session loads. Switching tabs
    // needs neither, so the store has to work without them.
    app::MainStore store(&mainService, &localeService, nullptr, &session, {}, navigation);

    // One call has to move three things: the index in the service, its mirror in the store, and
    // the router's location. All three are checked, as a tab bar and a page that disagree would be
    // the visible result of missing one.
    store.switchTab(3, QStringLiteral("/settings"));
    EXPECT_EQ(mainService.indexNavBar(), 3);
    EXPECT_EQ(store.indexNavBar(), 3);
    EXPECT_EQ(mainService.routeOpenName(), QString());
    EXPECT_EQ(store.routeOpenName(), QString());
    EXPECT_EQ(router.location(), QStringLiteral("/settings"));

    // After this the service moves on to 5 while the store stays at 3. A store that still followed
    // the service could be called back after its shell has closed.
    store.dispose();
    mainService.updateRootName(5);
    EXPECT_EQ(store.indexNavBar(), 3) << "a disposed store follows nothing";
}

TEST_F(MainShellOverFakeRepositoriesTest, AGuestStartLoadsOnlyItsProxies)
{
    app::MainService mainService(app::mainServiceUseCases(container));
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::SessionService session(app::sessionServiceUseCases(container));
    runTask(session.enterGuestMode());
    // Starts from an index other than zero, so that the 0 expected at the end can only come from
    // the reset at the session start.
    mainService.updateRootName(4);

    QStringList loads;
    app::MainStore::SessionLoads sessionLoads;
    // The guest flag is written into the recorded name, so one comparison proves both that the
    // proxies were loaded and that the store passed the right flag. The other three loads are
    // recorded too, which makes an unwanted call visible.
    sessionLoads.proxies = [&](bool isGuest) {
        return recordLoad(loads, isGuest ? QStringLiteral("proxies(guest)") : QStringLiteral("proxies"));
    };
    sessionLoads.orders = [&] { return recordLoad(loads, QStringLiteral("orders")); };
    sessionLoads.settings = [&] { return recordLoad(loads, QStringLiteral("settings")); };
    sessionLoads.billing = [&] { return recordLoad(loads, QStringLiteral("billing")); };
    app::MainStore store(&mainService, &localeService, nullptr, &session, sessionLoads, navigation);
    runTask(store.init());

    EXPECT_EQ(loads, QStringList{QStringLiteral("proxies(guest)")});
    EXPECT_EQ(store.indexNavBar(), 0) << "the session start resets the navigation";
    EXPECT_EQ(store.routeOpenName(), QStringLiteral("/"));
}

TEST_F(MainShellOverFakeRepositoriesTest, ASignedInStartRunsEveryLoadToItsEnd)
{
    app::MainService mainService(app::mainServiceUseCases(container));
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::SessionService session(app::sessionServiceUseCases(container));
    runTask(session.setAuthenticated());

    QStringList loads;
    app::MainStore::SessionLoads sessionLoads;
    // The first load is the one that fails, which is the hardest place: the three after it must
    // run all the same. A store that awaited them one by one without catching would leave only
    // "proxies" in the list.
    sessionLoads.proxies = [&](bool) { return failingLoad(loads, QStringLiteral("proxies")); };
    sessionLoads.orders = [&] { return recordLoad(loads, QStringLiteral("orders")); };
    sessionLoads.settings = [&] { return recordLoad(loads, QStringLiteral("settings")); };
    sessionLoads.billing = [&] { return recordLoad(loads, QStringLiteral("billing")); };
    app::MainStore store(&mainService, &localeService, nullptr, &session, sessionLoads, navigation);

    // `runTask` rethrows the exception the task ended with. The list is read afterwards, so it
    // shows what had run by the time the failure reached the caller.
    EXPECT_THROW(runTask(store.init()), std::runtime_error) << "the failure still reaches the caller";
    EXPECT_EQ(loads, (QStringList{QStringLiteral("proxies"), QStringLiteral("orders"), QStringLiteral("settings"),
                                  QStringLiteral("billing")}));
}

TEST_F(MainShellOverFakeRepositoriesTest, ANewLanguageReloadsTheDirectoryTexts)
{
    locale->stored = QStringLiteral("en");
    app::MainService mainService(app::mainServiceUseCases(container));
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::DirectoryService directoryService(handler.requests, app::directoryServiceUseCases(container));
    app::SessionService session(app::sessionServiceUseCases(container));
    // The stored English has to be in place before the store is made; otherwise its arrival would
    // count as a change of language of its own.
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return localeService.selectLocalization() == u"en"; }));
    app::MainStore store(&mainService, &localeService, &directoryService, &session, {}, navigation);
    // A condition that never holds turns this into a plain pause, in which the start-up requests
    // finish. Only then are the records cleared, so they hold nothing but what the new language
    // asks for.
    tervane::testing::processEventsUntil([] { return false; }, 50);
    directory->contentRequests.clear();
    settings->faqQueries.clear();

    runTask(localeService.changeLocalization(shared::LocaleEnum::ru));
    tervane::testing::processEventsUntil([&] { return directory->contentRequests.size() == 2; });

    // Exactly one FAQ request and one request per text, each in the new language. The fake echoes
    // key and language as its content, so "policy:ru" also proves that the shown text comes from
    // the new answer.
    ASSERT_EQ(settings->faqQueries.size(), 1);
    EXPECT_EQ(settings->faqQueries[0].dump(), R"({"lang":"ru","key":"tervane_faq"})");
    EXPECT_EQ(directory->contentRequests, (QStringList{QStringLiteral("agreement:ru"), QStringLiteral("policy:ru")}));
    EXPECT_EQ(directoryService.policyContent(), QStringLiteral("policy:ru"));
}

TEST_F(MainShellOverFakeRepositoriesTest, OnlyLinksWithAnAllowedSchemeAreHandedOut)
{
    struct Case {
        const char *url;
        bool launched;
    };
    const Case cases[] = {
        {"https://pay.example.com/checkout?id=1", true},
        {"http://example.com", true},
        {"mailto:support@example.com", true},
        {"tg://proxy?server=1.2.3.4", true},
        {"example.com/no-scheme", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        QList<QUrl> opened;
        // The handler always answers true, so a false result can come only from the check of the
        // scheme before it.
        app::MainService service(app::mainServiceUseCases(container), [&](const QUrl &url) {
            opened << url;
            return true;
        });
        EXPECT_EQ(runTask(service.openExternalUrl(QString::fromUtf8(c.url))), c.launched);
        // Counted besides the answer, because a refused link must not reach the handler at all;
        // answering false after opening it would not be enough.
        EXPECT_EQ(opened.size(), c.launched ? 1 : 0);
    }
}

TEST_F(MainShellOverFakeRepositoriesTest, ALauncherFailureIsRecordedAndAnswersFalse)
{
    int recorded = 0;
    // The address passes the scheme check, so the call does reach the throwing launcher. The
    // exception must end up in the third argument's callback and not with the caller, who sees an
    // ordinary false.
    app::MainService service(
        app::mainServiceUseCases(container), [](const QUrl &) -> bool { throw std::runtime_error("no browser"); },
        [&](std::exception_ptr) { ++recorded; });
    EXPECT_FALSE(runTask(service.openExternalUrl(QStringLiteral("https://example.com"))));
    EXPECT_EQ(recorded, 1);
}

// ---- Directory ----

TEST_F(MainShellOverFakeRepositoriesTest, TheDirectoryStartsWithCountriesAndRussianTexts)
{
    directory->countries = QList<domain::CountryModel>{{QStringLiteral("NL"), QStringLiteral("Netherlands"),
                                                        QStringLiteral("Нидерланды"), QString(), QString()}};
    app::DirectoryService service(handler.requests, app::directoryServiceUseCases(container));
    // The tester checks the model's rows and signals against Qt's rules on each change, and with
    // `Fatal` it aborts the run on a breach. It is attached before the event loop runs, so it
    // watches the list being filled.
    QAbstractItemModelTester countriesTester(service.countriesModel(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return !service.agreementContent().isEmpty(); }));
    EXPECT_EQ(directory->countryRequests, 1);
    EXPECT_EQ(service.countriesList().size(), 1);
    // There is no directory store in this test to ask for the user's language, so Russian is what
    // the service asks for on its own.
    EXPECT_EQ(service.policyContent(), QStringLiteral("policy:ru"));
    EXPECT_EQ(service.agreementContent(), QStringLiteral("agreement:ru"));
}

// The start-up loads the Russian texts and the store the user's English ones; the Russian answers
// land last. Each language keeps its text, the one shown is the language last asked for, and a
// language asked for again shows its kept text at once.
TEST_F(MainShellOverFakeRepositoriesTest, DirectoryTextsAreKeptPerLanguage)
{
    // Given a clock, the fake holds back answers in the listed languages. Russian is asked for
    // first but takes two seconds of fake time, while English answers without delay, so the
    // answers arrive in the opposite order to the requests.
    directory->clock = &clock;
    directory->contentDelays.insert(QStringLiteral("ru"), 2s);
    locale->stored = QStringLiteral("en");
    app::LocaleService localeService(app::localeServiceUseCases(container));
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return localeService.selectLocalization() == u"en"; }));
    app::DirectoryService service(handler.requests, app::directoryServiceUseCases(container));
    const auto store = directoryStore(service, localeService);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] {
        return service.policyContent() == u"policy:en" && service.agreementContent() == u"agreement:en";
    }));
    clock.advance(2s);
    // The expected result is that nothing changes, so there is no condition to wait for; the pause
    // gives the late answers the chance to do harm.
    tervane::testing::processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(service.policyContent(), QStringLiteral("policy:en")) << "the late Russian answer is kept aside";
    EXPECT_EQ(service.agreementContent(), QStringLiteral("agreement:en"));
    EXPECT_EQ(store->policyContent(), QStringLiteral("policy:en"));

    // Russian again: its kept text shows before its fresh answer; a late English answer then
    // changes nothing.
    directory->contentDelays.insert(QStringLiteral("en"), 5s);
    // Both calls are started before either is awaited, so they overlap. Russian comes second and
    // is therefore the language last asked for, which decides what is shown whatever order the
    // answers take.
    auto english = service.fetchPolicy(QStringLiteral("en"));
    auto russian = service.fetchPolicy(QStringLiteral("ru"));
    // The clock has not moved since the call, so the fresh Russian answer is still two seconds
    // away and this can only be the kept text.
    EXPECT_EQ(service.policyContent(), QStringLiteral("policy:ru"));
    // Five seconds end both waits, the Russian one of two and the English one of five. English is
    // the later answer and must not replace the Russian text.
    clock.advance(5s);
    runTask(std::move(russian));
    runTask(std::move(english));
    EXPECT_EQ(service.policyContent(), QStringLiteral("policy:ru"));
    EXPECT_EQ(store->policyContent(), QStringLiteral("policy:ru"));
}

TEST_F(MainShellOverFakeRepositoriesTest, FailedDirectoryLoadsKeepWhatWasThere)
{
    // The countries and the texts fail in different ways, so the one snack bar recorded at the end
    // can be traced to the countries by its wording. Had a text reported as well, the list would
    // hold another entry.
    directory->countries = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::noInternet));
    directory->contentFailure = shared::RemoteException(shared::RemoteExceptionKind::timeout);
    app::DirectoryService service(handler.requests, app::directoryServiceUseCases(container));
    tervane::testing::processEventsUntil([&] { return directory->contentRequests.size() == 2; });
    EXPECT_TRUE(service.countriesList().isEmpty());
    EXPECT_TRUE(service.policyContent().isEmpty());
    EXPECT_EQ(handler.errors, QStringList{QStringLiteral("No internet connection")})
        << "the countries report with a snack bar, the texts without";
}

TEST_F(MainShellOverFakeRepositoriesTest, FaqSearchIgnoresCase)
{
    // The first entry matches "pay" in its question, the second only in its answer and the third
    // nowhere, so the search has to look at both fields.
    settings->faq = QList<domain::FAQModel>{
        {1, QStringLiteral("How do I PAY?"), QStringLiteral("With a card.")},
        {2, QStringLiteral("Refunds"), QStringLiteral("Ask support to pay you back.")},
        {3, QStringLiteral("Speed"), QStringLiteral("Fast.")},
    };
    locale->stored = QStringLiteral("en");
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::DirectoryService service(handler.requests, app::directoryServiceUseCases(container));
    const auto store = directoryStore(service, localeService);
    QAbstractItemModelTester faqTester(service.faqModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester foundTester(store->findFaqModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return service.faqList().size() == 3; }));

    struct Case {
        const char *query;
        QList<qint64> ids;
    };
    // Both spellings find entries 1 and 2, and an empty query finds none instead of listing
    // everything. The rows run one after another on the same store, so "nothing" following "card"
    // also proves that old results are cleared.
    const Case cases[] = {{"pay", {1, 2}}, {"PAY", {1, 2}}, {"card", {1}}, {"nothing", {}}, {"", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        store->searchAnswer(QString::fromUtf8(c.query));
        QList<qint64> ids;
        for (const auto &entry : store->findFaqList())
            ids << entry.id;
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(MainShellOverFakeRepositoriesTest, FeedbackWaitsASecondSendsOnceAndResetsOnSuccess)
{
    locale->stored = QStringLiteral("ru");
    navigation.setRootViewAttached(true);
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::DirectoryService service(handler.requests, app::directoryServiceUseCases(container));
    const auto store = directoryStore(service, localeService);
    // The ticket's name and the snack bar are checked against Russian words below, so the language
    // has to be settled before anything is sent.
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return localeService.selectLocalization() == u"ru"; }));

    // Refund is chosen because it differs from `support`, the department expected after the reset;
    // otherwise the last checks could not tell a reset form from an untouched one.
    store->changeFeedbackDepartment(shared::SupportDepartmentType::refund);
    store->setFeedbackText(QStringLiteral("Money back, please"));
    store->sendFeedback();
    // The second call arrives while the first is still in its one-second wait. It must neither
    // queue another ticket nor restart the form.
    store->sendFeedback();
    EXPECT_TRUE(store->isLoadingCreateTicket());
    EXPECT_TRUE(tickets->created.isEmpty()) << "nothing is sent before a second has passed";

    // Ends the wait on the fake clock. The ticket is then created by coroutines that still need
    // the event loop, so the test waits for the loading flag to clear before it counts.
    clock.advance(1s);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return !store->isLoadingCreateTicket(); }));
    ASSERT_EQ(tickets->created.size(), 1) << "the second tap sent nothing";
    EXPECT_EQ(tickets->created[0].name, QStringLiteral("Возврат"));
    EXPECT_EQ(tickets->created[0].department, shared::SupportDepartmentType::refund);
    EXPECT_EQ(store->feedbackText(), QString());
    EXPECT_EQ(store->selectedFeedbackDepartment(), shared::SupportDepartmentType::support);
    EXPECT_EQ(navigation.snackBars()->text(), QStringLiteral("Письмо отправлено!"));
    EXPECT_EQ(navigation.snackBars()->type(), app::SnackBarType::success);
}

TEST_F(MainShellOverFakeRepositoriesTest, AFailedFeedbackKeepsTheForm)
{
    // The fake still records the ticket and then answers with a timeout, so the failure comes
    // after the request was made.
    tickets->fail = true;
    app::LocaleService localeService(app::localeServiceUseCases(container));
    app::DirectoryService service(handler.requests, app::directoryServiceUseCases(container));
    const auto store = directoryStore(service, localeService);
    // Department and text are both set to values a reset form would not have, so finding them
    // again proves the form was kept for another try.
    store->changeFeedbackDepartment(shared::SupportDepartmentType::administration);
    store->setFeedbackText(QStringLiteral("Hello"));
    store->sendFeedback();
    clock.advance(1s);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return !store->isLoadingCreateTicket(); }));
    EXPECT_EQ(store->feedbackText(), QStringLiteral("Hello"));
    EXPECT_EQ(store->selectedFeedbackDepartment(), shared::SupportDepartmentType::administration);
    EXPECT_FALSE(navigation.snackBars()->visible());
}

// ---- Locale ----

TEST_F(MainShellOverFakeRepositoriesTest, TheFirstStartTakesThePlatformLanguage)
{
    struct Case {
        const char *platform;
        const char *stored;
        const char *expected;
    };
    // "ru" is taken as it is, and "EN" is accepted in lower case. "de" and "iw" both end as "en",
    // and that is also what gets stored, so the next start finds a stored language.
    const Case cases[] = {{"de", "en", "en"}, {"ru", "ru", "ru"}, {"iw", "en", "en"}, {"EN", "en", "en"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.platform);
        // All rows share one repository. Without emptying it, the "en" stored by the first row
        // would win over the platform's "ru" in the second.
        locale->stored.clear();
        locale->updates.clear();
        app::LocaleService service(app::localeServiceUseCases(container), [&] { return QString::fromUtf8(c.platform); });
        runTask(service.fetchLocalization());
        EXPECT_EQ(locale->stored, QString::fromUtf8(c.stored));
        EXPECT_EQ(service.selectLocalization(), QString::fromUtf8(c.expected));
        EXPECT_FALSE(service.isLoadingLocale());
    }
}

TEST_F(MainShellOverFakeRepositoriesTest, AStoredLanguageWinsAndTheStoreMirrorsIt)
{
    locale->stored = QStringLiteral("ru");
    // Differs from the fake's default of two false values, so `isDarkMode` turning true proves
    // that the store took its value from the repository.
    locale->darkMode = {true, false};
    // The platform says English while Russian is stored, so the two sources disagree and the
    // result shows which one wins.
    app::LocaleService service(app::localeServiceUseCases(container), [] { return QStringLiteral("en"); });
    const auto store = localeStore(service);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return store->isDarkMode(); }));
    runTask(service.fetchLocalization());
    EXPECT_EQ(store->selectLocalization(), QStringLiteral("ru"));
    EXPECT_EQ(store->selectedLanguage(), shared::LocaleEnum::ru);
    EXPECT_TRUE(locale->updates.isEmpty()) << "a stored language is not stored again";

    // Connected after the stored language has been mirrored, so it counts only the change made
    // below.
    QSignalSpy changed(store.get(), &app::LocaleStore::selectLocalizationChanged);
    // The choice goes from the store through the service to the repository, so the wait is on the
    // last stop. The single signal at the end shows that setting the value and mirroring it back
    // count as one change.
    store->changeLanguage(QStringLiteral("en"));
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return locale->stored == u"en"; }));
    EXPECT_EQ(store->selectLocalization(), QStringLiteral("en"));
    EXPECT_EQ(changed.count(), 1);
}
