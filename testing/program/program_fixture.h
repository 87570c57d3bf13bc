#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/overlay_model.h"
#include "app/navigation/panel_navigator.h"
#include "app/network/network_request_handler.h"
#include "app/shell/root_view.h"
#include "app/shell/shell_scope.h"
#include "app/shell/shell_stores.h"
#include "data/di/platform_preferences.h"
#include "data/network/http_client_builder.h"
#include "data/preferences/app_preferences.h"
#include "di/program.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "jivosdk_plugin/tests/scripted_method_channel.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "testing/support/scripted_secret_service.h"
#include "testing/support/test_environment.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tervane::testing {

// The program whole (`app::Program`) over the test's seams: a home of its own, the fake web API,
// the test daemon and the fake clock. The program runs its own road: `openWorld` makes it (its
// parts registered over the seams), `startProgram` starts it, `openShells` opens its root view
// and shells (a window loaded into an engine, or headless), `signIn` and `enterAsGuest` open the
// session through the main shell as the window does after sign-in, and `closeWorld` is the one
// teardown. The test fixture over it is ProgramTest (program_test.h); the benchmarks hold one
// directly, on the real clock and with the web API in a process of its own.
class ProgramFixture {
public:
    enum class Face { headless, window };

    struct Options {
        // A window loaded into an engine, or the shells without one.
        Face face = Face::headless;
        // The clock the program runs on; the fixture's fake clock (`clock`) when not given.
        std::shared_ptr<shared::Clock> programClock;
        // A web API served elsewhere; the fixture's own fake web API (`api`) when empty.
        QString apiBaseUrl;
    };

    ProgramFixture()
        : ProgramFixture(Options{})
    {
    }
    explicit ProgramFixture(Options options)
        : programClock(options.programClock ? std::move(options.programClock) : clock)
        , _face(options.face)
        , _apiBaseUrl(std::move(options.apiBaseUrl))
    {
    }
    virtual ~ProgramFixture() = default;
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    // The home, the fake web API (`serverSetUp` adds routes and accounts before it starts), the
    // test daemon, then the program over them. False when the home or the fake web API did not
    // come up.
    [[nodiscard]] bool openWorld(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        if (!home.isValid())
            return false;
        savedHome = qgetenv("HOME");
        setTestEnvironment("HOME", home.path().toUtf8());
        // The places the platform derives from the home, set where a desktop session names its own.
        for (const auto &[name, place] : xdgPlaces()) {
            savedXdg.emplace_back(name, qgetenv(name));
            setTestEnvironment(name, home.filePath(QLatin1String(place)).toUtf8());
        }
        shared::Log::logger().setConsoleOutput(false);
        if (_face == Face::window)
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

        QString baseUrl = _apiBaseUrl;
        if (baseUrl.isEmpty()) {
            registerDefaultRoutes(api);
            // The public-address lookup answers here too: a lookup that failed (no network in a
            // test run) would be retried after a pause on the real clock that outlives the test.
            api.route(QStringLiteral("GET"), QStringLiteral("ip-info"), [](const FakeRequest &) {
                return FakeResponse::json({{"ip", "203.0.113.7"}, {"country_code", "DE"}});
            });
            if (serverSetUp)
                serverSetUp(api);
            if (!api.start(0, false))
                return false;
            baseUrl = api.baseUrl();
        }
        setTestEnvironment("TERVANE_API_BASE_URLS", baseUrl.toUtf8());
        setTestEnvironment("TERVANE_IP_INFO_URL", (baseUrl + QStringLiteral("/ip-info")).toUtf8());
        makeProgram();
        daemon.install(daemon.placeProgram());
        return true;
    }

    // The program over the fixture's seams, its parts registered; not started yet.
    void makeProgram()
    {
        tessel::singbox::DesktopEnvironment environment = environmentFor(daemon, clock);
        environment.clock = programClock;
        platform = std::make_shared<tessel::singbox::SingboxDesktop>(environment);
        // The preferences in the fixture's home; their key in the scripted keyring when one is set.
        auto preferences =
            secrets
                ? std::make_shared<data::PlatformPreferences>(data::PlatformPreferences::Opener([keyring = secrets] {
                      return data::AppPreferences::openWithSecretService(data::AppPreferences::defaultDirectory(),
                                                                         keyring);
                  }))
                : std::make_shared<data::PlatformPreferences>();
        app::ProgramSeams seams;
        seams.clock = programClock;
        seams.platform = platformConfig;
        seams.corePlatform = platform;
        seams.preferences = std::move(preferences);
        seams.reporting = [this](app::NetworkRequestHandler::Dependencies own) { return reportingFrom(std::move(own)); };
        seams.notificationPermission = [this] { return notificationPermission; };
        seams.face = _face == Face::window ? app::ProgramSeams::Face::window : app::ProgramSeams::Face::headless;
        seams.screens = screens;
        seams.containerFilled = containerFilled;
        program = std::make_unique<app::Program>(std::move(seams));
        if (_face == Face::window) {
            // The chat kit's native side is outside the program; here it answers every call, as on
            // a phone (the desktop has none).
            locator().unregister<jivosdk::JivoPlugin>();
            locator().registerSingleton(jivosdk::JivoPlugin::overPlatformChannel(chat));
            QObject::connect(engine(), &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
                for (const auto &error : list)
                    warnings << error.toString();
            });
            engine()->setOutputWarningsToStandardError(false);
        }
    }

    // The next start of the program in the same home: the program closes and a new one is made over
    // the same files.
    void restartProgram()
    {
        closeProgram(Ending::program);
        makeProgram();
    }

    // The program's start: the preferences, the container, the services, the stored language and
    // the router.
    void startProgram() { runTask(program->start()); }

    // The root view and its shells on `location`, as the program opens them: with a window, the
    // root window loaded (null, with the failure added, when it does not load).
    QQuickWindow *openShellsOn(const QString &location = QStringLiteral("/"))
    {
        program->openShells(location);
        if (_face == Face::headless)
            return nullptr;
        window = qobject_cast<QQuickWindow *>(engine()->rootObjects().value(0));
        if (!window)
            ADD_FAILURE() << "The root window did not load:\n" << warnings.join(u'\n').toStdString();
        return window;
    }

    // The one sign-in: the account signs in and the program's session starts as after the sign-in
    // form, the main shell opening and its session start loading the account's proxies, orders and
    // settings. `beforeSession` runs between the two (a choice the user made before). With a
    // window, the window opens the main shell once it shows the main screens.
    [[nodiscard]] bool signIn(const QString &email = QString::fromLatin1(FakeApiState::sampleEmail),
                              const QString &password = QString::fromLatin1(FakeApiState::samplePassword),
                              const std::function<void()> &beforeSession = {})
    {
        if (!finish(locator().get<app::AuthService>()->requestLogin(email, password, {})))
            return false;
        finish(locator().get<app::SessionService>()->setAuthenticated());
        if (beforeSession)
            beforeSession();
        return _face == Face::window || openMainShell();
    }
    // The guest's session, its own proxies only.
    [[nodiscard]] bool enterAsGuest()
    {
        finish(locator().get<app::SessionService>()->enterGuestMode());
        return _face == Face::window || openMainShell();
    }

    // The main shell as the window builds it once a session is open, inside the root view's shell
    // when the shells are open: its session start loads the session's data, and each load clears its
    // flag when it ends. False when they do not end.
    [[nodiscard]] bool openMainShell()
    {
        makeMainShell();
        const auto proxies = locator().get<app::ProxyService>();
        const auto orders = locator().get<app::OrdersService>();
        const auto settings = locator().get<app::SettingsService>();
        // A guest's session loads no orders.
        const bool loadsOrders = !locator().get<app::SessionService>()->isGuest();
        return settleUntil([&] {
            return !proxies->isInitProxy() && !(loadsOrders && orders->isInitOrder()) && !settings->isInitUser();
        });
    }
    // The main shell made, its session start begun and nothing run yet.
    void makeMainShell()
    {
        mainShell = std::make_unique<app::ShellScope>(app::shells::main, shellProviders(),
                                                      program->rootView() ? program->rootView()->scope() : nullptr);
    }
    // As the window drops the main shell: its stores go, the VPN keeps running.
    virtual void dropMainShell()
    {
        mainShell.reset();
        processPostedEvents();
    }

    // The innermost shell open.
    [[nodiscard]] app::ShellScope &shellScope()
    {
        return *(mainShell ? mainShell.get() : program->rootView()->scope());
    }
    // Its shared stores; a store only its own area reads is shellScope().lookup<T>().
    [[nodiscard]] app::ShellStores &stores() { return *shellScope().stores(); }

    // The program's shells' providers; without its root view, ones of the fixture's own over the
    // program's wiring.
    [[nodiscard]] std::shared_ptr<app::ShellProviderRegistry> shellProviders()
    {
        if (program->shellProviders())
            return program->shellProviders();
        if (!_ownProviders)
            _ownProviders = app::makeShellProviders(shellWiring());
        return _ownProviders;
    }

    // The program's form factor, before it is made.
    [[nodiscard]] static app::AppPlatformConfig formFactor(bool isDesktop)
    {
        app::ProgramOptions options;
        options.phoneFormFactor = !isDesktop;
        return app::AppPlatformConfig(options);
    }

    // What the program's shells and store factories build from.
    [[nodiscard]] app::ShellWiring shellWiring()
    {
        app::ShellWiring wiring;
        wiring.locator = &locator();
        wiring.navigation = &navigation();
        wiring.panel = &panel();
        wiring.router = router();
        wiring.clock = programClock.get();
        wiring.isPhone = !platformConfig.isDesktop();
        return wiring;
    }

    // The connect tab's store as the program's factory makes it, on its own (`store`).
    void makeStore() { store.reset(app::makeProxyStore(shellWiring())); }
    // As the main shell drops it: the VPN keeps running.
    void dropStore()
    {
        if (!store)
            return;
        app::disposeProxyStore(shellWiring(), *store);
        store.reset();
        waitForAnswers(*clock);
    }

    // The one teardown: the test's own store and the main shell go, then the program (its window,
    // root view and stores; the fake web API stops, the requests in flight fail as cancelled and the
    // waits they leave run out on the fake clock before its container ends), then every
    // process-wide setting is put back.
    void closeWorld()
    {
        closeProgram(Ending::world);
        _self.reset();
        clearTestEnvironment("TERVANE_API_BASE_URLS");
        clearTestEnvironment("TERVANE_IP_INFO_URL");
        shared::Log::logger().setConsoleOutput(true);
        setTestEnvironment("HOME", savedHome);
        for (const auto &[name, value] : savedXdg)
            setTestEnvironment(name, value);
        savedXdg.clear();
    }

    // Runs the program (its requests to the fake web API, the fake clock's waits) until the
    // predicate holds; false if it never does.
    bool settleUntil(const std::function<bool()> &done) { return drive(*clock, done); }
    // Runs the event loop, without moving the fake clock, until the condition holds: for the
    // server's answers to a tap.
    [[nodiscard]] bool answered(const std::function<bool()> &condition)
    {
        return drive(*clock, condition, Clocked::no);
    }

    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        return tervane::testing::finish(*clock, std::move(task));
    }

    // The newest sheet or dialog: its initial properties, or nothing when none is open.
    [[nodiscard]] QVariantMap topOverlayProperties()
    {
        app::OverlayModel &overlays = *navigation().overlays();
        if (overlays.count() == 0)
            return {};
        return overlays.data(overlays.index(overlays.count() - 1), app::OverlayModel::PropertiesRole).toMap();
    }

    // Builds the newest sheet or dialog the screens asked the navigation for, as the overlay layer
    // does; the caller owns it. Null, with the test failed, when none is open or it does not build.
    template<typename Overlay = QObject>
    [[nodiscard]] std::unique_ptr<Overlay> createTopOverlay()
    {
        app::OverlayModel &overlays = *navigation().overlays();
        EXPECT_GT(overlays.count(), 0) << "no sheet or dialog is open";
        if (overlays.count() == 0)
            return nullptr;
        auto *component = overlays.data(overlays.index(overlays.count() - 1), app::OverlayModel::ComponentRole)
                              .value<QQmlComponent *>();
        EXPECT_NE(component, nullptr);
        if (!component)
            return nullptr;
        std::unique_ptr<QObject> created(
            component->createWithInitialProperties(topOverlayProperties(), component->creationContext()));
        EXPECT_NE(created, nullptr) << component->errorString().toStdString();
        if (!qobject_cast<Overlay *>(created.get())) {
            ADD_FAILURE() << "the overlay is not a " << Overlay::staticMetaObject.className();
            return nullptr;
        }
        return std::unique_ptr<Overlay>(qobject_cast<Overlay *>(created.release()));
    }

    [[nodiscard]] shared::ServiceLocator &locator() { return program->locator(); }
    [[nodiscard]] app::NavigationService &navigation() { return program->navigation(); }
    [[nodiscard]] app::PanelNavigator &panel() { return program->panel(); }
    [[nodiscard]] app::Router *router() const { return program->router(); }
    [[nodiscard]] app::RootView *rootView() const { return program->rootView(); }
    [[nodiscard]] QQmlApplicationEngine *engine() { return program->engine(); }
    [[nodiscard]] QString location() const { return router()->location(); }

    QTemporaryDir home;
    QByteArray savedHome;
    std::vector<std::pair<const char *, QByteArray>> savedXdg;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The clock the program runs on: `clock` unless the fixture was given another.
    std::shared_ptr<shared::Clock> programClock;
    // Its delays run on the fixture's fake clock.
    FakeWebApi api{std::make_shared<FakeApiState>(), clock};
    FakeDaemon daemon;
    // The layout the program is made for: its phone run passes the test entry's
    // --test-form-factor=phone, as the program's own test start would. Set before the program is
    // made.
    app::AppPlatformConfig platformConfig{app::ProgramOptions::fromArguments(QCoreApplication::arguments())};
    // The screens on the routes in place of the program's own, when set before the program is made.
    std::optional<app::ScreenTable> screens;
    // Runs once the program's container is filled, before its services start (set before the
    // program is made): a test takes a registration away to see what a wiring slip does.
    std::function<void(shared::ServiceLocator &)> containerFilled;
    // The desktop keyring the preferences keep their key in, when set before the program is made
    // (`openWorld`, `restartProgram`); otherwise the platform's own.
    std::shared_ptr<ScriptedSecretService> secrets;
    // The core client's platform instance over the test daemon.
    std::shared_ptr<tessel::singbox::SingboxDesktop> platform;
    std::unique_ptr<app::Program> program;
    std::unique_ptr<app::ShellScope> mainShell;
    std::unique_ptr<app::ProxyStore> store;
    QStringList errors;
    // What the services' request handler does with a failure. Headless, its snack bars land in
    // `errors` and nothing else happens; with a window, the program's own reporting (snack bars on
    // the navigation, the end of a session after a refused re-login), its snack bars also kept in
    // `errors`. A test may change it at any time.
    app::NetworkRequestHandler::Dependencies reporting;
    // What the system answers when asked whether the program may notify: nothing by default, as
    // the desktop.
    std::optional<bool> notificationPermission;
    // The chat kit's native side, with a window.
    std::shared_ptr<jivosdk::testing::ScriptedMethodChannel> chat =
        std::make_shared<jivosdk::testing::ScriptedMethodChannel>();
    // Made by openShells with a window.
    QQuickWindow *window = nullptr;
    // Every QML warning of the window's engine.
    QStringList warnings;

private:
    [[nodiscard]] static std::vector<std::pair<const char *, const char *>> xdgPlaces()
    {
        return {{"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"}, {"XDG_CACHE_HOME", ".cache"}};
    }

    // Whether the fake web API ends with the program or serves its next start.
    enum class Ending { program, world };

    // The program's end, in its one order, with what this fixture added first.
    void closeProgram(Ending ending)
    {
        if (!program)
            return;
        if (store)
            app::disposeProxyStore(shellWiring(), *store);
        store.reset();
        mainShell.reset();
        _ownProviders.reset();
        window = nullptr;
        program->close([this, ending] {
            // Requests in flight fail as cancelled; what their coroutines do next (a retry pause,
            // the core's waits for the daemon, the local proxy's exit-address refresh, an outbound
            // switch pausing again once the daemon answered) runs out on the fake clock, in rounds
            // until nothing waits, so that no coroutine outlives the container.
            if (ending == Ending::world)
                api.stop();
            if (const auto clients = locator().tryGet<data::HttpClientBuilder>())
                clients->closeClients();
            processPostedEvents();
            for (int round = 0; round < 10 && (round == 0 || clock->pendingCount() > 0); ++round) {
                clock->advance(std::chrono::seconds(30));
                // A program still waiting for the outside (a prompt nobody answers) waits on in
                // every round; the drive has said so once.
                if (!waitForAnswers(*clock))
                    break;
            }
        });
        program.reset();
        platform.reset();
    }

    // The reporting the program's request handler is given: every step goes through `reporting`,
    // so a test can change it later; an answer that arrives after the fixture closed reports
    // nowhere.
    app::NetworkRequestHandler::Dependencies reportingFrom(app::NetworkRequestHandler::Dependencies own)
    {
        if (_face == Face::window) {
            reporting = std::move(own);
            // Asked before the program has registered the localisation, it answers the defaults.
            reporting.localizations = [this] {
                const auto service = program ? locator().tryGet<shared::LocalizationService>() : nullptr;
                return service ? service->localizations() : shared::AppLocalizations();
            };
            reporting.showErrorSnackBar = [this, show = reporting.showErrorSnackBar](const QString &text, int seconds) {
                errors << text;
                show(text, seconds);
            };
        } else {
            reporting = {};
            reporting.showErrorSnackBar = [this](const QString &text, int) { errors << text; };
        }
        const std::weak_ptr<ProgramFixture *> fixture = _self;
        const auto reportingOf = [fixture]() -> const app::NetworkRequestHandler::Dependencies * {
            const auto alive = fixture.lock();
            return alive ? &(*alive)->reporting : nullptr;
        };
        app::NetworkRequestHandler::Dependencies parts;
        parts.clock = programClock.get();
        parts.localizations = [reportingOf] {
            const auto *steps = reportingOf();
            return steps && steps->localizations ? steps->localizations() : shared::AppLocalizations();
        };
        parts.showErrorSnackBar = [reportingOf](const QString &text, int seconds) {
            if (const auto *steps = reportingOf(); steps && steps->showErrorSnackBar)
                steps->showErrorSnackBar(text, seconds);
        };
        parts.endSession = [reportingOf] {
            if (const auto *steps = reportingOf(); steps && steps->endSession)
                steps->endSession();
        };
        parts.hasSession = [reportingOf] {
            const auto *steps = reportingOf();
            return steps && (!steps->hasSession || steps->hasSession());
        };
        parts.endedSessions = [reportingOf]() -> quint64 {
            const auto *steps = reportingOf();
            return steps && steps->endedSessions ? steps->endedSessions() : 0;
        };
        parts.recordError = [reportingOf](const shared::RemoteException &error, const QString &reason) {
            if (const auto *steps = reportingOf(); steps && steps->recordError)
                steps->recordError(error, reason);
        };
        return parts;
    }

    Face _face;
    QString _apiBaseUrl;
    std::shared_ptr<app::ShellProviderRegistry> _ownProviders;
    // What the request handler's steps reach the fixture through, until it closes.
    std::shared_ptr<ProgramFixture *> _self = std::make_shared<ProgramFixture *>(this);
};

} // namespace tervane::testing
