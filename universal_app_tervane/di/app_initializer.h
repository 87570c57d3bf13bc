#pragma once

#include "resources/app_platform_config.h"

#include <QCoro/QCoroTask>

namespace tervane::shared {
class Clock;
class ServiceLocator;
}

namespace tervane::app {

class NavigationService;

// The program's `start` step after the preferences open (di/program.h): fills the container
// (data, domain, application, then billing), applies the stored developer flavour and creates the
// directory service so that the countries and legal texts start loading.
class AppInitializer {
public:
    // The navigation service is the one the router will be handed to: what the container builds
    // navigates through it (the end of a session goes to the sign-in page). The clock is the
    // program's, registered in the container for the services' pauses and waits (network deadlines
    // keep the real clock); both outlive the container. The chat session is set up on a phone only.
    AppInitializer(shared::ServiceLocator &locator, NavigationService &navigation, shared::Clock &clock,
                   AppPlatformConfig platform = AppPlatformConfig());

    // A failing step ends start-up: the preferences or the local database could not be opened,
    // billing could not register, or a registration is missing (the failure names its type).
    QCoro::Task<> init();

    // The two halves of init: the package lists fill the container; then the stored flavour is
    // applied, billing registers and the first services are made (which resolves every use case
    // and repository they stand on).
    QCoro::Task<> fillContainer();
    QCoro::Task<> startServices();

private:
    void applyStoredServerFlavor();
    void _setupJivo();

    shared::ServiceLocator &_locator;
    NavigationService &_navigation;
    shared::Clock &_clock;
    AppPlatformConfig _platform;
};

} // namespace tervane::app
