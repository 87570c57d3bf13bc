/*
 * Binds RepositoryCall to TicketsRepository::fetchTickets at compile time and inherits its
 * constructors, with no logic added.
 */
#pragma once

#include "domain/repositories/tickets_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchTicketsUseCase : public RepositoryCall<&TicketsRepository::fetchTickets> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
