/*
 * Creates one request handler and registers it with the two billing hooks that depend on it. The
 * shorter overload only builds the handler's usual dependencies and passes them to the other one.
 */
#include "di/hook_registration.h"

#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "di/request_handler_wiring.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

void registerHooks(shared::ServiceLocator &locator, NavigationService &navigation, shared::Clock &clock)
{
    registerHooks(locator, navigation, programRequestHandlerDependencies(locator, navigation, clock));
}

void registerHooks(shared::ServiceLocator &locator, NavigationService &navigation,
                   NetworkRequestHandler::Dependencies reporting)
{
    // The renewal hook is given this same instance directly, while the billing services find it
    // through the container.
    const auto requests = std::make_shared<NetworkRequestHandler>(std::move(reporting));
    locator.registerSingleton<NetworkRequestHandler>(requests);
    locator.registerSingleton<BillingHook>(std::make_shared<FeatureBillingHook>(locator, navigation));
    locator.registerSingleton<ProxyRenewalHook>(std::make_shared<FeatureProxyRenewalHook>(locator, requests));
}

} // namespace tervane::app
