/*
 * Binds RepositoryCall to TicketsRepository::createTicket at compile time and inherits its
 * constructors, with no logic added.
 */
#pragma once

#include "domain/repositories/tickets_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class CreateTicketUseCase : public RepositoryCall<&TicketsRepository::createTicket> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
