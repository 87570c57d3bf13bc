/*
 * The steps here do nothing: the lone co_return makes each body a coroutine that completes at
 * once.
 */
#include "app/billing/feature_billing_hook.h"

namespace tervane::app {

QCoro::Task<> FeatureBillingHook::initialize()
{
    co_return;
}

QCoro::Task<> FeatureBillingHook::onAppResumed()
{
    co_return;
}

QCoro::Task<> FeatureBillingHook::resetServices()
{
    co_return;
}

} // namespace tervane::app
