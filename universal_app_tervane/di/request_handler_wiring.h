#pragma once

#include "app/network/network_request_handler.h"

namespace tervane::shared {
class Clock;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;

// The program's reporting of request failures, as the container wires it: the container's
// localisation and session end, snack bars on the navigation service the router is handed to, the
// crash-report facade, the busy time of a snack bar on the given clock.
[[nodiscard]] NetworkRequestHandler::Dependencies programRequestHandlerDependencies(shared::ServiceLocator &locator,
                                                                                   NavigationService &navigation,
                                                                                   shared::Clock &clock);

} // namespace tervane::app
