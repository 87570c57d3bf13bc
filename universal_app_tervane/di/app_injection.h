#pragma once

#include <QCoro/QCoroTask>

namespace tervane::shared {
class Clock;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;

// Registers the application package: the developer-password check, the platform services and the
// services, each a process-wide lazy singleton built from new objects of the use cases it calls.
// What they build navigates through the given navigation service, the one the router is handed
// to; it outlives the container.
QCoro::Task<> configureAppInjection(shared::ServiceLocator &locator, NavigationService &navigation);

// Sign-out, account deletion and a failed silent re-login all end the session through the
// SessionEnd registered here; it navigates through the given navigation service.
void registerSessionEnd(shared::ServiceLocator &locator, NavigationService &navigation);

// Fails, naming the type, when a service the screens look up later is not registered, so a
// wiring slip stops start-up instead of the first screen that needs the service. Builds nothing.
void requireAppServices(shared::ServiceLocator &locator);

} // namespace tervane::app
