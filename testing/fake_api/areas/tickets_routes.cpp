/*
 * Answers the support ticket requests: listing and opening tickets, reading and writing messages,
 * and marking them as viewed. FakeTicketsArea keeps the tickets in one list and their messages in
 * a map by ticket id, and opening a ticket fills both. Tickets and messages take their ids from
 * one counter, so ids rise in the order of creation, which marking as viewed relies on. Fixed
 * dates keep the answers the same from run to run.
 */
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/area_paging.h"
#include "testing/fake_api/areas/area_routes.h"
#include "testing/fake_api/fake_web_api.h"

namespace tervane::testing {

namespace {

using shared::Json;

// Returns the stored ticket for reading or editing, or null. Opening a ticket inserts at the front
// of the list and can move the others, so do not hold the pointer across that.
Json *findTicket(FakeTicketsArea &area, qint64 id)
{
    for (auto &ticket : area.tickets) {
        if (ticket["id"] == id)
            return &ticket;
    }
    return nullptr;
}

FakeResponse notFound()
{
    return FakeResponse::json({{"detail", "Not found."}}, 404);
}

} // namespace

void registerTicketsRoutes(FakeWebApi &api)
{
    FakeApiState &state = api.state();
    const auto bearer = FakeWebApi::Access::bearer;

    api.route(QStringLiteral("GET"), QStringLiteral("/tickets"), [&state](const FakeRequest &request) {
        return FakeResponse::json(pageOf(state.area<FakeTicketsArea>().tickets, request.query));
    }, bearer);

    api.route(QStringLiteral("POST"), QStringLiteral("/ticket"), [&state](const FakeRequest &request) {
        auto &area = state.area<FakeTicketsArea>();
        const Json body = request.json();
        // is_object() comes first because value() throws on other types. A missing key reads as
        // null and fails its type test. The department must be a whole number, and "text" may be
        // empty while "title" may not.
        const bool valid = body.is_object() && body.value("title", Json()).is_string()
                           && body.value("text", Json()).is_string() && body.value("department", Json()).is_number_integer();
        if (!valid || body["title"].get<std::string>().empty())
            return FakeResponse::json({{"title", Json::array({"This field may not be blank."})}}, 422);
        // The ticket takes the first id and its opening message the next: from 10, the ticket is
        // 10, the message 11, and the counter ends at 12.
        const qint64 id = area.nextId++;
        const Json ticket{{"id", id},           {"title", body["title"]},  {"first_message", body["text"]},
                          {"department", body["department"]}, {"create_date", "2025-12-01T12:00:00.000Z"},
                          {"update_date", "2025-12-01T12:00:00.000Z"}, {"new_messages", false}, {"closed", false}};
        // Put at the front, so the newest ticket leads the list.
        area.tickets.insert(area.tickets.begin(), ticket);
        area.messages[id] = Json::array({{{"id", area.nextId++}, {"text", body["text"]}, {"manager", nullptr},
                                          {"create_date", "2025-12-01T12:00:00.000Z"}, {"viewed", true}}});
        return FakeResponse::json(ticket, 201);
    }, bearer);

    api.route(QStringLiteral("GET"), QStringLiteral("/tickets/<id>/messages"), [&state](const FakeRequest &request) {
        auto &area = state.area<FakeTicketsArea>();
        const qint64 id = decimal(request.pathParameters.value(QStringLiteral("id")));
        if (!findTicket(area, id))
            return notFound();
        // A ticket without stored messages gives an empty page and not a 404.
        return FakeResponse::json(pageOf(area.messages.value(id, Json::array()), request.query));
    }, bearer);

    api.route(QStringLiteral("POST"), QStringLiteral("/tickets/<id>/message"), [&state](const FakeRequest &request) {
        auto &area = state.area<FakeTicketsArea>();
        const qint64 id = decimal(request.pathParameters.value(QStringLiteral("id")));
        Json *ticket = findTicket(area, id);
        if (!ticket)
            return notFound();
        const Json body = request.json();
        // Checks run in a fixed order: unknown ticket 404, blank text 422, closed ticket 400. A
        // blank text to a closed ticket thus gives 422.
        if (!body.is_object() || !body.value("text", Json()).is_string() || body["text"].get<std::string>().empty())
            return FakeResponse::json({{"text", Json::array({"This field may not be blank."})}}, 422);
        if ((*ticket)["closed"] == true)
            return FakeResponse::json({{"error", "ticket_closed"}}, 400);
        area.messages[id].push_back({{"id", area.nextId++}, {"text", body["text"]}, {"manager", nullptr},
                                     {"create_date", "2025-12-01T12:05:00.000Z"}, {"viewed", true}});
        return FakeResponse::json({{"status", "ok"}}, 201);
    }, bearer);

    api.route(QStringLiteral("POST"), QStringLiteral("/tickets/<id>/mark-viewed"), [&state](const FakeRequest &request) {
        auto &area = state.area<FakeTicketsArea>();
        const qint64 id = decimal(request.pathParameters.value(QStringLiteral("id")));
        Json *ticket = findTicket(area, id);
        const qint64 last = decimal(request.query.queryItemValue(QStringLiteral("last_message_id")));
        if (!ticket)
            return notFound();
        // A negative number is treated as a missing parameter.
        if (last < 0)
            return FakeResponse::json({{"last_message_id", Json::array({"This field is required."})}}, 422);
        // Marks messages up to and including the given id: with 11, 12 and 15 stored, 12 marks the
        // first two and leaves 15 as it is.
        for (auto &message : area.messages[id]) {
            if (message["id"].get<qint64>() <= last)
                message["viewed"] = true;
        }
        // Keeps the number as sent, even if no message has that id.
        area.viewedUpTo[id] = last;
        (*ticket)["new_messages"] = false;
        return FakeResponse::json({{"status", "ok"}});
    }, bearer);
}

} // namespace tervane::testing
