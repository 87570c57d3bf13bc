/*
 * Fetches one page of a ticket's messages through the tickets repository, with the caller choosing
 * only the offset.
 */
#pragma once

#include "domain/repositories/tickets_repository.h"

#include <memory>

namespace tervane::domain {

// Messages of a ticket in pages of 100.
class FetchTicketMessagesUseCase {
public:
    static constexpr qint64 pageSize = 100;

    explicit FetchTicketMessagesUseCase(std::shared_ptr<TicketsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<QList<MessageModel>>> execute(qint64 ticketId, qint64 offset) const
    {
        // The page size goes between the two arguments: ticket 7 at offset 200 calls
        // fetchTicketMessages(7, 100, 200).
        return _repository->fetchTicketMessages(ticketId, pageSize, offset);
    }

private:
    std::shared_ptr<TicketsRepository> _repository;
};

} // namespace tervane::domain
