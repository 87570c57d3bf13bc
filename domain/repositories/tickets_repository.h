/*
 * Declares the support ticket operations: list tickets, open one, add a message, read its messages
 * and mark them viewed. Each call is awaited and yields a Result. The ticket id that the message
 * calls need comes from fetchTickets or from the ticket that createTicket returns.
 */
#pragma once

#include "domain/entities/create_ticket_message_model.h"
#include "domain/entities/create_ticket_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/ticket_model.h"
#include "domain/repositories/request_maps.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tervane::domain {

class TicketsRepository {
public:
    virtual ~TicketsRepository() = default;

    // The page numbers are part of TicketListModel, so no pagination wrapper is used here.
    virtual QCoro::Task<shared::Result<TicketListModel>> fetchTickets(QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<TicketModel>> createTicket(CreateTicketModel ticket) = 0;
    // Answers with a bool and not the new message, so its id has to be read through
    // fetchTicketMessages.
    virtual QCoro::Task<shared::Result<bool>> createTicketMessage(qint64 ticketId,
                                                                  CreateTicketMessageModel message) = 0;
    // Sends the query {"limit": limit, "offset": offset}.
    virtual QCoro::Task<shared::Result<QList<MessageModel>>> fetchTicketMessages(qint64 ticketId, qint64 limit,
                                                                                qint64 offset) = 0;
    virtual QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId) = 0;
};

} // namespace tervane::domain
