#pragma once

#include "domain/entities/order_model.h"
#include "domain/entities/pagination_response_model.h"
#include "shared/exceptions/result.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tervane::data {

class OrdersApiService;

class OrdersRemoteDataSource {
public:
    static constexpr qint64 pageLimit = 50;

    explicit OrdersRemoteDataSource(std::shared_ptr<OrdersApiService> api);

    // A page is full (more may follow) when it holds exactly the query's "limit" orders.
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::OrderModel>>> fetchOrders(shared::Json query);

private:
    std::shared_ptr<OrdersApiService> _api;
};

} // namespace tervane::data
