/*
 * Builds the callbacks through which the request handler reaches the session, the texts, the snack
 * bars and crash reporting. Services are looked up inside the callbacks, at each call, so the set
 * can be made before the container holds them. The callbacks keep references to the container and
 * the navigation service, and the clock is a plain pointer, so all three must outlive the handler.
 */
#include "di/request_handler_wiring.h"

#include "app/error_hooks.h"
#include "app/firebase_runtime.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/navigation/navigation_service.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

NetworkRequestHandler::Dependencies programRequestHandlerDependencies(shared::ServiceLocator &locator,
                                                                     NavigationService &navigation,
                                                                     shared::Clock &clock)
{
    NetworkRequestHandler::Dependencies dependencies;
    dependencies.clock = &clock;
    dependencies.localizations = [&locator] { return locator.get<shared::LocalizationService>()->localizations(); };
    // The handler holds its errors back one at a time itself: one it shows is the newest word.
    dependencies.showErrorSnackBar = [&navigation](const QString &text, int seconds) {
        navigation.showErrorSnackBarNow(text, seconds);
    };
    dependencies.canShowSnackBar = [&navigation] { return navigation.isRootViewAttached(); };
    // Spawned, because the callback is a plain function and cannot await the session's end.
    dependencies.endSession = [&locator] { shared::spawn(locator.get<SessionEnd>()->endSession()); };
    dependencies.hasSession = [&locator] { return locator.get<SessionService>()->isAuthenticated(); };
    dependencies.endedSessions = [&locator] { return locator.get<SessionService>()->endedSessions(); };
    // The error is copied into an exception pointer and the stack taken before the task is
    // spawned, so the report does not rely on the caller's reference.
    dependencies.recordError = [](const shared::RemoteException &error, const QString &reason) {
        shared::spawn(
            FirebaseRuntime::recordError(std::make_exception_ptr(error), ErrorHooks::currentStack(), reason));
    };
    return dependencies;
}

} // namespace tervane::app
