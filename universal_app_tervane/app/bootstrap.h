#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace tervane::app {

// The start-up steps whose owners live elsewhere, so the sequence can be followed in tests and
// each later package fills its own step.
struct StartupSteps {
    std::function<QCoro::Task<>()> warmUpGlass;       // one-time warm-up of the rendering effects
    std::function<void()> installToolkitHook;         // routes view errors to the toolkit hook
    std::function<QCoro::Task<>()> openPreferences;   // loads the key-value store
    std::function<void()> lockPortrait;               // not awaited
    std::function<QCoro::Task<>()> initializeApp;     // AppInitializer.init
    std::function<QCoro::Task<>()> fetchLocalization; // the stored language, else the platform's
    std::function<void()> attachRouter;               // hands the router to the navigation service
    std::function<void()> showRootView;
    // A step failed before the window was shown: the error has been logged; tell the user and end
    // the process with a failure code.
    std::function<void(std::exception_ptr error)> startupFailed;
};

// Opens the error scope and starts the sequence inside it; returns at once. A failing step is
// reported to the scope's handler and then to startupFailed.
void bootstrap(StartupSteps steps);

// The start-up sequence; a failing awaited step ends it and reaches the error scope.
QCoro::Task<> runMyApp(StartupSteps steps);

} // namespace tervane::app
