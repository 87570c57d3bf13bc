#pragma once

#include "app/network/network_request_handler.h"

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
// The same with the request handler reporting its failures as `reporting` says.
void registerHooks(shared::ServiceLocator &locator, NavigationService &navigation,
                   NetworkRequestHandler::Dependencies reporting);

} // namespace tervane::app
