/*
 * Declares the awaited call that fetches one page of orders for a query, with failure reported
 * through the Result.
 */
#pragma once

#include "domain/entities/order_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/repositories/request_maps.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>

namespace tervane::domain {

class OrdersRepository {
public:
    virtual ~OrdersRepository() = default;

    virtual QCoro::Task<shared::Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap query) = 0;
};

} // namespace tervane::domain
