#pragma once

#include "app/shell/shell_scope.h"

#include <memory>

class QGuiApplication;

namespace tervane::shared {
class Clock;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;
class PanelNavigator;
class Router;

// What the shells' stores are built from.
struct ShellWiring {
    shared::ServiceLocator *locator = nullptr;
    NavigationService *navigation = nullptr;
    PanelNavigator *panel = nullptr;
    Router *router = nullptr;
    shared::Clock *clock = nullptr;
    bool isPhone = false;
    // The lifecycle the main shell follows; none in tests that drive it by hand.
    QGuiApplication *application = nullptr;
};

// The stores each shell provides, in order:
// - root: the navigation objects, LocaleStore, DebugStore, LogoStoreFactory and DirectoryStore
//   (disposed with the root view); it encloses every other shell, so the splash and sign-in pages
//   reach them too;
// - auth: AuthStore; splash: SplashStore, built with the shell (its flow starts then);
// - main: MainStore (built at once, its session start runs right after), ProxyStore,
//   OrdersStore, billing's providers, SettingsStore and TicketsStore, then the lifecycle reactor.
[[nodiscard]] std::shared_ptr<ShellProviderRegistry> makeShellProviders(const ShellWiring &wiring);

} // namespace tervane::app
