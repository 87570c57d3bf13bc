#pragma once

#include "data/tickets/models/create_ticket_data.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/ticket_model.h"
#include "shared/exceptions/result.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tervane::data {

// Support tickets, from the web API ("remote") or from fixed samples ("mock").
class TicketsDataSource {
public:
    virtual ~TicketsDataSource() = default;

    // query: "limit" and "offset" as the caller pages.
    virtual QCoro::Task<shared::Result<domain::TicketListModel>> fetchTickets(shared::Json query) = 0;
    virtual QCoro::Task<shared::Result<domain::TicketModel>> createTicket(CreateTicketData ticket) = 0;
    // query: {"limit", "offset"}.
    virtual QCoro::Task<shared::Result<QList<domain::MessageModel>>> fetchTicketMessages(qint64 ticketId,
                                                                                        shared::Json query) = 0;
    virtual QCoro::Task<shared::Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) = 0;
    virtual QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId) = 0;
};

} // namespace tervane::data
