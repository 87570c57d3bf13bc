#include "di/app_initializer.h"

#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/shell/billing_hook.h"
#include "app/logic/tickets/support_chat.h"
#include "di/data_injection.h"
#include "di/app_injection.h"
#include "di/domain_injection.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "resources/app_platform_config.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"
#include "shared/logging/log.h"

namespace tervane::app {

AppInitializer::AppInitializer(shared::ServiceLocator &locator, NavigationService &navigation, shared::Clock &clock,
                               AppPlatformConfig platform)
    : _locator(locator)
    , _navigation(navigation)
    , _clock(clock)
    , _platform(platform)
{
}

QCoro::Task<> AppInitializer::init()
{
    co_await fillContainer();
    co_await startServices();
}

QCoro::Task<> AppInitializer::fillContainer()
{
    // The flavour in force, the build's until the developer mode switches it; the console
    // follows it while this container lives.
    const auto flavor = std::make_shared<shared::RuntimeFlavor>();
    _locator.registerSingleton<shared::RuntimeFlavor>(flavor);
    shared::Log::logger().followFlavor(flavor);
    shared::EnvConstants::init(flavor->flavor());
    // Shared without ownership: the clock outlives the container.
    _locator.registerSingleton<shared::Clock>(std::shared_ptr<shared::Clock>(std::shared_ptr<shared::Clock>(), &_clock));
    // The desktop window has no orientation to fix.
    co_await data::configureDataInjection(_locator);
    domain::configureDomainInjection(_locator);
    co_await configureAppInjection(_locator, _navigation);
}

QCoro::Task<> AppInitializer::startServices()
{
    requireAppServices(_locator);
    // The stored developer flavour is in force before any request.
    applyStoredServerFlavor();
    co_await _locator.get<BillingHook>()->initialize();
    // Building the service starts the countries and the Russian policy and agreement loading.
    (void)_locator.get<DirectoryService>();
    if (_platform.formFactor() == AppFormFactor::phone)
        _setupJivo();
}

void AppInitializer::applyStoredServerFlavor()
{
    // Resolving the debug service makes it (it starts loading the developer settings).
    _locator.get<DebugService>()->fetchServerFlavor();
}

void AppInitializer::_setupJivo()
{
    // Not waited for: start-up goes on while the chat kit answers; a failure is logged.
    shared::spawn(setUpSupportChatSession(_locator.get<jivosdk::JivoPlugin>()));
}

} // namespace tervane::app
