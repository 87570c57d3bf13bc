#pragma once

#include "data/tickets/models/create_ticket_data.h"
#include "data/tickets/models/message_data.h"
#include "data/tickets/models/ticket_data.h"
#include "domain/entities/create_ticket_message_model.h"
#include "domain/entities/create_ticket_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_list_model.h"
#include "domain/entities/ticket_model.h"

#include <QList>

namespace tervane::data {

// A missing text becomes "", a missing id or department 0. The state is closed when the ticket
// is closed, else waiting when it has new messages, else open.
class TicketDataMapper {
public:
    [[nodiscard]] static domain::TicketModel toModel(const TicketData &data);
    [[nodiscard]] static domain::TicketListModel toListModel(const QList<TicketData> &tickets, qint64 limit,
                                                             qint64 offset, qint64 count);
};

class MessageDataMapper {
public:
    [[nodiscard]] static domain::MessageModel toModel(const MessageData &data);
};

class CreateTicketDataMapper {
public:
    [[nodiscard]] static CreateTicketData toData(const domain::CreateTicketModel &model);
};

class CreateTicketMessageDataMapper {
public:
    [[nodiscard]] static CreateTicketMessageData toData(const domain::CreateTicketMessageModel &model);
};

} // namespace tervane::data
