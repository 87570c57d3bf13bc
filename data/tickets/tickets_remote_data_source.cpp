/*
 * Runs each ticket call as a coroutine that yields a plain domain value and hands it to
 * catchRemote, which supplies the shared::Result the interface promises. The load and send helpers
 * take the service as a shared_ptr by value, so it outlives a pending request even when the data
 * source is gone. Calls whose answer is not read go through an adapter that gives them a bool.
 */
#include "data/tickets/tickets_remote_data_source.h"

#include "data/network/remote_call.h"
#include "data/settings/wire_fields.h"
#include "data/tickets/tickets_api_service.h"
#include "data/tickets/tickets_mappers.h"

namespace tervane::data {

namespace {
QCoro::Task<domain::TicketListModel> loadTickets(std::shared_ptr<TicketsApiService> api, shared::Json query)
{
    // The query is copied into the request, not moved, because limit and offset are read from it
    // after the answer has arrived.
    const QList<TicketData> tickets = co_await api->fetchTickets(query);
    const qint64 count = tickets.size();
    // With {"limit": 20, "offset": 40} and 7 tickets received, the list has maxResults 20, page 40
    // and total 7; with an empty query it has 7, 0 and 7.
    co_return TicketDataMapper::toListModel(tickets, queryInteger(query, "limit").value_or(count),
                                            queryInteger(query, "offset").value_or(0), count);
}

QCoro::Task<domain::TicketModel> sendTicket(std::shared_ptr<TicketsApiService> api, CreateTicketData ticket)
{
    const TicketData created = co_await api->createTicket(std::move(ticket));
    co_return TicketDataMapper::toModel(created);
}

QCoro::Task<QList<domain::MessageModel>> loadMessages(std::shared_ptr<TicketsApiService> api, qint64 ticketId,
                                                      shared::Json query)
{
    const QList<MessageData> messages = co_await api->fetchTicketMessages(ticketId, std::move(query));
    QList<domain::MessageModel> models;
    models.reserve(messages.size());
    // The models keep the order of the answer; an empty answer gives an empty list, not an error.
    for (const auto &message : messages)
        models.append(MessageDataMapper::toModel(message));
    co_return models;
}

// Gives a task without a value the true that Result<bool> needs. It never yields false: a failed
// call throws at the co_await, and the co_return is not reached.
QCoro::Task<bool> ticketsCallSucceeded(QCoro::Task<> call)
{
    co_await std::move(call);
    co_return true;
}
} // namespace

TicketsRemoteDataSource::TicketsRemoteDataSource(std::shared_ptr<TicketsApiService> api)
    : _api(std::move(api))
{
}

QCoro::Task<shared::Result<domain::TicketListModel>> TicketsRemoteDataSource::fetchTickets(shared::Json query)
{
    return catchRemote(loadTickets(_api, std::move(query)));
}

QCoro::Task<shared::Result<domain::TicketModel>> TicketsRemoteDataSource::createTicket(CreateTicketData ticket)
{
    return catchRemote(sendTicket(_api, std::move(ticket)));
}

QCoro::Task<shared::Result<QList<domain::MessageModel>>> TicketsRemoteDataSource::fetchTicketMessages(
    qint64 ticketId, shared::Json query)
{
    return catchRemote(loadMessages(_api, ticketId, std::move(query)));
}

QCoro::Task<shared::Result<bool>> TicketsRemoteDataSource::createTicketMessage(qint64 ticketId,
                                                                              CreateTicketMessageData message)
{
    return catchRemote(ticketsCallSucceeded(_api->createTicketMessage(ticketId, std::move(message))));
}

QCoro::Task<shared::Result<bool>> TicketsRemoteDataSource::markTicketMessagesViewed(qint64 ticketId,
                                                                                   qint64 lastMessageId)
{
    return catchRemote(ticketsCallSucceeded(_api->markTicketMessagesViewed(ticketId, lastMessageId)));
}

} // namespace tervane::data
