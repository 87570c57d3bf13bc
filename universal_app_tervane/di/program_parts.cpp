/*
 * Puts into the container what has to be there before the initializer fills it: ready objects from
 * the parts are shared as they are, the others are built on first request.
 */
#include "di/program_parts.h"

#include "data/di/platform_preferences.h"
#include "di/hook_registration.h"
#include "di/request_handler_wiring.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "shared/di/service_locator.h"
#include "tessel_singbox_client/platform/singbox_platform_interface.h"

namespace tervane::app {

void registerProgramParts(shared::ServiceLocator &locator, const ProgramParts &seams)
{
    // The navigation service is needed either way; the clock is dereferenced only when no
    // reporting was given.
    registerHooks(locator, *seams.navigation,
                  seams.reporting ? *seams.reporting
                                  : programRequestHandlerDependencies(locator, *seams.navigation, *seams.clock));
    locator.registerSingleton<data::PlatformPreferences>(seams.preferences);
    // The chat kit's bridge, built when the chat is first used.
    locator.registerLazySingleton<jivosdk::JivoPlugin>([] { return jivosdk::JivoPlugin::overPlatformChannel(); });
    locator.registerSingleton<tessel::singbox::SingboxPlatformInterface>(seams.corePlatform);
    // With an empty query nothing is registered here; otherwise the factory keeps its own copy, as
    // it may run after `seams` is gone.
    if (seams.notificationPermission)
        locator.registerLazySingleton<NotificationService>(
            [permission = seams.notificationPermission] { return std::make_shared<NotificationService>(permission); });
}

} // namespace tervane::app
