/*
 * Passes each repository call on to the data source, after turning domain entities into wire
 * structs. None of these methods is a coroutine: the arguments are converted at once and the
 * source's task is returned unchanged, so results and failures reach the caller just as the source
 * reports them.
 */
#include "data/tickets/tickets_repository_impl.h"

#include "data/tickets/tickets_data_source.h"
#include "data/tickets/tickets_mappers.h"

namespace tervane::data {

TicketsRepositoryImpl::TicketsRepositoryImpl(std::shared_ptr<TicketsDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<shared::Result<domain::TicketListModel>> TicketsRepositoryImpl::fetchTickets(domain::QueryMap query)
{
    // The caller's query goes on unchecked, so any "limit" and "offset" must already be in it;
    // only fetchTicketMessages builds its own.
    return _remote->fetchTickets(std::move(query));
}

QCoro::Task<shared::Result<domain::TicketModel>> TicketsRepositoryImpl::createTicket(domain::CreateTicketModel ticket)
{
    return _remote->createTicket(CreateTicketDataMapper::toData(ticket));
}

QCoro::Task<shared::Result<bool>> TicketsRepositoryImpl::createTicketMessage(qint64 ticketId,
                                                                            domain::CreateTicketMessageModel message)
{
    return _remote->createTicketMessage(ticketId, CreateTicketMessageDataMapper::toData(message));
}

QCoro::Task<shared::Result<QList<domain::MessageModel>>> TicketsRepositoryImpl::fetchTicketMessages(qint64 ticketId,
                                                                                                   qint64 limit,
                                                                                                   qint64 offset)
{
    // Both keys are set even when they are 0, and neither value is range-checked here.
    shared::Json query = shared::Json::object();
    query["limit"] = limit;
    query["offset"] = offset;
    return _remote->fetchTicketMessages(ticketId, std::move(query));
}

QCoro::Task<shared::Result<bool>> TicketsRepositoryImpl::markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId)
{
    return _remote->markTicketMessagesViewed(ticketId, lastMessageId);
}

} // namespace tervane::data
