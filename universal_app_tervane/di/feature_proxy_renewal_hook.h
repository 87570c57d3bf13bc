#pragma once

#include "app/shell/billing_hook.h"

#include <memory>

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::app {

class NetworkRequestHandler;

// Renewal behind ProxyRenewalHook: every call takes a fresh BillingUseCases from the container
// and runs its use case through the request handler.
class FeatureProxyRenewalHook final : public ProxyRenewalHook {
public:
    FeatureProxyRenewalHook(shared::ServiceLocator &locator, std::shared_ptr<NetworkRequestHandler> requests);

    QCoro::Task<bool> autorenewProxies(shared::Json body) override;
    QCoro::Task<bool> autorenewProxy(shared::Json body, qint64 proxyId) override;
    QCoro::Task<bool> renewProxies(shared::Json body) override;

private:
    shared::ServiceLocator &_locator;
    std::shared_ptr<NetworkRequestHandler> _requests;
};

} // namespace tervane::app
