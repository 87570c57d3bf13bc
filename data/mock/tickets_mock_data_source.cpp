/*
 * Answers the ticket calls from samples built in the constructor: a JSON array of tickets and a
 * map from ticket id to conversation. Fetches turn that JSON into entities on each call, tickets
 * through TicketData and TicketDataMapper, messages through _messageFromLegacyJson. Creating a
 * ticket or a message and marking messages viewed only log and answer, leaving both members as
 * they were, so a new ticket does not show up in the next list.
 */
#include "data/mock/tickets_mock_data_source.h"

#include "data/settings/wire_fields.h"
#include "data/tickets/tickets_mappers.h"
#include "shared/logging/log.h"

namespace tervane::data {

using shared::Json;
using shared::Result;

namespace {
// The one date fills both create_date and update_date, so a sample ticket reads as unchanged since
// it was opened.
Json ticket(qint64 id, const char *title, const char *created, bool closed)
{
    Json json = Json::object();
    json["id"] = id;
    json["title"] = title;
    json["department"] = 1;
    json["create_date"] = created;
    json["update_date"] = created;
    json["new_messages"] = false;
    json["closed"] = closed;
    return json;
}

// One line of an older conversation; fromAgent picks "admin_id" over "user_id".
Json line(const char *text, const char *created, bool fromAgent)
{
    // No "id" is written, so each message mapped from such a line gets id 0. Just one of the two
    // sender keys is set, and that key alone tells whose message it is.
    Json json = Json::object();
    json["text"] = text;
    json["created"] = created;
    json[fromAgent ? "admin_id" : "user_id"] = fromAgent ? 7 : 1;
    return json;
}

// The body is optional because some calls, such as marking messages viewed, have no request JSON
// to show.
void logCall(const QString &description, const QString &method, const Json &response,
             const std::optional<Json> &body = std::nullopt)
{
    shared::Log::requestMock(description, false, method, QString::fromUtf8(shared::toBytes(response)),
                             body ? std::optional<QString>(QString::fromUtf8(shared::toBytes(*body))) : std::nullopt);
}
} // namespace

TicketsMockDataSource::TicketsMockDataSource()
{
    _tickets = Json::array({
        ticket(1284, "Не работает прокси", "2025-11-24T09:15:13.676Z", false),
        ticket(1279, "Вопрос по оплате", "2025-11-20T14:02:41.120Z", false),
        ticket(1268, "Смена IP-адреса", "2025-11-11T08:47:05.004Z", true),
    });
    // The keys must repeat the ticket ids above; a ticket without an entry here would show an
    // empty conversation.
    _conversations[1284] = Json::array({
        line("Здравствуйте! Прокси перестал подключаться.", "12:18", false),
        line("Добрый день! Уже проверяем, подождите немного.", "12:21", true),
        line("Спасибо, жду.", "12:22", false),
    });
    _conversations[1279] = Json::array({
        line("Не вижу платёж на балансе.", "09:40", false),
        line("Платёж зачислен, обновите страницу.", "09:55", true),
    });
    _conversations[1268] = Json::array({
        line("Можно сменить IP-адрес прокси?", "16:03", false),
        line("Да, укажите номер прокси.", "16:10", true),
        line("Номер 44.", "16:11", false),
        line("Готово, адрес сменён.", "16:30", true),
        line("Спасибо!", "16:31", false),
        line("Обращайтесь. Закрываю обращение.", "16:35", true),
    });
}

// Missing fields are not an error: the id falls back to 0 and the texts to empty strings.
domain::MessageModel TicketsMockDataSource::_messageFromLegacyJson(const Json &message)
{
    std::optional<domain::MessageManagerModel> manager;
    // Without "admin_id" the manager stays unset, which marks the message as the customer's;
    // "user_id" is not read.
    if (const auto adminId = optionalInteger(message, "admin_id"))
        manager = domain::MessageManagerModel{.id = *adminId, .name = QString()};
    return domain::MessageModel{
        .id = optionalInteger(message, "id").value_or(0),
        .text = optionalText(message, "text").value_or(QString()),
        .created = optionalText(message, "created").value_or(QString()),
        .manager = std::move(manager),
        .viewed = false,
    };
}

QCoro::Task<Result<domain::TicketListModel>> TicketsMockDataSource::fetchTickets(Json query)
{
    logCall(QStringLiteral("Fetch tickets"), QStringLiteral("fetchTickets"), _tickets, query);
    QList<TicketData> tickets;
    for (const auto &json : _tickets)
        tickets.append(TicketData::fromJson(json));
    // The limit and offset are passed on as page figures only; the list itself is not cut.
    co_return TicketDataMapper::toListModel(tickets, queryInteger(query, "limit").value_or(tickets.size()),
                                            queryInteger(query, "offset").value_or(0), tickets.size());
}

QCoro::Task<Result<domain::TicketModel>> TicketsMockDataSource::createTicket(CreateTicketData ticket)
{
    TicketData data;
    // The title travels in titleQustion and the text in titleAnswer. The id is not set, so the new
    // ticket keeps the default one.
    data.titleQustion = ticket.title;
    data.titleAnswer = ticket.text;
    data.department = ticket.department;
    logCall(QStringLiteral("Create ticket"), QStringLiteral("createTicket"), data.toJson(), ticket.toJson());
    co_return TicketDataMapper::toModel(data);
}

QCoro::Task<Result<QList<domain::MessageModel>>> TicketsMockDataSource::fetchTicketMessages(qint64 ticketId,
                                                                                           Json query)
{
    // value() with a default leaves the map alone for an unknown id, where operator[] would insert
    // an entry, and it gives an empty array to walk through.
    const Json conversation = _conversations.value(ticketId, Json::array());
    logCall(QStringLiteral("Fetch ticket messages"), QStringLiteral("fetchTicketMessages"), conversation, query);
    // A negative offset is raised to 0, because the index is cast to size_t below and -1 would
    // become a huge position.
    const qint64 offset = qMax<qint64>(0, queryInteger(query, "offset").value_or(0));
    // Without a limit the whole conversation fits. A limit of 0 or less yields no messages, as the
    // loop condition fails at once.
    const qint64 limit = queryInteger(query, "limit").value_or(qint64(conversation.size()));
    QList<domain::MessageModel> messages;
    // Stops at the end of the conversation or at the limit, whichever comes first. Offset 10 in a
    // conversation of three never enters the loop.
    for (qint64 i = offset; i < qint64(conversation.size()) && qint64(messages.size()) < limit; ++i)
        messages.append(_messageFromLegacyJson(conversation[size_t(i)]));
    co_return messages;
}

QCoro::Task<Result<bool>> TicketsMockDataSource::createTicketMessage(qint64 ticketId, CreateTicketMessageData message)
{
    // The logged response is a plain true, the same as the answer given below.
    logCall(QStringLiteral("Create ticket message %1").arg(ticketId), QStringLiteral("createTicketMessage"), Json(true),
            message.toJson());
    co_return true;
}

QCoro::Task<Result<bool>> TicketsMockDataSource::markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId)
{
    logCall(QStringLiteral("Mark ticket %1 messages viewed up to %2").arg(ticketId).arg(lastMessageId),
            QStringLiteral("markTicketMessagesViewed"), Json(true));
    co_return true;
}

} // namespace tervane::data
