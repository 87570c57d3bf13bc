#pragma once

#include <QCoro/QCoroTask>

namespace tervane::app {

// How the shell, the initializer and the lifecycle reach billing without depending on it.
class BillingHook {
public:
    virtual ~BillingHook() = default;
    // Registers the billing package's objects in the container.
    virtual QCoro::Task<> initialize() = 0;
    // Reloads the balance when a payment page was opened in the browser since the last reload.
    virtual QCoro::Task<> onAppResumed() = 0;
    // Drops the balance store and service; the next lookups build new ones.
    virtual QCoro::Task<> resetServices() = 0;
    // Billing is always available on this build.
    [[nodiscard]] virtual bool isAvailable() const { return true; }
};

// How proxy screens reach renewal without depending on billing.
class ProxyRenewalHook {
public:
    virtual ~ProxyRenewalHook() = default;
    [[nodiscard]] virtual bool isAvailable() const { return true; }
};

} // namespace tervane::app
