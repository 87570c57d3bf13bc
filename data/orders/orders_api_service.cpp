/*
 * Fetches orders through the shared REST client and parses the answer; one bad order throws and
 * yields no list.
 */
#include "data/orders/orders_api_service.h"

#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"

namespace tervane::data {

OrdersApiService::OrdersApiService(std::shared_ptr<RestApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<QList<OrderData>> OrdersApiService::requestFetchOrders(shared::Json query)
{
    // The local copy keeps the client alive while the request is suspended, even if this service
    // goes.
    const auto client = _client;
    // Arguments go positionally: g++ 12 mishandles braced temporaries inside coroutines.
    const shared::Json answer
        = co_await client->request(RestMethod::get, QStringLiteral("/orders"), std::nullopt, std::move(query));
    co_return objectList<OrderData>(answer, "the orders answer", &OrderData::fromJson);
}

} // namespace tervane::data
