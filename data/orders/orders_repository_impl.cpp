/*
 * Hands the query to the data source and returns its task directly, so failures reach the caller
 * inside the Result, not as exceptions.
 */
#include "data/orders/orders_repository_impl.h"

#include "data/orders/orders_remote_data_source.h"

namespace tervane::data {

OrdersRepositoryImpl::OrdersRepositoryImpl(std::shared_ptr<OrdersRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::OrderModel>>> OrdersRepositoryImpl::fetchOrders(
    domain::QueryMap query)
{
    return _remote->fetchOrders(std::move(query));
}

} // namespace tervane::data
