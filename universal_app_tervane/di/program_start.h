#pragma once

#include "resources/app_platform_config.h"
#include "resources/program_options.h"

#include <QQmlApplicationEngine>

#include <exception>
#include <functional>
#include <memory>

namespace tervane::data {
class PlatformPreferences;
}

namespace tervane::shared {
class ServiceLocator;
class SystemClock;
} // namespace tervane::shared

namespace tervane::app {

class ApplicationShell;
class NavigationService;
class PanelNavigator;
class TervaneApplication;

// The program's start as main() runs it: the hooks and the core client registered, the engine,
// the start-up sequence and the shell it builds. The benchmarks start the program through this
// same road, so what they measure is what the user runs.
class ProgramStart {
public:
    // Settings of the toolkit read from the environment, made before the application object exists
    // (and so before any other thread reads the environment). The user's own values stay.
    static void prepareEnvironment();

    // Names the application (the configuration folder follows the name) and registers the hooks
    // and the core client in the given container, which outlives the program's start. The options
    // are the test entry's switches main() read.
    ProgramStart(TervaneApplication &application, shared::ServiceLocator &locator, const ProgramOptions &options);
    // The window goes first, then the root view and the stores it shows.
    ~ProgramStart();
    ProgramStart(const ProgramStart &) = delete;
    ProgramStart &operator=(const ProgramStart &) = delete;

    // Runs the start-up sequence; returns at once. `shown` runs once the root view is shown,
    // `failed` when a step failed before that (the error is logged already).
    void start(std::function<void()> shown, std::function<void(std::exception_ptr)> failed);

    QQmlApplicationEngine &engine() { return *_engine; }

private:
    TervaneApplication &_application;
    AppPlatformConfig _platform;
    shared::ServiceLocator &_locator;
    std::shared_ptr<data::PlatformPreferences> _preferences;
    std::unique_ptr<shared::SystemClock> _clock;
    // The one navigation service (on the program's clock) and the side panel's navigator: the
    // container's objects, the router's shells and the views share them. They outlive the engine
    // and the shell.
    std::unique_ptr<NavigationService> _navigation;
    std::unique_ptr<PanelNavigator> _panel;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    std::unique_ptr<ApplicationShell> _shell;
};

} // namespace tervane::app
