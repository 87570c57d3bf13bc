#pragma once

#include "domain/repositories/orders_repository.h"

#include <memory>

namespace tervane::domain {

class FetchOrdersUseCase {
public:
    explicit FetchOrdersUseCase(std::shared_ptr<OrdersRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<OrderModel>>> execute(QueryMap query) const
    {
        return _repository->fetchOrders(std::move(query));
    }

private:
    std::shared_ptr<OrdersRepository> _repository;
};

} // namespace tervane::domain
