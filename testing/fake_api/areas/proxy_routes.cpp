/*
 * Answers the proxy requests of the fake service: filtered lists and counts, searches, traffic,
 * comments, tags, allowed addresses and share links. List requests turn the query into a
 * ProxyFilter, collect pointers to the matching entries and copy just the page asked for. Requests
 * for one proxy go through findProxy and edit the stored JSON in place, so later lists show the
 * change. Tags and allowed addresses are picked from the account's own lists in FakeSettingsArea
 * and copied into the proxy.
 */
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/area_paging.h"
#include "testing/fake_api/areas/area_routes.h"
#include "testing/fake_api/fake_web_api.h"

#include <QSet>

#include <optional>

namespace tervane::testing {

namespace {

using shared::Json;

FakeResponse notFound()
{
    return FakeResponse::json({{"detail", "Not found."}}, 404);
}

// The list filters of a proxy query, read once per request: accounts run to thousands of proxies.
struct ProxyFilter {
    // A parameter that is absent leaves its optional empty and its test switched off, while one
    // that is present but blank still filters. The two flags are on only for the exact text
    // "true"; "1" counts as off.
    explicit ProxyFilter(const QUrlQuery &query)
        : status(query.hasQueryItem(QStringLiteral("status")) ? std::optional(query.queryItemValue(QStringLiteral("status")))
                                                              : std::nullopt)
        , id(query.hasQueryItem(QStringLiteral("id")) ? std::optional(decimal(query.queryItemValue(QStringLiteral("id"))))
                                                      : std::nullopt)
        , ids(queryValues(query, QStringLiteral("ids")))
        , ips(queryValues(query, QStringLiteral("ips")))
        , ipVersion(query.hasQueryItem(QStringLiteral("ip_version"))
                        ? std::optional(decimal(query.queryItemValue(QStringLiteral("ip_version"))))
                        : std::nullopt)
        , ipType(query.hasQueryItem(QStringLiteral("ip_type"))
                     ? std::optional(decimal(query.queryItemValue(QStringLiteral("ip_type"))))
                     : std::nullopt)
        , countries(queryValues(query, QStringLiteral("countries")))
        , excluded(queryValues(query, QStringLiteral("countries_exclude")))
        , withTags(query.queryItemValue(QStringLiteral("with_tags")) == u"true")
        , withAccessIps(query.queryItemValue(QStringLiteral("with_access_ips")) == u"true")
    {
    }

    // The given filters are joined with "and": the first that fails rejects the entry, and a
    // filter that was not given rejects nothing.
    [[nodiscard]] bool matches(const FakeProxyEntry &entry) const
    {
        const Json &proxy = entry.proxy;
        // A missing or non-numeric field reads as 0 instead of throwing, so such a proxy is
        // compared as if it held 0.
        const auto number = [&](const char *key) {
            const auto found = proxy.find(key);
            return found != proxy.end() && found->is_number() ? found->get<qint64>() : 0;
        };
        // The Json default makes value() hand over the field in whatever type it is stored; a
        // string default would throw on a number.
        const auto text = [&](const char *key) { return shared::toQString(proxy.value(key, Json())); };
        if (status && *status != entry.status)
            return false;
        if (id && *id != number("id"))
            return false;
        // Ids are compared as text, with the stored number written in plain decimal: 7 matches "7"
        // but not "007".
        if (!ids.isEmpty() && !ids.contains(QString::number(number("id"))))
            return false;
        if (!ips.isEmpty() && !ips.contains(text("ip")))
            return false;
        if (ipVersion && *ipVersion != number("ip_version"))
            return false;
        if (ipType && *ipType != number("ip_type"))
            return false;
        if (!countries.isEmpty() && !countries.contains(text("country_id")))
            return false;
        // Tested in addition to the list above, so a country named in both lists is left out.
        if (!excluded.isEmpty() && excluded.contains(text("country_id")))
            return false;
        return true;
    }

    // The proxy in the form the list answers with.
    [[nodiscard]] Json wire(const FakeProxyEntry &entry) const
    {
        // Works on a copy, since the erasing below must not touch the stored proxy. Erasing a key
        // that is not there does nothing.
        Json proxy = entry.proxy;
        if (!withTags)
            proxy.erase("tags");
        if (!withAccessIps)
            proxy.erase("access_ips");
        return proxy;
    }

    // For the optionals, no value means that the query did not ask; for the lists, being empty
    // means the same.
    std::optional<QString> status;
    std::optional<qint64> id;
    QStringList ids;
    QStringList ips;
    std::optional<qint64> ipVersion;
    std::optional<qint64> ipType;
    QStringList countries;
    QStringList excluded;
    // These two shape the answer in wire() and play no part in matches().
    bool withTags;
    bool withAccessIps;
};

// The pointers lead into area.proxies and keep its order. They hold only while that list is
// neither changed nor destroyed, so use them within the request and do not store them.
QList<const FakeProxyEntry *> matching(const FakeProxyArea &area, const ProxyFilter &filter)
{
    QList<const FakeProxyEntry *> entries;
    for (const auto &entry : area.proxies) {
        if (filter.matches(entry))
            entries.append(&entry);
    }
    return entries;
}

// The page of the matching proxies that "offset" and "limit" ask for; only those are copied.
Json pageOfMatching(const FakeProxyArea &area, const QUrlQuery &query)
{
    const ProxyFilter filter(query);
    const QList<const FakeProxyEntry *> entries = matching(area, filter);
    // A negative offset counts as 0, a negative limit means up to the end, and a limit of 0 gives
    // an empty page. With 5 matches, offset 3 and limit 10, end is min(5, 13) = 5 and entries 3
    // and 4 are sent. An offset past the end leaves the loop without a turn.
    const qint64 offset = qMax<qint64>(0, decimal(query.queryItemValue(QStringLiteral("offset"))));
    const qint64 limitValue = decimal(query.queryItemValue(QStringLiteral("limit")));
    const qint64 end = limitValue < 0 ? entries.size() : qMin<qint64>(entries.size(), offset + limitValue);
    Json page = Json::array();
    for (qint64 i = offset; i < end; ++i)
        page.push_back(filter.wire(*entries[i]));
    return page;
}

// Gives -1 for a proxy without a numeric id, so that the shortcut in findProxy can compare ids
// without a separate test.
qint64 proxyIdOf(const Json &proxy)
{
    const auto found = proxy.find("id");
    return found != proxy.end() && found->is_number() ? found->get<qint64>() : -1;
}

// Returns the stored JSON itself, so writing through the pointer changes the account. It is null
// when no proxy has the id, and it must not be kept across a change to the list.
Json *findProxy(FakeProxyArea &area, qint64 id)
{
    // Accounts of thousands of proxies hold them in id order with no gaps (generated ones do):
    // a connect asks for each of them, and a walk through the list per request made that quadratic.
    if (!area.proxies.isEmpty()) {
        // Takes the distance from the first id as the index: with ids from 100 on, 103 is looked
        // for at index 3. The id found there is compared before it is used, so gaps or another
        // order cost only the walk below and never give the wrong proxy.
        const qint64 guess = id - proxyIdOf(area.proxies.constFirst().proxy);
        if (guess >= 0 && guess < area.proxies.size() && proxyIdOf(area.proxies[guess].proxy) == id)
            return &area.proxies[guess].proxy;
    }
    for (auto &entry : area.proxies) {
        const auto found = entry.proxy.find("id");
        if (found != entry.proxy.end() && found->is_number() && found->get<qint64>() == id)
            return &entry.proxy;
    }
    return nullptr;
}

// The account objects (tags or allowed addresses) whose ids the body lists, or nothing when one
// is unknown.
std::optional<Json> pick(const Json &account, const Json &body)
{
    // A body of the wrong shape gives the same empty result as an unknown id, so callers answer
    // both alike.
    if (!body.is_object() || !body.contains("ids") || !body["ids"].is_array())
        return std::nullopt;
    Json picked = Json::array();
    // All or nothing: one unknown id drops the whole pick. The result follows the order of the
    // body and repeats an id that is listed twice, and an empty "ids" gives an empty list. An id
    // sent as a string counts as unknown.
    for (const auto &id : body["ids"]) {
        const auto found = std::find_if(account.begin(), account.end(),
                                        [&](const Json &item) { return id.is_number() && item["id"] == id; });
        if (found == account.end())
            return std::nullopt;
        picked.push_back(*found);
    }
    return picked;
}

bool removeById(Json &list, qint64 id)
{
    // The list can be null here: deleteFrom reaches it with operator[], which adds a null for a
    // key the proxy lacks.
    if (!list.is_array())
        return false;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)["id"] == id) {
            // Erasing invalidates the iterator, so the function must leave right after it. Only
            // the first entry with the id goes.
            list.erase(it);
            return true;
        }
    }
    return false;
}

// A share link of the proxy for the protocol, in the form the service issues.
Json shareLinkAnswer(const Json &proxy, const QString &protocol)
{
    // Only the address and the name after "#" depend on the proxy: id 7 ends in "#vless-7" or
    // "#ss-7". Anything but "vless" gets the second form, so the caller has to sort out other
    // protocols first.
    const std::string ip = proxy.value("ip", std::string());
    const std::string tag = std::to_string(proxy.value("id", 0));
    if (protocol == u"vless")
        return Json{{"link", "vless://8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b@" + ip
                                 + ":443?encryption=none&security=tls&type=tcp#vless-" + tag}};
    return Json{{"link", "ss://Y2hhY2hhMjAtaWV0Zi1wb2x5MTMwNTpzczEwMS1zZWNyZXQ@" + ip + ":8388#ss-" + tag}};
}

} // namespace

void registerProxyRoutes(FakeWebApi &api)
{
    FakeApiState &state = api.state();
    const auto bearer = FakeWebApi::Access::bearer;

    api.route(QStringLiteral("GET"), QStringLiteral("/proxies"), [&state](const FakeRequest &request) {
        return FakeResponse::json(pageOfMatching(state.area<FakeProxyArea>(), request.query));
    }, bearer);

    // Counts with the same filter as the list but ignores "offset" and "limit", so the number is
    // the total across pages.
    api.route(QStringLiteral("GET"), QStringLiteral("/proxies/count"), [&state](const FakeRequest &request) {
        return FakeResponse::json(
            {{"count", matching(state.area<FakeProxyArea>(), ProxyFilter(request.query)).size()}});
    }, bearer);

    // Searches for the text anywhere in the decimal id: "12" finds 12, 112 and 1205. Without
    // "query" the search text is empty, which any id contains, so all are listed. The ProxyFilter
    // parameters have no effect here.
    api.route(QStringLiteral("GET"), QStringLiteral("/proxies/ids"), [&state](const FakeRequest &request) {
        const QString search = request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        Json ids = Json::array();
        for (const auto &entry : state.area<FakeProxyArea>().proxies) {
            const qint64 id = entry.proxy.value("id", qint64(0));
            if (QString::number(id).contains(search))
                ids.push_back(id);
        }
        return FakeResponse::json(pageOf(ids, request.query));
    }, bearer);

    api.route(QStringLiteral("GET"), QStringLiteral("/proxies/ips"), [&state](const FakeRequest &request) {
        const QString search = request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        Json ips = Json::array();
        for (const auto &entry : state.area<FakeProxyArea>().proxies) {
            const QString ip = shared::toQString(entry.proxy.value("ip", Json()));
            if (ip.contains(search))
                ips.push_back(ip);
        }
        return FakeResponse::json(pageOf(ips, request.query));
    }, bearer);

    // Unknown ids are left out of the answer, while a known proxy without a record gets 0. The
    // keys are the ids as the client wrote them, and empty parts as in "5,,6" are skipped.
    api.route(QStringLiteral("GET"), QStringLiteral("/proxies/todays-traffic"), [&state](const FakeRequest &request) {
        const auto &area = state.area<FakeProxyArea>();
        Json traffic = Json::object();
        const QString ids = request.query.queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded);
        for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const qint64 proxyId = decimal(id);
            if (findProxy(state.area<FakeProxyArea>(), proxyId))
                traffic[id.toStdString()] = area.todaysTraffic.value(proxyId, 0);
        }
        return FakeResponse::json(traffic);
    }, bearer);

    api.route(QStringLiteral("GET"), QStringLiteral("/mtproxies"), [&state](const FakeRequest &request) {
        // A copy, so dropping the tags below leaves the stored entries whole.
        Json list = state.area<FakeProxyArea>().mtProxies;
        if (request.query.queryItemValue(QStringLiteral("with_tags")) != u"true") {
            for (auto &proxy : list)
                proxy.erase("tags");
        }
        return FakeResponse::json(pageOf(list, request.query));
    }, bearer);

    // The missing proxy is reported before the body is checked, so an unknown id gives 404 even
    // with a bad body. An empty string is accepted as content and blanks the comment.
    api.route(QStringLiteral("POST"), QStringLiteral("/proxy/<id>/comment"), [&state](const FakeRequest &request) {
        Json *proxy = findProxy(state.area<FakeProxyArea>(), decimal(request.pathParameters.value("id")));
        const Json body = request.json();
        if (!proxy)
            return notFound();
        if (!body.is_object() || !body.contains("content") || !body["content"].is_string())
            return FakeResponse::json({{"content", Json::array({"This field is required."})}}, 422);
        (*proxy)["comment"] = body["content"];
        return FakeResponse::json({{"status", "ok"}});
    }, bearer);

    // Makes the handler for one list of a proxy. The key and the accessor are captured by value
    // because the parameters are gone when requests arrive; the key is a bare pointer, so pass a
    // string literal.
    const auto putList = [&state](const char *key, const auto &accountList) {
        return [&state, key, accountList](const FakeRequest &request) {
            Json *proxy = findProxy(state.area<FakeProxyArea>(), decimal(request.pathParameters.value("id")));
            if (!proxy)
                return notFound();
            // The picked objects replace the proxy's whole list and are not added to it, so an
            // empty "ids" clears it. When the pick fails, the old list stays as it was.
            const auto picked = pick(accountList(state), request.json());
            if (!picked)
                return FakeResponse::json({{"ids", Json::array({"Unknown id."})}}, 422);
            (*proxy)[key] = *picked;
            return FakeResponse::json({{"status", "ok"}});
        };
    };
    // Makes the handler that takes one object off a proxy's list; the account's list keeps it.
    // idName must equal the placeholder in the route's path. The null test has to come first, as
    // the second half follows the pointer.
    const auto deleteFrom = [&state](const char *key, const char *idName) {
        return [&state, key, idName](const FakeRequest &request) {
            Json *proxy = findProxy(state.area<FakeProxyArea>(), decimal(request.pathParameters.value("proxy_id")));
            if (!proxy || !removeById((*proxy)[key], decimal(request.pathParameters.value(idName))))
                return notFound();
            return FakeResponse::empty(204);
        };
    };
    // These return copies, so a proxy's list shares nothing with the account's.
    const auto tags = [](FakeApiState &s) { return s.area<FakeSettingsArea>().tags; };
    const auto accessIps = [](FakeApiState &s) { return s.area<FakeSettingsArea>().accessIps; };
    api.route(QStringLiteral("POST"), QStringLiteral("/proxies/<id>/tags"), putList("tags", tags), bearer);
    api.route(QStringLiteral("DELETE"), QStringLiteral("/proxies/<proxy_id>/tags/<tag_id>"),
              deleteFrom("tags", "tag_id"), bearer);
    api.route(QStringLiteral("POST"), QStringLiteral("/proxies/<id>/accessips"), putList("access_ips", accessIps),
              bearer);
    api.route(QStringLiteral("DELETE"), QStringLiteral("/proxies/<proxy_id>/accessips/<accessip_id>"),
              deleteFrom("access_ips", "accessip_id"), bearer);

    api.route(QStringLiteral("POST"), QStringLiteral("/proxies/<id>/enable-protocol"),
              [&state](const FakeRequest &request) {
                  const Json *proxy = findProxy(state.area<FakeProxyArea>(), decimal(request.pathParameters.value("id")));
                  if (!proxy)
                      return notFound();
                  const Json body = request.json();
                  const QString protocol = body.is_object() ? shared::toQString(body.value("protocol", Json())) : QString();
                  // Any other protocol leaves the flag null, which the test below turns into the
                  // same 400 as a protocol the proxy has switched off.
                  const char *flag = protocol == u"vless"         ? "vless_enabled"
                                     : protocol == u"shadowsocks" ? "shadowsocks_enabled"
                                                                  : nullptr;
                  // The flag may be stored as a boolean, a number or a string, so false, 0, "0",
                  // null and a missing key all count as off; true, 1 or "1" pass. The proxy is
                  // only read here, and asking again gives the same link.
                  const Json enabled = flag ? proxy->value(flag, Json()) : Json();
                  if (!flag || enabled.is_null() || enabled == false || enabled == "0" || enabled == 0)
                      return FakeResponse::json({{"error", "protocol_not_available"}}, 400);
                  return FakeResponse::json(shareLinkAnswer(*proxy, protocol));
              }, bearer);
}

} // namespace tervane::testing
