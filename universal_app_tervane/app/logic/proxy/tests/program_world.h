#pragma once

#include "app/logic/proxy/proxy_store.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "app/shell/shell_scope.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "di/app_initializer.h"
#include "di/program_parts.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "shared/constants/env_constants.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "testing/support/scripted_secret_service.h"
#include "testing/support/test_environment.h"

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tervane::testing {

// The program's own container over the fake web API and the test daemon, in a home of its own,
// with the program's request handler reporting into `errors`: the program's start registers its
// parts over these seams (`openWorld`), `startProgram` runs its initializer, and the stores come
// from the program's own factories and shells. `closeWorld` puts back every process-wide setting
// the world changed. The tests use it through ProgramWorldTest; the benchmarks hold one directly,
// on the real clock and with the web API in a process of its own (`Options`).
class ProgramWorld {
public:
    struct Options {
        // The clock the program runs on; the world's fake clock (`clock`) when not given.
        std::shared_ptr<shared::Clock> programClock;
        // A web API served elsewhere; the world's own fake web API (`api`) when empty.
        QString apiBaseUrl;
    };

    ProgramWorld()
        : ProgramWorld(Options{})
    {
    }
    explicit ProgramWorld(Options options)
        : programClock(options.programClock ? std::move(options.programClock) : clock)
        , navigation(*programClock)
        , _apiBaseUrl(std::move(options.apiBaseUrl))
    {
    }
    virtual ~ProgramWorld() = default;
    ProgramWorld(const ProgramWorld &) = delete;
    ProgramWorld &operator=(const ProgramWorld &) = delete;

    // `serverSetUp` adds routes and accounts before the fake web API starts. False when the home
    // or the fake web API did not come up.
    [[nodiscard]] bool openWorld(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        if (!home.isValid())
            return false;
        savedHome = qgetenv("HOME");
        tervane::testing::setTestEnvironment("HOME", home.path().toUtf8());
        // The places the platform derives from the home, set where a desktop session names its own.
        for (const auto &[name, place] : xdgPlaces()) {
            savedXdg.emplace_back(name, qgetenv(name));
            tervane::testing::setTestEnvironment(name, home.filePath(QLatin1String(place)).toUtf8());
        }
        shared::Log::logger().setConsoleOutput(false);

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
        tervane::testing::setTestEnvironment("TERVANE_API_BASE_URLS", baseUrl.toUtf8());
        tervane::testing::setTestEnvironment("TERVANE_IP_INFO_URL", (baseUrl + QStringLiteral("/ip-info")).toUtf8());
        registerProgramParts();
        daemon.install(daemon.placeProgram());
        return true;
    }

    // The next start of the program in the same home: a new container over the same files.
    void restartProgram()
    {
        locator.reset();
        platform.reset();
        registerProgramParts();
    }

    // What the program's start registers before the initializer fills the container, over the
    // world's seams.
    void registerProgramParts()
    {
        reporting.showErrorSnackBar = [this](const QString &text, int) { errors << text; };
        // Every step goes through `reporting`, so a test can hand the services' handler other ones.
        // An answer that arrives after the world closed (a request still in flight) reports nowhere.
        const std::weak_ptr<ProgramWorld *> world = _self;
        const auto reportingOf = [world]() -> const app::NetworkRequestHandler::Dependencies * {
            const auto alive = world.lock();
            return alive ? &(*alive)->reporting : nullptr;
        };
        app::NetworkRequestHandler::Dependencies handlerParts;
        handlerParts.clock = programClock.get();
        handlerParts.localizations = [reportingOf] {
            const auto *parts = reportingOf();
            return parts && parts->localizations ? parts->localizations() : shared::AppLocalizations();
        };
        handlerParts.showErrorSnackBar = [reportingOf](const QString &text, int seconds) {
            if (const auto *parts = reportingOf(); parts && parts->showErrorSnackBar)
                parts->showErrorSnackBar(text, seconds);
        };
        handlerParts.endSession = [reportingOf] {
            if (const auto *parts = reportingOf(); parts && parts->endSession)
                parts->endSession();
        };
        handlerParts.hasSession = [reportingOf] {
            const auto *parts = reportingOf();
            return parts && (!parts->hasSession || parts->hasSession());
        };
        handlerParts.endedSessions = [reportingOf]() -> quint64 {
            const auto *parts = reportingOf();
            return parts && parts->endedSessions ? parts->endedSessions() : 0;
        };
        handlerParts.recordError = [reportingOf](const shared::RemoteException &error, const QString &reason) {
            if (const auto *parts = reportingOf(); parts && parts->recordError)
                parts->recordError(error, reason);
        };
        tessel::singbox::DesktopEnvironment environment = environmentFor(daemon, clock);
        environment.clock = programClock;
        platform = std::make_shared<tessel::singbox::SingboxDesktop>(environment);
        // The preferences in the world's home; their key in the scripted keyring when one is set.
        auto preferences =
            secrets
                ? std::make_shared<data::PlatformPreferences>(data::PlatformPreferences::Opener([keyring = secrets] {
                      return data::AppPreferences::openWithSecretService(data::AppPreferences::defaultDirectory(),
                                                                         keyring);
                  }))
                : std::make_shared<data::PlatformPreferences>();
        app::registerProgramParts(locator, app::ProgramParts{.navigation = &navigation,
                                                             .clock = programClock.get(),
                                                             .platform = app::AppPlatformConfig(),
                                                             .corePlatform = platform,
                                                             .preferences = std::move(preferences),
                                                             .reporting = handlerParts,
                                                             .notificationPermission = [this] {
                                                                 return notificationPermission;
                                                             }});
    }

    // The rest of the program's start: the router over the program's routes, handed to the
    // navigation service, then the initializer filling the container.
    void startProgram()
    {
        app::RouteContext context;
        router = std::make_unique<app::Router>(app::appRoutes(context), app::Router::Options());
        navigation.setRouter(router.get());
        runTask(app::AppInitializer(locator, navigation, *programClock).init());
    }

    // What the program's shells and store factories build from.
    [[nodiscard]] app::ShellWiring shellWiring()
    {
        app::ShellWiring wiring;
        wiring.locator = &locator;
        wiring.navigation = &navigation;
        wiring.router = router.get();
        wiring.clock = programClock.get();
        return wiring;
    }

    // The program's root shell, as the root view holds it.
    void openRootShell()
    {
        if (!shellProviders)
            shellProviders = app::makeShellProviders(shellWiring());
        rootShell = std::make_unique<app::ShellScope>(app::shells::root, shellProviders);
    }
    // The main shell as the window builds it after sign-in, inside the root shell when it is open.
    void openMainShell()
    {
        if (!shellProviders)
            shellProviders = app::makeShellProviders(shellWiring());
        mainShell = std::make_unique<app::ShellScope>(app::shells::main, shellProviders, rootShell.get());
    }
    // As the window drops the main shell: its stores go, the VPN keeps running.
    virtual void dropMainShell()
    {
        mainShell.reset();
        processPostedEvents();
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

    void closeWorld()
    {
        mainShell.reset();
        rootShell.reset();
        shellProviders.reset();
        if (store)
            app::disposeProxyStore(shellWiring(), *store);
        store.reset();
        // Waits still pending on the fake clock run out and end, rather than outlive the test's
        // globals as leaked frames: the local proxy's exit-address refresh, and an outbound switch,
        // which pauses again once the daemon has answered; hence rounds until nothing waits.
        for (int round = 0; round < 10 && (round == 0 || clock->pendingCount() > 0); ++round) {
            clock->advance(std::chrono::seconds(30));
            // A program still waiting for the outside (a prompt nobody answers) waits on in every
            // round; the drive has said so once.
            if (!waitForAnswers(*clock))
                break;
        }
        api.stop();
        _self.reset();
        locator.reset();
        platform.reset();
        tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS");
        tervane::testing::clearTestEnvironment("TERVANE_IP_INFO_URL");
        shared::Log::logger().setConsoleOutput(true);
        tervane::testing::setTestEnvironment("HOME", savedHome);
        for (const auto &[name, value] : savedXdg)
            tervane::testing::setTestEnvironment(name, value);
        savedXdg.clear();
    }

    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        return tervane::testing::finish(*clock, std::move(task));
    }

    QTemporaryDir home;
    QByteArray savedHome;
    std::vector<std::pair<const char *, QByteArray>> savedXdg;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The clock the program runs on: `clock` unless the world was given another.
    std::shared_ptr<shared::Clock> programClock;
    // Its delays run on the world's fake clock.
    FakeWebApi api{std::make_shared<FakeApiState>(), clock};
    FakeDaemon daemon;
    app::NavigationService navigation;
    shared::ServiceLocator locator;
    // The desktop keyring the preferences keep their key in, when set before the program's parts
    // are registered (`openWorld`, `restartProgram`); otherwise the platform's own.
    std::shared_ptr<ScriptedSecretService> secrets;
    // The core client's platform instance over the test daemon, as the program's start makes it.
    std::shared_ptr<tessel::singbox::SingboxDesktop> platform;
    std::unique_ptr<app::ProxyStore> store;
    // Made by `startProgram`.
    std::unique_ptr<app::Router> router;
    std::shared_ptr<app::ShellProviderRegistry> shellProviders;
    std::unique_ptr<app::ShellScope> rootShell;
    std::unique_ptr<app::ShellScope> mainShell;
    QStringList errors;
    // What the services' request handler does with a failure: by default its snack bars land in
    // `errors` and nothing else happens.
    app::NetworkRequestHandler::Dependencies reporting;
    // What the system answers when asked whether the program may notify: nothing by default, as
    // the desktop.
    std::optional<bool> notificationPermission;

private:
    [[nodiscard]] static std::vector<std::pair<const char *, const char *>> xdgPlaces()
    {
        return {{"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"}, {"XDG_CACHE_HOME", ".cache"}};
    }

    QString _apiBaseUrl;
    // What the request handler's steps reach the world through, until it closes.
    std::shared_ptr<ProgramWorld *> _self = std::make_shared<ProgramWorld *>(this);
};

} // namespace tervane::testing
