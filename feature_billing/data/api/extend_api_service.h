#pragma once

#include "shared/json/json.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tervane::data {
class RestApiClient;
}

namespace tervane::billing {

// Renewal and auto-renewal of purchased proxies. Each answer is an object whose "success" flag
// is the result; another answer throws WireFormatError.
class ExtendApiService {
public:
    explicit ExtendApiService(std::shared_ptr<data::RestApiClient> client);

    // POST "/proxies/autorenewal": {"ids", "filters", "autorenewal"}.
    QCoro::Task<bool> requestAutorenewProxies(shared::Json body);
    // POST "/proxy/<id>/autorenewal": {"auto_renewal"}.
    QCoro::Task<bool> requestAutorenewProxy(shared::Json body, qint64 proxyId);
    // POST "/proxies/renew".
    QCoro::Task<bool> requestRenewProxies(shared::Json body);

private:
    QCoro::Task<bool> post(QString path, shared::Json body);

    std::shared_ptr<data::RestApiClient> _client;
};

} // namespace tervane::billing
