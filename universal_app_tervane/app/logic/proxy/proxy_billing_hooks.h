#pragma once

#include "shared/json/json.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tervane::app {

// What the proxy side asks of billing: renewals, auto-renewal and the balance reload after a
// charge. Billing supplies them at the composition root; an empty slot answers false (nothing
// was renewed) or does nothing.
struct ProxyBillingHooks {
    // {"selected_ids", "filters", "period", "coupon", "provisional_amount"}; true when renewed.
    std::function<QCoro::Task<bool>(shared::Json body)> renewProxies;
    // {"auto_renewal": period} for one proxy.
    std::function<QCoro::Task<bool>(shared::Json body, qint64 proxyId)> autorenewProxy;
    // {"ids", "filters", "autorenewal"} for several proxies.
    std::function<QCoro::Task<bool>(shared::Json body)> autorenewProxies;
    std::function<QCoro::Task<>()> updateBalance;
};

} // namespace tervane::app
