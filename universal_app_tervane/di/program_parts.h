#pragma once

#include "app/logic/splash/notification_service.h"
#include "app/network/network_request_handler.h"

#include <memory>
#include <optional>

namespace tessel::singbox {
class SingboxPlatformInterface;
}

namespace tervane::data {
class PlatformPreferences;
}

namespace tervane::shared {
class Clock;
class ServiceLocator;
} // namespace tervane::shared

namespace tervane::app {

class NavigationService;

// What the program (di/program.h) hands the container before the initializer fills it, made from
// its seams.
struct ProgramParts {
    NavigationService *navigation = nullptr;
    shared::Clock *clock = nullptr;
    // The core client's platform instance; the VPN engine initialises it on first use.
    std::shared_ptr<tessel::singbox::SingboxPlatformInterface> corePlatform;
    std::shared_ptr<data::PlatformPreferences> preferences;
    // How the services' request handler reports failures; the program's own when not given.
    std::optional<NetworkRequestHandler::Dependencies> reporting;
    // Whether the system lets the program notify; the platform's own answer when not given.
    NotificationService::PermissionQuery notificationPermission;
};

// Registers the hooks, the preferences, the chat kit's bridge and the core client's platform: what
// `AppInitializer` expects to find in the container.
void registerProgramParts(shared::ServiceLocator &locator, const ProgramParts &seams);

} // namespace tervane::app
