#pragma once

#include "domain/repositories/tickets_repository.h"

#include <memory>

namespace tervane::data {

class TicketsDataSource;

// The domain's tickets repository over the "remote" data source; it maps the entities it is
// given to wire models and builds the messages query.
class TicketsRepositoryImpl final : public domain::TicketsRepository {
public:
    explicit TicketsRepositoryImpl(std::shared_ptr<TicketsDataSource> remote);

    QCoro::Task<shared::Result<domain::TicketListModel>> fetchTickets(domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::TicketModel>> createTicket(domain::CreateTicketModel ticket) override;
    QCoro::Task<shared::Result<bool>> createTicketMessage(qint64 ticketId,
                                                          domain::CreateTicketMessageModel message) override;
    QCoro::Task<shared::Result<QList<domain::MessageModel>>> fetchTicketMessages(qint64 ticketId, qint64 limit,
                                                                                qint64 offset) override;
    QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId) override;

private:
    std::shared_ptr<TicketsDataSource> _remote;
};

} // namespace tervane::data
