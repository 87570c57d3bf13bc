/*
 * Loads one page of orders: the service fetches the wire list, the mapper turns each order into an
 * entity, and catchRemote turns a thrown error into a failed Result.
 */
#include "data/orders/orders_remote_data_source.h"

#include "data/network/remote_call.h"
#include "data/orders/order_data_mapper.h"
#include "data/orders/orders_api_service.h"
#include "data/settings/wire_fields.h"

namespace tervane::data {

using Page = domain::PaginationResponseModel<domain::OrderModel>;

namespace {
QCoro::Task<Page> loadOrders(std::shared_ptr<OrdersApiService> api, shared::Json query)
{
    // The query is copied here, not moved, because mappedPageOf still needs its limit afterwards.
    const QList<OrderData> orders = co_await api->requestFetchOrders(query);
    co_return mappedPageOf(orders, query, OrdersRemoteDataSource::pageLimit,
                           [](const OrderData &order) { return OrderDataMapper::toModel(order); });
}
} // namespace

OrdersRemoteDataSource::OrdersRemoteDataSource(std::shared_ptr<OrdersApiService> api)
    : _api(std::move(api))
{
}

QCoro::Task<shared::Result<Page>> OrdersRemoteDataSource::fetchOrders(shared::Json query)
{
    return catchRemote(loadOrders(_api, std::move(query)));
}

} // namespace tervane::data
