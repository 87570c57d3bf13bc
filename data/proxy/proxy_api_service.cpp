/*
 * Turns typed calls into HTTP requests: each method builds a path, a query and sometimes a body,
 * and awaits the shared REST client. The two list fetches parse the answer into wire models, while
 * counts, ids, addresses and traffic go back as raw JSON for the mappers to check. Adding to and
 * deleting from a proxy's lists share two helper coroutines. The members are read only before the
 * first suspension and shared pointers are copied into the coroutine, so a request under way
 * doesn't depend on the service object staying alive. The public IP lookup bypasses the REST
 * client and uses a short-lived one.
 */
#include "data/proxy/proxy_api_service.h"

#include "data/network/http_client.h"
#include "data/network/http_client_builder.h"
#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"
#include "data/settings/wire_fields.h"

#include <QStringList>

namespace tervane::data {

namespace {
// Joins the parts as they are, so the slashes must be in prefix and suffix: "/proxies/", 42 and
// "/tags" give "/proxies/42/tags".
QString idPath(const char *prefix, qint64 id, const char *suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(id) + QString::fromLatin1(suffix);
}

// {key: value}. Request arguments are built outside the co_await expressions and passed
// positionally: g++ 12 mishandles braced temporaries inside coroutines.
shared::Json single(const char *key, shared::Json value)
{
    shared::Json object = shared::Json::object();
    object[key] = std::move(value);
    return object;
}

// A proxy's lists (tags, access IPs) are added to under "/proxies/<id>/<list>" and an item is
// removed at "/proxies/<id>/<list>/<item id>", both ids taken from the query.
QCoro::Task<> requestAddToProxyList(std::shared_ptr<RestApiClient> client, const char *list, shared::Json body,
                                    qint64 proxyId)
{
    QString path = idPath("/proxies/", proxyId, list);
    // The id travels twice, in the path and again as the "proxy_id" query argument.
    shared::Json query = single("proxy_id", proxyId);
    co_await client->request(RestMethod::post, std::move(path), std::move(body), std::move(query));
}

// The query must hold both "proxy_id" and the key named by itemKey, because the path is built from
// them and an id that can't be read counts as 0.
QCoro::Task<> requestDeleteFromProxyList(std::shared_ptr<RestApiClient> client, const char *listPrefix,
                                         const char *itemKey, shared::Json query)
{
    const qint64 proxyId = queryInteger(query, "proxy_id").value_or(0);
    const qint64 itemId = queryInteger(query, itemKey).value_or(0);
    // listPrefix ends with a slash so the item id can follow directly: proxy 42 with "/tags/" and
    // item 7 gives "/proxies/42/tags/7".
    QString path = idPath("/proxies/", proxyId, listPrefix) + QString::number(itemId);
    // The query is moved only here, after both ids were read from it, and it still contains them
    // when sent. std::nullopt stands for no body.
    co_await client->request(RestMethod::delete_, std::move(path), std::nullopt, std::move(query));
}

// Closes the lookup's client on every way out of the coroutine.
struct ClientCloser {
    std::shared_ptr<HttpClient> client;
    // Runs when the coroutine returns, when fetch or the parsing throws, and when a suspended task
    // is destroyed together with its frame.
    ~ClientCloser() { client->close(); }
};
} // namespace

ProxyApiService::ProxyApiService(std::shared_ptr<RestApiClient> client, std::shared_ptr<const HttpClientBuilder> builder,
                                 QString publicIpInfoUrl)
    : _client(std::move(client))
    , _builder(std::move(builder))
    , _publicIpInfoUrl(std::move(publicIpInfoUrl))
{
}

QCoro::Task<QList<ProxyData>> ProxyApiService::requestFetchProxy(shared::Json query)
{
    // A local share keeps the client alive across the suspension, even if this service is
    // destroyed meanwhile. The other coroutines here do the same.
    const auto client = _client;
    const shared::Json answer = co_await client->request(RestMethod::get, QStringLiteral("/proxies"), std::nullopt,
                                                         std::move(query));
    co_return objectList<ProxyData>(answer, "the answer", &ProxyData::fromJson);
}

QCoro::Task<shared::Json> ProxyApiService::requestFetchProxyCount(shared::Json query)
{
    const auto client = _client;
    co_return co_await client->request(RestMethod::get, QStringLiteral("/proxies/count"), std::nullopt,
                                       std::move(query));
}

QCoro::Task<shared::Json> ProxyApiService::requestFetchProxyIds(shared::Json query)
{
    const auto client = _client;
    co_return co_await client->request(RestMethod::get, QStringLiteral("/proxies/ids"), std::nullopt, std::move(query));
}

QCoro::Task<shared::Json> ProxyApiService::requestFetchProxyIps(shared::Json query)
{
    const auto client = _client;
    co_return co_await client->request(RestMethod::get, QStringLiteral("/proxies/ips"), std::nullopt, std::move(query));
}

QCoro::Task<shared::Json> ProxyApiService::requestFetchTodaysTraffic(QList<qint64> proxyIds)
{
    const auto client = _client;
    QStringList ids;
    // Ids 3, 5 and 8 become the single argument ids="3,5,8", in the given order and with
    // duplicates kept. An empty list still sends the request, with an empty value.
    ids.reserve(proxyIds.size());
    for (const qint64 id : proxyIds)
        ids << QString::number(id);
    shared::Json query = single("ids", ids.join(QLatin1Char(',')));
    co_return co_await client->request(RestMethod::get, QStringLiteral("/proxies/todays-traffic"), std::nullopt,
                                       std::move(query));
}

QCoro::Task<QList<MtProxyData>> ProxyApiService::requestFetchMtProxies(shared::Json query)
{
    const auto client = _client;
    const shared::Json answer = co_await client->request(RestMethod::get, QStringLiteral("/mtproxies"), std::nullopt,
                                                         std::move(query));
    co_return objectList<MtProxyData>(answer, "the answer", &MtProxyData::fromJson);
}

QCoro::Task<> ProxyApiService::setNote(shared::Json body, qint64 proxyId)
{
    const auto client = _client;
    QString path = idPath("/proxy/", proxyId, "/comment");
    // Unlike the list requests, this one sends no query; the id is only in the path.
    co_await client->request(RestMethod::post, std::move(path), std::move(body));
}

QCoro::Task<> ProxyApiService::putTags(shared::Json body, qint64 proxyId)
{
    // Not a coroutine itself: it hands back the helper's task, and _client is copied into the
    // helper's by-value parameter, so no local share is needed.
    return requestAddToProxyList(_client, "/tags", std::move(body), proxyId);
}

QCoro::Task<> ProxyApiService::deleteTag(shared::Json query)
{
    // The helper looks up the tag's id under "tag_id"; the key has to match what callers put into
    // the query.
    return requestDeleteFromProxyList(_client, "/tags/", "tag_id", std::move(query));
}

QCoro::Task<> ProxyApiService::putAccessIp(shared::Json body, qint64 proxyId)
{
    return requestAddToProxyList(_client, "/accessips", std::move(body), proxyId);
}

QCoro::Task<> ProxyApiService::deleteAccessIp(shared::Json query)
{
    // Same removal as for tags, but the item id is read from "accessip_id".
    return requestDeleteFromProxyList(_client, "/accessips/", "accessip_id", std::move(query));
}

QCoro::Task<shared::Json> ProxyApiService::requestEnableProtocol(qint64 proxyId, QString protocol)
{
    const auto client = _client;
    QString path = idPath("/proxies/", proxyId, "/enable-protocol");
    shared::Json body = single("protocol", protocol);
    co_return co_await client->request(RestMethod::post, std::move(path), std::move(body));
}

QCoro::Task<PublicIpInfoData> ProxyApiService::requestPublicIpInfo()
{
    // The closer owns the new client from the moment it exists, so no later step can leave it
    // open. The builder and the URL are both used before the first co_await.
    const ClientCloser lookup{_builder->createClient(BaseOptions{
        .baseUrl = _publicIpInfoUrl,
        .connectTimeout = publicIpTimeout,
        .receiveTimeout = publicIpTimeout,
    })};
    HttpRequest request = lookup.client->newRequest(QByteArrayLiteral("GET"), QStringLiteral("/"));
    const HttpResponse response = co_await lookup.client->fetch(std::move(request));
    // An empty answer reads as an empty object (and then fails the address check).
    if (response.body.is_null() || (response.body.is_string() && response.body.get<std::string>().empty()))
        co_return PublicIpInfoData{};
    // A non-empty string, an array or a number ends here, and the message names the type received,
    // for example "The IP-information answer is array, not a JSON object".
    if (!response.body.is_object())
        throw WireFormatError(std::string("The IP-information answer is ") + response.body.type_name()
                              + ", not a JSON object");
    // Fields that are missing pass through as empty strings; this method doesn't judge whether the
    // address is usable.
    co_return PublicIpInfoData::fromJson(response.body);
}

} // namespace tervane::data
