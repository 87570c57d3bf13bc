#pragma once

#include "app/shell/shell_scope.h"
#include "router/app_routes.h"

#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tervane::app {

struct ShellWiring;

// How the shell, the initializer and the lifecycle reach billing without depending on it.
class BillingHook : public BillingRoutes {
public:
    ~BillingHook() override = default;
    // Registers the billing package's objects in the container.
    virtual QCoro::Task<> initialize() = 0;
    // Reloads the balance when a payment page was opened in the browser since the last reload.
    virtual QCoro::Task<> onAppResumed() = 0;
    // Drops the balance store and service; the next lookups build new ones.
    virtual QCoro::Task<> resetServices() = 0;
    // Billing is always available on this build.
    [[nodiscard]] virtual bool isAvailable() const { return true; }

    // Loads the balance and billing data at the start of a signed-in session.
    virtual QCoro::Task<> loadData() { co_return; }
    // Asks for the balance again (after a renewal or an order has spent from it).
    virtual QCoro::Task<> updateBalance() { co_return; }
    // The store providers the main shell adds after the orders store, in order.
    [[nodiscard]] virtual QList<ShellProvider> createProviders(const ShellWiring &) const { return {}; }
    // QML components of the side panel for the buy entry and the balance entry; empty shows a
    // placeholder.
    [[nodiscard]] virtual QString subscriptionsPanelPage() const { return {}; }
    [[nodiscard]] virtual QString balanceHeaderPage() const { return {}; }
};

// How proxy screens reach renewal without depending on billing. Each body is built by the caller
// and sent unchanged; the result is true when the server confirmed, false on any failure (the
// request handler has shown its snack bar then).
class ProxyRenewalHook {
public:
    virtual ~ProxyRenewalHook() = default;
    [[nodiscard]] virtual bool isAvailable() const { return true; }

    // Several proxies (or none): {"ids", "filters": {}, "autorenewal"}.
    virtual QCoro::Task<bool> autorenewProxies(shared::Json body) = 0;
    // Exactly one proxy: {"auto_renewal"}.
    virtual QCoro::Task<bool> autorenewProxy(shared::Json body, qint64 proxyId) = 0;
    // {"selected_ids", "filters": {}, "period", "coupon": "string", "provisional_amount": 0}.
    virtual QCoro::Task<bool> renewProxies(shared::Json body) = 0;
};

} // namespace tervane::app
