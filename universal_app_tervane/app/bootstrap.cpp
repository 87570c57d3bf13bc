#include "app/bootstrap.h"

#include "app/error_hooks.h"
#include "resources/app_platform_config.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

namespace tervane::app {

namespace {

// The sequence, and what follows when one of its steps fails: the scope's handler logs it, then
// the program says so and ends (it is never left running without its window).
QCoro::Task<> runOrFail(StartupSteps steps)
{
    const auto startupFailed = steps.startupFailed;
    std::exception_ptr error;
    try {
        co_await runMyApp(std::move(steps));
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    shared::ErrorScope::report(error, ErrorHooks::currentStack());
    if (startupFailed)
        startupFailed(error);
}

} // namespace

void bootstrap(StartupSteps steps)
{
    shared::ErrorScope::setHandler(&ErrorHooks::reportError);
    shared::spawn(runOrFail(std::move(steps)));
}

QCoro::Task<> runMyApp(StartupSteps steps)
{
    shared::Log::d(QStringLiteral("Запуск приложения в окружении: prod"), QStringLiteral("bootstrap"));
    // The GUI binding exists already: the application object is made before the event loop runs.
    if (steps.warmUpGlass)
        co_await steps.warmUpGlass();
    AppPlatformConfig::init();
    if (steps.installToolkitHook)
        steps.installToolkitHook();
    // The dispatcher hook is TervaneApplication::notify, in place for the whole process.
    if (steps.openPreferences)
        co_await steps.openPreferences();
    if (steps.lockPortrait)
        steps.lockPortrait();
    if (steps.initializeApp)
        co_await steps.initializeApp();
    if (steps.fetchLocalization)
        co_await steps.fetchLocalization();
    if (steps.attachRouter)
        steps.attachRouter();
    if (steps.showRootView)
        steps.showRootView();
}

} // namespace tervane::app
