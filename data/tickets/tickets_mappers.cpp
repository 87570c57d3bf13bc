/*
 * Converts field by field between the wire structs and the domain entities, with no state of its
 * own. Incoming wire fields are optional and get defaults here, so the domain side needs no checks
 * for missing values; the manager of a message is the exception and stays optional. Outgoing
 * models are copied into wire structs as they are.
 */
#include "data/tickets/tickets_mappers.h"

namespace tervane::data {

domain::TicketModel TicketDataMapper::toModel(const TicketData &data)
{
    // The closed test comes first: a closed ticket with new messages gets the state closed, while
    // hasNewMessages is filled separately below and stays true.
    domain::TicketState state = domain::TicketState::open;
    if (data.closed.value_or(false))
        state = domain::TicketState::closed;
    else if (data.newMessages.value_or(false))
        state = domain::TicketState::waiting;
    return domain::TicketModel{
        .id = data.id.value_or(0),
        .created = data.createDate.value_or(QString()),
        .updated = data.updateDate.value_or(QString()),
        .name = data.titleQustion.value_or(QString()),
        .changeStateDate = QString(),
        .lastMessageDate = QString(),
        .state = state,
        .department = data.department.value_or(0),
        .hasNewMessages = data.newMessages.value_or(false),
    };
}

domain::TicketListModel TicketDataMapper::toListModel(const QList<TicketData> &tickets, qint64 limit, qint64 offset,
                                                      qint64 count)
{
    // page receives the raw offset, not a page number: limit 20 and offset 40 give page 40, not 2.
    domain::TicketListModel list{.items = {}, .maxResults = limit, .page = offset, .total = count};
    list.items.reserve(tickets.size());
    for (const auto &ticket : tickets)
        list.items.append(toModel(ticket));
    return list;
}

domain::MessageModel MessageDataMapper::toModel(const MessageData &data)
{
    // Stays empty when the message has no manager; a manager without an id or name still yields
    // one, with id 0 and "".
    std::optional<domain::MessageManagerModel> manager;
    if (data.manager)
        manager = domain::MessageManagerModel{.id = data.manager->id.value_or(0),
                                              .name = data.manager->name.value_or(QString())};
    return domain::MessageModel{
        .id = data.id.value_or(0),
        .text = data.text.value_or(QString()),
        .created = data.createDate.value_or(QString()),
        .manager = std::move(manager),
        .viewed = data.viewed.value_or(false),
    };
}

CreateTicketData CreateTicketDataMapper::toData(const domain::CreateTicketModel &model)
{
    // The domain's name travels as the wire title, and the department enum as its underlying
    // value.
    return CreateTicketData{.title = model.name, .text = model.text, .department = shared::value(model.department)};
}

CreateTicketMessageData CreateTicketMessageDataMapper::toData(const domain::CreateTicketMessageModel &model)
{
    return CreateTicketMessageData{.text = model.text};
}

} // namespace tervane::data
