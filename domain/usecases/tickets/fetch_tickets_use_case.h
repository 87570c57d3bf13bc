#pragma once

#include "domain/repositories/tickets_repository.h"

#include <memory>

namespace tervane::domain {

class FetchTicketsUseCase {
public:
    explicit FetchTicketsUseCase(std::shared_ptr<TicketsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<TicketListModel>> execute(QueryMap query) const
    {
        return _repository->fetchTickets(std::move(query));
    }

private:
    std::shared_ptr<TicketsRepository> _repository;
};

} // namespace tervane::domain
