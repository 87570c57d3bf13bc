/*
 * Forwards a ticket id and a last message id to the tickets repository and returns its task. Both
 * are qint64, so swapping them would still compile: the ticket comes first.
 */
#pragma once

#include "domain/repositories/tickets_repository.h"

#include <memory>

namespace tervane::domain {

class MarkTicketMessagesViewedUseCase {
public:
    explicit MarkTicketMessagesViewedUseCase(std::shared_ptr<TicketsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(qint64 ticketId, qint64 lastMessageId) const
    {
        return _repository->markTicketMessagesViewed(ticketId, lastMessageId);
    }

private:
    std::shared_ptr<TicketsRepository> _repository;
};

} // namespace tervane::domain
