#pragma once

#include "app/bootstrap.h"
#include "app/logic/splash/notification_service.h"
#include "app/network/network_request_handler.h"
#include "resources/app_platform_config.h"
#include "router/screen_table.h"
#include "shared/di/service_locator.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlEngine;

namespace tessel::singbox {
class SingboxPlatformInterface;
}

namespace tervane::data {
class PlatformPreferences;
}

namespace tervane::shared {
class Clock;
class LocalizationService;
} // namespace tervane::shared

namespace tervane::app {

class ApplicationShell;
class NavigationService;
class PanelNavigator;
class RootView;
class Router;
class ShellProviderRegistry;

// What the program is made from. `main` passes the platform's own; a test passes its seams (a
// fake clock, a core client over the test daemon, preferences in a home of its own, its own
// reporting of failed requests) and may leave the window out.
struct ProgramSeams {
    enum class Face { window, headless };

    std::shared_ptr<shared::Clock> clock;
    AppPlatformConfig platform;
    // The core client's platform instance; the VPN engine initialises it on first use.
    std::shared_ptr<tessel::singbox::SingboxPlatformInterface> corePlatform;
    std::shared_ptr<data::PlatformPreferences> preferences;
    // How the services' request handler reports failures, given the program's own reporting; the
    // program's own when not given.
    std::function<NetworkRequestHandler::Dependencies(NetworkRequestHandler::Dependencies own)> reporting;
    // Whether the system lets the program notify; the platform's own answer when not given.
    NotificationService::PermissionQuery notificationPermission;
    // Lifecycle changes reach the main shell from here; none in tests.
    QGuiApplication *application = nullptr;
    // With a window the engine loads the root window; headless, the shells open without an engine.
    Face face = Face::window;
    // The screens on the routes; the program's own when not given.
    std::optional<ScreenTable> screens;
    // Runs once the container is filled, before the services start: a test takes a registration
    // away there to see what a wiring slip does.
    std::function<void(shared::ServiceLocator &)> containerFilled;
};

// The program, from its seams to a screen. It owns its container, the navigation service and the
// side panel's navigator, the router, the root view and, with a window, the engine. Its road, in
// order:
//   1. construction registers its parts (hooks, preferences, the chat bridge, the core client);
//   2. start(): the preferences open, the container is filled, the services start, the stored
//      language is read, the router is made and handed to the navigation service;
//   3. openShells(): the shells' providers and the root view (with a window: Main.qml loaded into
//      the engine), then the initial location;
//   4. close(): the one teardown, also run by the destructor.
class Program {
public:
    // Settings of the toolkit read from the environment, how long its thread pool keeps an idle
    // thread, and the application's names (the configuration folder follows them), made before
    // the application object exists.
    static void prepareEnvironment();

    explicit Program(ProgramSeams seams);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // A failing step ends the start: the preferences or the local database could not be opened,
    // billing could not register, or a registration is missing (the failure names its type).
    [[nodiscard]] QCoro::Task<> start();
    // Throws when there is no screen or the window does not load.
    void openShells(const QString &initialLocation = QStringLiteral("/"));
    // The window goes first, then the root view and its stores, the router, the engine, and last the
    // container with every service. `settle` runs once the views are gone and before the container
    // ends: a test runs out there the waits the stores left on its clock.
    void close(const std::function<void()> &settle = {});

    // The whole road as `main` runs it, inside the error scope; returns at once. `shown` runs once
    // the root view is shown, `failed` when a step failed before that (the error is logged already).
    void run(std::function<void()> shown, std::function<void(std::exception_ptr)> failed);

    // Makes an engine ready for the program's views: fonts, pictures, the controls' language
    // following the localisation, and the form factor (the one place that sets it).
    static void prepareEngine(QQmlEngine &engine, bool isDesktop, shared::LocalizationService *localization);

    [[nodiscard]] shared::ServiceLocator &locator() { return _locator; }
    [[nodiscard]] NavigationService &navigation() { return *_navigation; }
    [[nodiscard]] PanelNavigator &panel() { return *_panel; }
    [[nodiscard]] shared::Clock &clock() { return *_seams.clock; }
    [[nodiscard]] const AppPlatformConfig &platform() const { return _seams.platform; }
    // Null when headless.
    [[nodiscard]] QQmlApplicationEngine *engine() { return _engine.get(); }
    // Made by start().
    [[nodiscard]] Router *router() const;
    // Made by openShells().
    [[nodiscard]] RootView *rootView() const;
    [[nodiscard]] std::shared_ptr<ShellProviderRegistry> shellProviders() const;

private:
    // The steps of start(), in their order.
    void registerParts();
    [[nodiscard]] StartupSteps startSteps();
    QCoro::Task<> openPreferences();
    QCoro::Task<> fillContainerAndStartServices();
    void attachRouter();

    ProgramSeams _seams;
    // Declared first, so that it ends last: everything below was made from it or shares it.
    shared::ServiceLocator _locator;
    // The one navigation service (on the program's clock) and the side panel's navigator: the
    // container's objects, the router's shells and the views share them.
    std::unique_ptr<NavigationService> _navigation;
    std::unique_ptr<PanelNavigator> _panel;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    // The router, the shells' providers and the root view.
    std::unique_ptr<ApplicationShell> _shell;
    bool _closed = false;
};

} // namespace tervane::app
