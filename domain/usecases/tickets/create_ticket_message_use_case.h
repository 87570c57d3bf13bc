#pragma once

#include "domain/repositories/tickets_repository.h"

#include <memory>

namespace tervane::domain {

class CreateTicketMessageUseCase {
public:
    explicit CreateTicketMessageUseCase(std::shared_ptr<TicketsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(qint64 ticketId, CreateTicketMessageModel message) const
    {
        return _repository->createTicketMessage(ticketId, std::move(message));
    }

private:
    std::shared_ptr<TicketsRepository> _repository;
};

} // namespace tervane::domain
