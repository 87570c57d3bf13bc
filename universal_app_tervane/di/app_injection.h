#pragma once

#include <QCoro/QCoroTask>

namespace tervane::shared {
class Clock;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;

// Registers, before any other registration, the request handler the services report their
// failures through (snack bars on the given navigation service, the one the router will be handed
// to; its busy time on the given clock) and the two billing hooks.
void registerHooks(shared::ServiceLocator &locator, NavigationService &navigation, shared::Clock &clock);

// Registers the application package: the developer-password check, the platform services, the
// use-case facade (a new one per service) and the services, each a process-wide lazy singleton
// that gets its own facade. What they build navigates through the given navigation service, the
// one the router is handed to; it outlives the container.
QCoro::Task<> configureAppInjection(shared::ServiceLocator &locator, NavigationService &navigation);

// Sign-out, account deletion and a failed silent re-login all end the session through the
// SessionEnd registered here; it navigates through the given navigation service.
void registerSessionEnd(shared::ServiceLocator &locator, NavigationService &navigation);

// Fails, naming the type, when a service the screens look up later is not registered, so a
// wiring slip stops start-up instead of the first screen that needs the service. Builds nothing.
void requireAppServices(shared::ServiceLocator &locator);

} // namespace tervane::app
