/*
 * Sends proxy renewals to the billing use cases and reduces each outcome to a bool. The three
 * methods take the same path: look up the use case, wrap it with its arguments in a callable, and
 * let the request handler run it.
 */
#include "di/feature_proxy_renewal_hook.h"

#include "app/network/network_request_handler.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

using shared::Json;

FeatureProxyRenewalHook::FeatureProxyRenewalHook(shared::ServiceLocator &locator,
                                                 std::shared_ptr<NetworkRequestHandler> requests)
    : _locator(locator)
    , _requests(std::move(requests))
{
}

// The result is true only when the request gave a value and that value is true. A request that
// ended without a value and one that answered false both come back as false, so the caller cannot
// tell them apart.
QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxies(Json body)
{
    const auto useCase = _locator.get<billing::BillingUseCases>()->autorenewProxiesUseCase;
    // The closure owns the use case and the body, and hands execute the body without moving it
    // out, so the callable can be run again with the same data. It lives in this coroutine's frame
    // until the await is over.
    const auto request = [useCase, body] { return useCase->execute(body); };
    const auto confirmed = co_await _requests->handle(request);
    co_return confirmed.value_or(false);
}

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxy(Json body, qint64 proxyId)
{
    const auto useCase = _locator.get<billing::BillingUseCases>()->autorenewProxyUseCase;
    const auto request = [useCase, body, proxyId] { return useCase->execute(body, proxyId); };
    const auto confirmed = co_await _requests->handle(request);
    co_return confirmed.value_or(false);
}

QCoro::Task<bool> FeatureProxyRenewalHook::renewProxies(Json body)
{
    const auto useCase = _locator.get<billing::BillingUseCases>()->renewProxiesUseCase;
    const auto request = [useCase, body] { return useCase->execute(body); };
    const auto confirmed = co_await _requests->handle(request);
    co_return confirmed.value_or(false);
}

} // namespace tervane::app
