#pragma once

#include "domain/repositories/tickets_repository.h"

#include <memory>

namespace tervane::domain {

class CreateTicketUseCase {
public:
    explicit CreateTicketUseCase(std::shared_ptr<TicketsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<TicketModel>> execute(CreateTicketModel ticket) const
    {
        return _repository->createTicket(std::move(ticket));
    }

private:
    std::shared_ptr<TicketsRepository> _repository;
};

} // namespace tervane::domain
