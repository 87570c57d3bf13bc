/*
 * Binds OrdersRepository::fetchOrders to a named type; the constructor takes the shared repository
 * it calls.
 */
#pragma once

#include "domain/repositories/orders_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchOrdersUseCase : public RepositoryCall<&OrdersRepository::fetchOrders> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
