/*
 * Keeps the paged ticket list and passes every ticket request through the shared request handler.
 * A coroutine that uses the list or its flags after a wait first notes _generation, then compares
 * it once the answer is in; clearData() raises the number, so answers meant for an earlier session
 * change nothing. Pages are merged by id and counted in _offset, from which the next request
 * starts. The state is written inside actions, with a signal for each changed property.
 */
#include "app/logic/tickets/tickets_service.h"

#include "app/logic/tickets/tickets_merge.h"
#include "app/network/network_request_handler.h"
#include "domain/usecases/tickets/create_ticket_message_use_case.h"
#include "domain/usecases/tickets/create_ticket_use_case.h"
#include "domain/usecases/tickets/fetch_ticket_messages_use_case.h"
#include "domain/usecases/tickets/fetch_tickets_use_case.h"
#include "domain/usecases/tickets/mark_ticket_messages_viewed_use_case.h"
#include "shared/json/json.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace tervane::app {

using shared::Json;

TicketsService::TicketsService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

TicketsService::~TicketsService() = default;

QCoro::Task<> TicketsService::init()
{
    // The service may be destroyed while the coroutine is suspended. This pointer then turns null,
    // so it is tested before any member is touched again.
    QPointer<TicketsService> self(this);
    const quint64 generation = _generation;
    {
        shared::Action action;
        setIsInitTickets(true);
    }
    // The exception is held back until the flag has been lowered, then passed on to the caller;
    // otherwise a throwing load would leave isInitTickets raised.
    std::exception_ptr error;
    try {
        co_await fetchTickets(true);
    } catch (...) {
        error = std::current_exception();
    }
    // After a sign-out the flag belongs to the next account's first load.
    if (self && generation == _generation) {
        shared::Action action;
        setIsInitTickets(false);
    }
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<bool> TicketsService::fetchTickets(bool isClear)
{
    if (_isFetching)
        co_return false;
    QPointer<TicketsService> self(this);
    _isFetching = true;
    const quint64 generation = _generation;
    Json query = Json::object();
    query["limit"] = ticketsPageSize;
    query["offset"] = isClear ? 0 : _offset;
    // The request captures copies of the shared pointers instead of this, so the use cases stay
    // alive for it even if the service goes away.
    const auto useCases = _useCases;
    auto request = [useCases, query] { return useCases.fetchTicketsUseCase->execute(query); };
    std::optional<domain::TicketListModel> page;
    try {
        page = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    } catch (...) {
        // The fetch lock is released on an exception too, or every later fetch would be refused.
        // After a sign-out it is left alone, as it may already belong to a newer fetch.
        if (self && generation == _generation)
            _isFetching = false;
        throw;
    }
    // A sign-out in the meantime has reset the flag and forgotten the list this page belonged to.
    if (!self || generation != _generation)
        co_return false;
    _isFetching = false;
    if (!page) {
        // Only a failed first page with nothing listed counts as a failed load. If 50 tickets are
        // already listed, a failed refresh or next page leaves them in place and raises no flag.
        if ((isClear || _offset == 0) && _tickets.isEmpty()) {
            shared::Action action;
            shared::assign(this, _isTicketsLoadFailed, true, &TicketsService::isTicketsLoadFailedChanged);
        }
        co_return false;
    }

    shared::Action action;
    shared::assign(this, _isTicketsLoadFailed, false, &TicketsService::isTicketsLoadFailedChanged);
    // Clearing waits until the new page is in hand, so a failed refresh keeps the old list. The
    // count restarts as well: from 100, a first page of 50 leaves _offset at 50, not 150.
    if (isClear) {
        _tickets.clear();
        _offset = 0;
    }
    mergeTickets(_tickets, page->items);
    // Counts the entries received, not the length of the list. The two can differ, because a
    // created ticket is added without a fetch and a repeated one is merged in place.
    _offset += page->items.size();
    shared::notify(this, &TicketsService::ticketsChanged);
    // A full page means there may be more: 50 items keep paging on, 49 end it. With exactly 100
    // tickets, a third, empty page ends it.
    setIsMoreTickets(page->items.size() == ticketsPageSize);
    co_return true;
}

QCoro::Task<std::optional<QList<domain::MessageModel>>> TicketsService::messagesByTicketId(qint64 ticketId,
                                                                                           qint64 offset)
{
    QPointer<TicketsService> self(this);
    const quint64 generation = _generation;
    const auto useCases = _useCases;
    auto request = [useCases, ticketId, offset] {
        return useCases.fetchTicketMessagesUseCase->execute(ticketId, offset);
    };
    const auto page = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    // The account signed out meanwhile: its conversation is not shown, nor marked read on its behalf.
    if (!self || generation != _generation)
        co_return QList<domain::MessageModel>{};
    if (!page)
        co_return std::nullopt;
    QList<domain::MessageModel> messages = *page;
    if (offset == 0) {
        // Takes the highest id wherever it stands in the page. Starting from 0 leaves out messages
        // without an id, so an empty page or one with no ids sends no viewed request.
        qint64 newestId = 0;
        for (const auto &message : messages)
            newestId = std::max(newestId, message.id);
        // The answer is ignored: a mark that comes back false does not keep the messages from
        // being returned.
        if (newestId > 0)
            co_await markMessagesViewed(ticketId, newestId);
    }
    co_return messages;
}

QCoro::Task<bool> TicketsService::markMessagesViewed(qint64 ticketId, qint64 lastMessageId)
{
    QPointer<TicketsService> self(this);
    const auto useCases = _useCases;
    auto request = [useCases, ticketId, lastMessageId] {
        return useCases.markTicketMessagesViewedUseCase->execute(ticketId, lastMessageId);
    };
    const quint64 generation = _generation;
    const auto answer = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    const bool viewed = answer.value_or(false);
    // The caller still learns the request's result when the service is gone or the session has
    // changed; only the list update is skipped.
    if (!viewed || !self || generation != _generation)
        co_return viewed;

    const auto found = std::find_if(_tickets.begin(), _tickets.end(),
                                    [ticketId](const domain::TicketModel &ticket) { return ticket.id == ticketId; });
    if (found != _tickets.end()) {
        // The changes are made on a copy and compared with the listed ticket, so marking an
        // already seen ticket again sends no signal.
        domain::TicketModel seen = *found;
        if (seen.state == domain::TicketState::waiting)
            seen.state = domain::TicketState::open;
        seen.hasNewMessages = false;
        seen.changeStateDate.clear();
        seen.lastMessageDate.clear();
        if (!(seen == *found)) {
            shared::Action action;
            *found = seen;
            shared::notify(this, &TicketsService::ticketsChanged);
        }
    }
    co_return true;
}

QCoro::Task<bool> TicketsService::createTicket(domain::CreateTicketModel ticket)
{
    QPointer<TicketsService> self(this);
    const auto useCases = _useCases;
    auto request = [useCases, ticket] { return useCases.createTicketUseCase->execute(ticket); };
    const quint64 generation = _generation;
    auto created = co_await _requests->handle(request);
    if (!created)
        co_return false;
    // Created just before a sign-out: the ticket belongs to a list that is gone.
    if (self && generation == _generation) {
        shared::Action action;
        const qint64 id = created->id;
        // A page fetched while the creation was under way may already hold this ticket; removing
        // it first keeps the id unique. The id is copied before the ticket is moved from.
        _tickets.removeIf([id](const domain::TicketModel &listed) { return listed.id == id; });
        _tickets.prepend(std::move(*created));
        shared::notify(this, &TicketsService::ticketsChanged);
    }
    co_return true;
}

// Touches no member after the wait, so it needs neither the pointer check nor the generation
// check. The list is left as it is; showing the new reply is up to the caller.
QCoro::Task<bool> TicketsService::createTicketMessage(qint64 ticketId, QString text)
{
    const auto useCases = _useCases;
    const domain::CreateTicketMessageModel message{.text = std::move(text)};
    auto request = [useCases, ticketId, message] {
        return useCases.createTicketMessageUseCase->execute(ticketId, message);
    };
    const auto answer = co_await _requests->handle(request);
    co_return answer.value_or(false);
}

void TicketsService::clearData()
{
    // Suspended coroutines see the new number and drop their results. They will not release the
    // fetch lock either, so it is released here, letting the next account load at once.
    ++_generation;
    _isFetching = false;
    _offset = 0;
    shared::Action action;
    if (!_tickets.isEmpty()) {
        _tickets.clear();
        shared::notify(this, &TicketsService::ticketsChanged);
    }
    // Back to the starting value: a last short page of the old account must not stop paging for
    // the next one.
    setIsMoreTickets(true);
    setIsInitTickets(false);
    shared::assign(this, _isTicketsLoadFailed, false, &TicketsService::isTicketsLoadFailedChanged);
}

void TicketsService::setIsMoreTickets(bool value)
{
    shared::assign(this, _isMoreTickets, value, &TicketsService::isMoreTicketsChanged);
}

void TicketsService::setIsInitTickets(bool value)
{
    shared::assign(this, _isInitTickets, value, &TicketsService::isInitTicketsChanged);
}

} // namespace tervane::app

#include "moc_tickets_service.cpp"
