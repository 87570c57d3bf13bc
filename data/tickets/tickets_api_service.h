#pragma once

#include "data/tickets/models/create_ticket_data.h"
#include "data/tickets/models/message_data.h"
#include "data/tickets/models/ticket_data.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tervane::data {

class RestApiClient;

// The support-ticket endpoints; they go out through the settings client (token, re-login,
// failover). An answer of the wrong shape throws WireFormatError.
class TicketsApiService {
public:
    explicit TicketsApiService(std::shared_ptr<RestApiClient> client);

    // GET "/tickets" with the caller's query.
    QCoro::Task<QList<TicketData>> fetchTickets(shared::Json query);
    // POST "/ticket"; the answer is the new ticket.
    QCoro::Task<TicketData> createTicket(CreateTicketData ticket);
    // GET "/tickets/<id>/messages" with {"limit", "offset"}.
    QCoro::Task<QList<MessageData>> fetchTicketMessages(qint64 ticketId, shared::Json query);
    // POST "/tickets/<id>/message"; the answer is not read.
    QCoro::Task<> createTicketMessage(qint64 ticketId, CreateTicketMessageData message);
    // POST "/tickets/<id>/mark-viewed" with the query {"last_message_id": id}; no body.
    QCoro::Task<> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId);

private:
    std::shared_ptr<RestApiClient> _client;
};

} // namespace tervane::data
