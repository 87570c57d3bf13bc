#include "app/shell/app_initializer.h"

#include "app/logic/directory/directory_service.h"
#include "app/logic/hooks/billing_hook.h"
#include "data/di/data_injection.h"
#include "di/app_injection.h"
#include "domain/repositories/debug_settings_repository.h"
#include "domain/di/domain_injection.h"
#include "resources/app_platform_config.h"
#include "shared/constants/env_constants.h"
#include "shared/di/service_locator.h"
#include "shared/logging/log.h"

namespace tervane::app {

AppInitializer::AppInitializer(shared::ServiceLocator &locator)
    : _locator(locator)
{
}

QCoro::Task<> AppInitializer::init()
{
    shared::EnvConstants::init();
    // The desktop window has no orientation to fix.
    co_await data::configureDataInjection(_locator);
    domain::configureDomainInjection(_locator);
    co_await configureAppInjection(_locator);
    // The stored developer flavour is in force before any request. DebugService.fetchServerFlavor
    // takes this step over (and publishes the flavour) once the debug service is part of the
    // program.
    applyStoredServerFlavor();
    co_await _locator.get<BillingHook>()->initialize();
    // Building the service starts the countries and the Russian policy and agreement loading.
    (void)_locator.get<DirectoryService>();
    if (AppPlatformConfig::formFactor() == AppFormFactor::phone)
        _setupJivo();
}

void AppInitializer::applyStoredServerFlavor()
{
    if (const auto flavor = _locator.get<domain::DebugSettingsRepository>()->fetchServerFlavor())
        shared::EnvConstants::setFlavor(*flavor);
}

void AppInitializer::_setupJivo()
{
    // The chat SDK has no desktop counterpart; the phone layout on this build has no chat session.
    shared::Log::i(QStringLiteral("The support chat is not available on this platform"), QStringLiteral("AppInitializer"));
}

} // namespace tervane::app
