/*
 * Answers the requests about the account itself: its profile, tags, allowed addresses, questions
 * and answers, password and deletion link. Tags and addresses live in FakeSettingsArea and follow
 * one pattern: a list with search and paging, a PUT that checks the whole batch before it stores
 * anything, and a DELETE by id. Both draw their ids from the same counter. The proxy routes read
 * these two lists when they attach entries to a proxy.
 */
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/area_paging.h"
#include "testing/fake_api/areas/area_routes.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/fake_api/fake_web_api.h"

namespace tervane::testing {

namespace {

using shared::Json;

// Wraps the message in a list under the field's name, as in {"color": ["This field is
// required."]}, with status 422.
FakeResponse fieldError(const char *field, const char *message)
{
    return FakeResponse::json({{field, Json::array({message})}}, 422);
}

// Tests the type only: an empty string passes, so callers that refuse blanks check for them
// separately. Once it returns true, object[key] can be read as a string without throwing.
bool hasText(const Json &object, const char *key)
{
    return object.is_object() && object.contains(key) && object[key].is_string();
}

// Removes the first entry with the id and returns at once, as the erase has made the iterator
// invalid. False means nothing was changed.
bool removeById(Json &list, qint64 id)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)["id"] == id) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// The server's search: the entries whose value holds the "query" text, all without one.
Json matching(const Json &items, const QUrlQuery &query)
{
    if (!query.hasQueryItem(QStringLiteral("query")))
        return items;
    const QString text = query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
    Json found = Json::array();
    for (const auto &item : items) {
        // The comparison is case-sensitive and looks anywhere in the text: "ork" finds "work" but
        // not "ORK". Entries without a text value drop out, though only when a search is made.
        if (hasText(item, "value") && shared::toQString(item["value"]).contains(text))
            found.push_back(item);
    }
    return found;
}

} // namespace

void registerSettingsRoutes(FakeWebApi &api)
{
    FakeApiState &state = api.state();
    const auto bearer = FakeWebApi::Access::bearer;

    api.route(QStringLiteral("GET"), QStringLiteral("/user"), [&state](const FakeRequest &) {
        // The profile draws on two areas: the balances come from billing, the id from settings.
        const auto &billing = state.area<FakeBillingArea>();
        return FakeResponse::json({{"email", FakeApiState::sampleEmail},
                                   {"id", state.area<FakeSettingsArea>().userId},
                                   {"balance", billing.balanceHundredths},
                                   {"partner_balance", billing.partnerBalance}});
    }, bearer);

    api.route(QStringLiteral("GET"), QStringLiteral("/tags"), [&state](const FakeRequest &request) {
        const Json found = matching(state.area<FakeSettingsArea>().tags, request.query);
        return FakeResponse::json(pageOf(found, request.query));
    }, bearer);

    // Adds to the tags and does not replace them, despite being a PUT. The answer is an empty
    // object, so a client has to fetch the list to learn the new ids.
    api.route(QStringLiteral("PUT"), QStringLiteral("/tags"), [&state](const FakeRequest &request) {
        auto &area = state.area<FakeSettingsArea>();
        const Json body = request.json();
        if (!body.is_array() || body.empty())
            return fieldError("non_field_errors", "Expected a list of items.");
        // The first pass only checks and the second stores. With one loop, a bad third tag would
        // leave the first two added although the client is told of an error.
        for (const auto &tag : body) {
            if (!hasText(tag, "value") || tag["value"].get<std::string>().empty())
                return fieldError("value", "This field may not be blank.");
            if (!hasText(tag, "color"))
                return fieldError("color", "This field is required.");
        }
        for (const auto &tag : body)
            area.tags.push_back({{"color", tag["color"]}, {"value", tag["value"]}, {"id", area.nextId++}});
        return FakeResponse::json(Json::object(), 201);
    }, bearer);

    api.route(QStringLiteral("DELETE"), QStringLiteral("/tags/<id>"), [&state](const FakeRequest &request) {
        const qint64 id = decimal(request.pathParameters.value(QStringLiteral("id")));
        // The id must come twice, in the path and as "tag_id", and both must agree. The comparison
        // stands first, so a mismatch answers 404 and removes nothing.
        if (decimal(request.query.queryItemValue(QStringLiteral("tag_id"))) != id
            || !removeById(state.area<FakeSettingsArea>().tags, id))
            return FakeResponse::json({{"detail", "Not found."}}, 404);
        return FakeResponse::empty(204);
    }, bearer);

    api.route(QStringLiteral("GET"), QStringLiteral("/accessips"), [&state](const FakeRequest &request) {
        const Json found = matching(state.area<FakeSettingsArea>().accessIps, request.query);
        return FakeResponse::json(pageOf(found, request.query));
    }, bearer);

    api.route(QStringLiteral("PUT"), QStringLiteral("/accessips"), [&state](const FakeRequest &request) {
        auto &area = state.area<FakeSettingsArea>();
        const Json body = request.json();
        if (!body.is_array() || body.empty())
            return fieldError("non_field_errors", "Expected a list of items.");
        // Checked in full before anything is stored, as with the tags.
        for (const auto &address : body) {
            if (!hasText(address, "value") || address["value"].get<std::string>().empty())
                return fieldError("value", "This field may not be blank.");
        }
        // Only "value" is required; a missing "name" is stored as an empty string. The shared
        // counter means that a tag and an address never get the same id from these routes.
        for (const auto &address : body)
            area.accessIps.push_back(
                {{"value", address["value"]}, {"name", address.value("name", Json(""))}, {"id", area.nextId++}});
        return FakeResponse::json(Json::object(), 201);
    }, bearer);

    api.route(QStringLiteral("DELETE"), QStringLiteral("/accessips/<id>"), [&state](const FakeRequest &request) {
        const qint64 id = decimal(request.pathParameters.value(QStringLiteral("id")));
        // The same double check as for tags, here with "accessip_id".
        if (decimal(request.query.queryItemValue(QStringLiteral("accessip_id"))) != id
            || !removeById(state.area<FakeSettingsArea>().accessIps, id))
            return FakeResponse::json({{"detail", "Not found."}}, 404);
        return FakeResponse::empty(204);
    }, bearer);

    api.route(QStringLiteral("GET"), QStringLiteral("/faq"), [&state](const FakeRequest &request) {
        const auto &faq = state.area<FakeSettingsArea>().faq;
        const QString language = request.query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
        // Another key is no error: it gets an empty category list with the normal status.
        if (request.query.queryItemValue(QStringLiteral("key")) != u"tervane_faq")
            return FakeResponse::json({{"categories", Json::array()}});
        // A language without an entry falls back to "en".
        return FakeResponse::json(faq.value(language, faq.value(QStringLiteral("en"))));
    }, bearer);

    api.route(QStringLiteral("POST"), QStringLiteral("/set-password"), [&state](const FakeRequest &request) {
        const Json body = request.json();
        // The type test has to come first, because get<std::string>() throws on anything but a
        // string.
        if (!hasText(body, "password") || body["password"].get<std::string>().size() < 6)
            return fieldError("password", "Ensure this field has at least 6 characters.");
        // The password of the sample account is the one that changes; the handler does not look at
        // who sent the request.
        if (FakeAccount *account = state.findAccount(QString::fromLatin1(FakeApiState::sampleEmail)))
            account->password = shared::toQString(body["password"]);
        return FakeResponse::json({{"status", "ok"}});
    }, bearer);

    api.route(QStringLiteral("POST"), QStringLiteral("/send-deletion-link"), [&state](const FakeRequest &) {
        // The counter is the only trace of the request.
        ++state.area<FakeSettingsArea>().deletionLinksSent;
        return FakeResponse::json({{"status", "sent"}});
    }, bearer);
}

} // namespace tervane::testing
