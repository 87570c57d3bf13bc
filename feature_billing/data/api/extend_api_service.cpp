/*
 * Sends the renewal requests and reduces each answer to its success flag. The three public methods
 * only choose the path and pass the body on; the shared post coroutine sends it and checks the
 * answer.
 */
#include "feature_billing/data/api/extend_api_service.h"

#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"

namespace tervane::billing {

using shared::Json;

ExtendApiService::ExtendApiService(std::shared_ptr<data::RestApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<bool> ExtendApiService::requestAutorenewProxies(Json body)
{
    return post(QStringLiteral("/proxies/autorenewal"), std::move(body));
}

QCoro::Task<bool> ExtendApiService::requestAutorenewProxy(Json body, qint64 proxyId)
{
    // Proxy 42 gives "/proxy/42/autorenewal".
    return post(QStringLiteral("/proxy/%1/autorenewal").arg(proxyId), std::move(body));
}

QCoro::Task<bool> ExtendApiService::requestRenewProxies(Json body)
{
    return post(QStringLiteral("/proxies/renew"), std::move(body));
}

// Path and body are taken by value so that the coroutine frame owns them after the calling method
// has returned.
QCoro::Task<bool> ExtendApiService::post(QString path, Json body)
{
    const auto client = _client;
    std::optional<Json> payload(std::move(body));
    const Json answer = co_await client->request(data::RestMethod::post, std::move(path), std::move(payload));
    // The flag must be a real boolean: {"success": false} returns false as a normal result, while
    // {"success": 1} throws.
    if (!answer.is_object() || !answer.contains("success") || !answer["success"].is_boolean())
        throw data::WireFormatError("A renewal answer without a \"success\" flag");
    co_return answer["success"].get<bool>();
}

} // namespace tervane::billing
