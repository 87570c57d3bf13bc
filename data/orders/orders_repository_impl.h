/*
 * Implements the domain's orders interface on top of the remote data source, so callers depend on
 * entities and Results and not on the wire format.
 */
#pragma once

#include "domain/repositories/orders_repository.h"

#include <memory>

namespace tervane::data {

class OrdersRemoteDataSource;

class OrdersRepositoryImpl final : public domain::OrdersRepository {
public:
    explicit OrdersRepositoryImpl(std::shared_ptr<OrdersRemoteDataSource> remote);

    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::OrderModel>>> fetchOrders(
        domain::QueryMap query) override;

private:
    std::shared_ptr<OrdersRemoteDataSource> _remote;
};

} // namespace tervane::data
