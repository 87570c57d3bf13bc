#pragma once

namespace tervane::app {

class AppPlatformConfig;
class NavigationService;

// Registers the two billing hooks, before any other registration. The navigation service is the
// one the router will be handed to; the platform tells the buying form its layout.
void registerHooks(NavigationService &navigation, const AppPlatformConfig &platform);

} // namespace tervane::app
