#pragma once

#include "app/logic/hooks/billing_hook.h"

namespace tervane::app {

// The billing feature behind BillingHook. Until the billing package lands it registers nothing.
class FeatureBillingHook final : public BillingHook {
public:
    QCoro::Task<> initialize() override;
    QCoro::Task<> onAppResumed() override;
    QCoro::Task<> resetServices() override;
};

class FeatureProxyRenewalHook final : public ProxyRenewalHook {
};

} // namespace tervane::app
