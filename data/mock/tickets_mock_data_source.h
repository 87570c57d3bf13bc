#pragma once

#include "data/tickets/tickets_data_source.h"

#include <QMap>

namespace tervane::data {

// Three fixed tickets and their conversations, for development. Conversations are kept in the
// older message shape {"text", "created", "user_id" | "admin_id"}. Every call is logged as a
// mock request.
class TicketsMockDataSource final : public TicketsDataSource {
public:
    TicketsMockDataSource();

    // All three tickets whatever the query asks; the page size and offset echo the query (3 and
    // 0 when absent), the total is 3.
    QCoro::Task<shared::Result<domain::TicketListModel>> fetchTickets(shared::Json query) override;
    // A ticket holding only the given title, text and department (id 0, open).
    QCoro::Task<shared::Result<domain::TicketModel>> createTicket(CreateTicketData ticket) override;
    // The conversation from "offset", at most "limit" messages; none for an unknown ticket.
    QCoro::Task<shared::Result<QList<domain::MessageModel>>> fetchTicketMessages(qint64 ticketId,
                                                                                shared::Json query) override;
    QCoro::Task<shared::Result<bool>> createTicketMessage(qint64 ticketId, CreateTicketMessageData message) override;
    QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId) override;

    // An older-shape message as an entity: an agent's when it has "admin_id".
    [[nodiscard]] static domain::MessageModel _messageFromLegacyJson(const shared::Json &message);

private:
    shared::Json _tickets;
    QMap<qint64, shared::Json> _conversations;
};

} // namespace tervane::data
