#pragma once

#include "data/orders/models/order_data.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tervane::data {

class RestApiClient;

// The order history, through the orders client (token, re-login, failover).
class OrdersApiService {
public:
    explicit OrdersApiService(std::shared_ptr<RestApiClient> client);

    // GET "/orders" with the caller's query ("limit", "offset"). Throws WireFormatError when the
    // answer is not a list of orders.
    QCoro::Task<QList<OrderData>> requestFetchOrders(shared::Json query);

private:
    std::shared_ptr<RestApiClient> _client;
};

} // namespace tervane::data
