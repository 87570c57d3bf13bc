/*
 * Turns each ticket operation into one request on the REST client it holds and parses the JSON
 * answer where one is used. Each coroutine first copies the client pointer and builds any computed
 * path, query or body as a named local, then awaits the request and touches no member afterwards.
 * Errors raised by the request or by the parsing leave through the returned task.
 */
#include "data/tickets/tickets_api_service.h"

#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"

namespace tervane::data {

namespace {
// ticketPath(42, "/messages") gives "/tickets/42/messages"; the suffix brings its own slash and
// has to be Latin-1.
QString ticketPath(qint64 ticketId, const char *suffix)
{
    return QStringLiteral("/tickets/") + QString::number(ticketId) + QString::fromLatin1(suffix);
}

// Request arguments are built outside the co_await expressions and passed positionally: g++ 12
// mishandles braced temporaries inside coroutines.
shared::Json lastMessageQuery(qint64 lastMessageId)
{
    shared::Json query = shared::Json::object();
    query["last_message_id"] = lastMessageId;
    return query;
}
} // namespace

TicketsApiService::TicketsApiService(std::shared_ptr<RestApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<QList<TicketData>> TicketsApiService::fetchTickets(shared::Json query)
{
    // The local copy keeps the client alive while the coroutine is suspended, even if this service
    // is destroyed in the meantime.
    const auto client = _client;
    const shared::Json answer
        = co_await client->request(RestMethod::get, QStringLiteral("/tickets"), std::nullopt, std::move(query));
    co_return objectList<TicketData>(answer, "the answer", &TicketData::fromJson);
}

QCoro::Task<TicketData> TicketsApiService::createTicket(CreateTicketData ticket)
{
    const auto client = _client;
    shared::Json body = ticket.toJson();
    const shared::Json answer = co_await client->request(RestMethod::post, QStringLiteral("/ticket"), std::move(body));
    // Checked before parsing, so an array or a null ends in a WireFormatError that names the type
    // received.
    if (!answer.is_object())
        throw WireFormatError(std::string("Expected the new ticket, got ") + answer.type_name());
    co_return TicketData::fromJson(answer);
}

QCoro::Task<QList<MessageData>> TicketsApiService::fetchTicketMessages(qint64 ticketId, shared::Json query)
{
    const auto client = _client;
    QString path = ticketPath(ticketId, "/messages");
    const shared::Json answer = co_await client->request(RestMethod::get, std::move(path), std::nullopt, std::move(query));
    co_return objectList<MessageData>(answer, "the answer", &MessageData::fromJson);
}

QCoro::Task<> TicketsApiService::createTicketMessage(qint64 ticketId, CreateTicketMessageData message)
{
    const auto client = _client;
    QString path = ticketPath(ticketId, "/message");
    shared::Json body = message.toJson();
    co_await client->request(RestMethod::post, std::move(path), std::move(body));
}

QCoro::Task<> TicketsApiService::markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId)
{
    const auto client = _client;
    QString path = ticketPath(ticketId, "/mark-viewed");
    shared::Json query = lastMessageQuery(lastMessageId);
    // std::nullopt fills the body's place, so the id travels as a query parameter although this is
    // a POST.
    co_await client->request(RestMethod::post, std::move(path), std::nullopt, std::move(query));
}

} // namespace tervane::data
