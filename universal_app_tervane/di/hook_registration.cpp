#include "di/hook_registration.h"

#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "resources/app_platform_config.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

void registerHooks(NavigationService &navigation, const AppPlatformConfig &platform)
{
    auto &locator = shared::ServiceLocator::instance();
    BillingPlatform billingPlatform;
    billingPlatform.isDesktop = platform.isDesktop();
    locator.registerSingleton<BillingHook>(
        std::make_shared<FeatureBillingHook>(locator, navigation, std::move(billingPlatform)));
    locator.registerSingleton<ProxyRenewalHook>(std::make_shared<FeatureProxyRenewalHook>(locator));
}

} // namespace tervane::app
