#pragma once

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

// The shell's clock for a store that shares it: it outlives every store of the shell, so it is
// shared without ownership.
[[nodiscard]] inline std::shared_ptr<shared::Clock> borrowedClock(const ShellWiring &wiring)
{
    return std::shared_ptr<shared::Clock>(std::shared_ptr<shared::Clock>(), wiring.clock);
}

} // namespace tervane::app
