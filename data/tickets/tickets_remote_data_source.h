#pragma once

#include "data/tickets/tickets_data_source.h"

#include <memory>

namespace tervane::data {

class TicketsApiService;

// Tickets from the web API. The list model's page size and offset are read back from the query
// (the number received and 0 when absent); the total is the number received, as the server
// sends none.
class TicketsRemoteDataSource final : public TicketsDataSource {
public:
    explicit TicketsRemoteDataSource(std::shared_ptr<TicketsApiService> api);

    QCoro::Task<shared::Result<domain::TicketListModel>> fetchTickets(shared::Json query) override;
    QCoro::Task<shared::Result<domain::TicketModel>> createTicket(CreateTicketData ticket) override;
    QCoro::Task<shared::Result<QList<domain::MessageModel>>> fetchTicketMessages(qint64 ticketId,
                                                                                shared::Json query) override;
    QCoro::Task<shared::Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) override;
    QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId) override;

private:
    std::shared_ptr<TicketsApiService> _api;
};

} // namespace tervane::data
