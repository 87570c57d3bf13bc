#pragma once

namespace tervane::app {

class NavigationService;

// Registers the two billing hooks, before any other registration. The navigation service is the
// one the router will be handed to.
void registerHooks(NavigationService &navigation);

} // namespace tervane::app
