#pragma once

#include "shared/exceptions/result.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>

namespace tervane::billing {

// Renewal and auto-renewal of purchased proxies; each answers the server's "success" flag.
class ExtendRepository {
public:
    virtual ~ExtendRepository() = default;

    virtual QCoro::Task<shared::Result<bool>> autorenewProxies(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<bool>> autorenewProxy(shared::Json body, qint64 proxyId) = 0;
    virtual QCoro::Task<shared::Result<bool>> renewProxies(shared::Json body) = 0;
};

} // namespace tervane::billing
