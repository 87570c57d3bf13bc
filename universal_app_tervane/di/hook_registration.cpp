#include "di/hook_registration.h"

#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

void registerHooks(NavigationService &navigation)
{
    auto &locator = shared::ServiceLocator::instance();
    locator.registerSingleton<BillingHook>(std::make_shared<FeatureBillingHook>(locator, navigation));
    locator.registerSingleton<ProxyRenewalHook>(std::make_shared<FeatureProxyRenewalHook>(locator));
}

} // namespace tervane::app
