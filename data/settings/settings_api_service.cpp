/*
 * Sends the account's settings requests through one shared REST client and turns the answers into
 * wire models. Tags and access IPs share three helper coroutines for reading, adding and deleting,
 * and their methods only supply paths, keys and decoders. Proxy checks and speed tests go to their
 * own objects instead. Nothing is caught here, so errors from a request or from decoding reach
 * whoever awaits the task.
 */
#include "data/settings/settings_api_service.h"

#include "data/checker/proxy_checker.h"
#include "data/checker/speed_test.h"
#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"
#include "data/settings/settings_mappers.h"

namespace tervane::data {

namespace {
// Request arguments are built outside the co_await expressions and passed positionally: g++ 12
// mishandles braced temporaries inside coroutines.
shared::Json listOf(shared::Json item)
{
    // Wraps the item as the only element, so {"value": "x"} becomes [{"value": "x"}].
    shared::Json list = shared::Json::array();
    list.push_back(std::move(item));
    return list;
}

// idQuery("tag_id", 7) gives {"tag_id": 7}.
shared::Json idQuery(const char *key, qint64 id)
{
    shared::Json query = shared::Json::object();
    query[key] = id;
    return query;
}

QString settingsIdPath(const char *prefix, qint64 id)
{
    // The prefix must bring its own trailing slash: "/tags/" and 7 give "/tags/7".
    return QString::fromLatin1(prefix) + QString::number(id);
}

// The account's lists (tags, access IPs) are read, added to one item at a time and deleted by id
// the same way.
template<typename T>
QCoro::Task<QList<T>> requestList(std::shared_ptr<RestApiClient> client, QString path, shared::Json query,
                                  T (*fromJson)(const shared::Json &))
{
    // The parameters are taken by value, so they live in the coroutine's frame while it waits.
    // std::nullopt fills the body's position so that the query lands in the fourth one.
    const shared::Json answer
        = co_await client->request(RestMethod::get, std::move(path), std::nullopt, std::move(query));
    co_return objectList<T>(answer, "the answer", fromJson);
}

QCoro::Task<> requestAddItem(std::shared_ptr<RestApiClient> client, QString path, shared::Json item)
{
    // The PUT body is a list even for a single item.
    shared::Json body = listOf(std::move(item));
    co_await client->request(RestMethod::put, std::move(path), std::move(body));
}

QCoro::Task<> requestDeleteItem(std::shared_ptr<RestApiClient> client, const char *prefix, const char *idKey, qint64 id)
{
    // The id travels twice: deleting tag 7 sends DELETE "/tags/7" with tag_id 7 in the query. Both
    // C strings are used up before the coroutine first suspends.
    QString path = settingsIdPath(prefix, id);
    shared::Json query = idQuery(idKey, id);
    co_await client->request(RestMethod::delete_, std::move(path), std::nullopt, std::move(query));
}
} // namespace

// The pointers are stored unchecked, so each must be non-null by the time a method uses it.
SettingsApiService::SettingsApiService(std::shared_ptr<RestApiClient> client, std::shared_ptr<const ProxyChecker> checker,
                                       std::shared_ptr<const SpeedTest> speedTest)
    : _client(std::move(client))
    , _checker(std::move(checker))
    , _speedTest(std::move(speedTest))
{
}

QCoro::Task<UserData> SettingsApiService::requestFetchUser()
{
    const auto client = _client;
    const shared::Json answer = co_await client->request(RestMethod::get, QStringLiteral("/user"));
    // Rejects a list, null or plain value up front, with an error naming the type that arrived.
    if (!answer.is_object())
        throw WireFormatError(std::string("Expected the user, got ") + answer.type_name());
    co_return UserData::fromJson(answer);
}

QCoro::Task<QList<TagsData>> SettingsApiService::requestGetTags(shared::Json query)
{
    // Returns the helper's task without being a coroutine; the helper holds its own copy of
    // _client, so the request does not rely on this service staying alive.
    return requestList<TagsData>(_client, QStringLiteral("/tags"), std::move(query), &TagsData::fromJson);
}

QCoro::Task<> SettingsApiService::requestCreateTags(shared::Json tag)
{
    return requestAddItem(_client, QStringLiteral("/tags"), std::move(tag));
}

QCoro::Task<> SettingsApiService::requestDeleteTags(qint64 tagId)
{
    return requestDeleteItem(_client, "/tags/", "tag_id", tagId);
}

QCoro::Task<QList<AccessIpData>> SettingsApiService::requestGetAccessIP(shared::Json query)
{
    return requestList<AccessIpData>(_client, QStringLiteral("/accessips"), std::move(query), &AccessIpData::fromJson);
}

QCoro::Task<> SettingsApiService::requestCreateAccessIP(shared::Json accessIp)
{
    return requestAddItem(_client, QStringLiteral("/accessips"), std::move(accessIp));
}

QCoro::Task<> SettingsApiService::requestDeleteAccessIp(qint64 accessIpId)
{
    // The query key is the singular "accessip_id", although the path uses the plural.
    return requestDeleteItem(_client, "/accessips/", "accessip_id", accessIpId);
}

QCoro::Task<QList<FAQData>> SettingsApiService::requestGetFaq(shared::Json query)
{
    const auto client = _client;
    const shared::Json answer
        = co_await client->request(RestMethod::get, QStringLiteral("/faq"), std::nullopt, std::move(query));
    // The FAQ answer goes through its own decoder instead of requestList.
    co_return faqEntriesFromAnswer(answer);
}

QCoro::Task<> SettingsApiService::requestResetPassword(shared::Json body)
{
    const auto client = _client;
    co_await client->request(RestMethod::post, QStringLiteral("/set-password"), std::move(body));
}

QCoro::Task<bool> SettingsApiService::requestDeleteAccount()
{
    const auto client = _client;
    co_await client->request(RestMethod::post, QStringLiteral("/send-deletion-link"));
    // Means that the request for a deletion link went through, not that the account is gone. A
    // failure arrives as an exception; false is never returned.
    co_return true;
}

QCoro::Task<QList<domain::ProxyCheckResultModel>> SettingsApiService::checkProxy(QList<domain::CheckProxyModel> proxies)
{
    return _checker->checkProxies(std::move(proxies));
}

QCoro::Task<QList<domain::CheckResultSpeedModel>> SettingsApiService::checkSpeed(QList<domain::ProxyModel> proxies,
                                                                                 shared::TypeProxyEnum defaultProtocol)
{
    // defaultProtocol is handed on unchanged; this layer makes no choice of protocol per proxy.
    return _speedTest->checkSpeeds(std::move(proxies), defaultProtocol);
}

} // namespace tervane::data
