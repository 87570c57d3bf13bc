/*
 * Runs the repository with its real data source and API service against a fake HTTP server, so
 * each test covers the path from a domain call to the request on the wire and back to a Result.
 * The fixture builds that chain anew for each test over a protocol store that can be told to fail.
 * Tests steer the server by editing its data or queueing faults, then read its journal to see what
 * was sent. Failures are expected as error Results and not as exceptions, and most checks look at
 * the error's kind. Later tests cover the public address lookup, including its time limit.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/local_db/proxy_protocol_store.h"
#include "data/proxy/proxy_api_service.h"
#include "data/proxy/proxy_remote_data_source.h"
#include "data/proxy/proxy_repository_impl.h"
#include "data/proxy/public_ip_info_url.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/support/test_environment.h"

#include <QUrlQuery>

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;

// A store whose writes can be made to fail, to see that a lost protocol choice is reported.
class FailingProtocolStore final : public data::ProxyProtocolStore {
public:
    // Throws before it touches the inner store, so a failed write leaves no trace of its own. As
    // this is a coroutine, the exception reaches whoever awaits the task.
    QCoro::Task<> saveProxyType(qint64 proxyId, QString type) override
    {
        if (proxyId == failOn)
            throw std::runtime_error("disk full");
        co_await inner.saveProxyType(proxyId, std::move(type));
    }
    QCoro::Task<QList<data::ProxyProtocolChoice>> getAllProxyTypes() override
    {
        if (failReads)
            throw std::runtime_error("database closed");
        co_return co_await inner.getAllProxyTypes();
    }
    QCoro::Task<> deleteAllProxyTypes() override { co_await inner.deleteAllProxyTypes(); }

    // Does the real storing. Tests read it directly to see what was written, which works even
    // while reads through this class are made to fail.
    data::InMemoryProxyProtocolStore inner;
    // No test saves a choice for proxy -1, so by default no write fails.
    qint64 failOn = -1;
    bool failReads = false;
};

// The session starts signed in, so calls to the web API carry a token without each test having to
// log in. The members form a chain: the repository uses remote, which uses api and store.
class ProxyRepositoryTest : public OneServerFixture {
protected:
    ProxyRepositoryTest()
        : OneServerFixture(Session::signedIn)
    {
    }

    void SetUp() override
    {
        // Has to come first: the next line reads server, which this class does not set up itself.
        OneServerFixture::SetUp();
        makeRepository(server->baseUrl());
    }

    // Builds the chain from the bottom up, as each layer takes the one below it. The same fake
    // server can play both the web API and the public address service, because the latter's root
    // URL is passed in separately. The store is not rebuilt, so choices made earlier would survive
    // a second call.
    void makeRepository(const QString &ipInfoUrl)
    {
        std::shared_ptr<data::RestApiClient> client = makeTokenClient();
        api = std::make_shared<data::ProxyApiService>(client, builder, ipInfoUrl);
        remote = std::make_shared<data::ProxyRemoteDataSource>(api, preferences, store);
        repository = std::make_shared<data::ProxyRepositoryImpl>(remote);
    }

    // The one request the last call made, after any re-login traffic.
    const FakeRequest &lastRequest() { return server->journal().last(); }

    // Returns a reference into the running fake, so a change made through it affects the next
    // answer.
    FakeProxyArea &proxies() { return backend->area<FakeProxyArea>(); }

    std::shared_ptr<FailingProtocolStore> store = std::make_shared<FailingProtocolStore>();
    std::shared_ptr<data::ProxyApiService> api;
    std::shared_ptr<data::ProxyRemoteDataSource> remote;
    std::shared_ptr<data::ProxyRepositoryImpl> repository;
};

// An array in the query becomes a repeated key, ids=102&ids=101, in the order given. The answer
// keeps the server's order instead, with 101 first. The stored choice for 102 is merged into the
// second item, while 101, which has none, stays at none.
TEST_F(ProxyRepositoryTest, FetchesAPageWithTheQueryAsGivenAndTheDevicesProtocolChoices)
{
    runTask(store->saveProxyType(102, "VLESS"));
    const Json query = jsonObject({{"status", "active"},
                                   {"ids", Json::array({102, 101})},
                                   {"exclude_countries", false},
                                   {"offset", 0},
                                   {"limit", 100},
                                   {"with_tags", true},
                                   {"with_access_ips", true}});
    const auto page = runTask(repository->fetchProxy(query));
    ASSERT_TRUE(page.has_value()) << page.error().toString().toStdString();

    const FakeRequest &request = lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/proxies");
    EXPECT_EQ(request.query.toString(QUrl::FullyDecoded),
              "status=active&ids=102&ids=101&exclude_countries=false&offset=0&limit=100&with_tags=true"
              "&with_access_ips=true");
    // Seven characters are exactly "Bearer "; the token after it is of no interest here.
    EXPECT_EQ(request.header("Authorization").left(7), "Bearer ");

    ASSERT_EQ(page->items.size(), 2);
    EXPECT_FALSE(page->hasMore);
    const domain::ProxyModel &first = page->items.at(0);
    EXPECT_EQ(first.id, 101);
    EXPECT_EQ(first.city, "Berlin");
    EXPECT_TRUE(first.vlessEnabled);
    EXPECT_TRUE(first.shadowsocksEnabled);
    EXPECT_EQ(first.tags, (QList<domain::TagsModel>{{.id = 1, .value = "Work", .color = shared::TagsColor::blue}}));
    EXPECT_EQ(first.typeProtocol, TypeProxyEnum::none);
    EXPECT_EQ(page->items.at(1).ipVersion, shared::IpVersion::six);
    EXPECT_EQ(page->items.at(1).typeProtocol, TypeProxyEnum::vless);
}

// No total comes with a page, so hasMore is worked out by comparing the number of items with the
// limit. 100 items for a limit of 100 give true, even though nothing follows; the next request, at
// offset 100, then returns an empty page with hasMore false.
TEST_F(ProxyRepositoryTest, APageIsFullWhenItHoldsExactlyTheLimit)
{
    // Replaces the fake's usual proxies with exactly 100, so that the counts below are known.
    proxies().proxies.clear();
    for (int id = 1; id <= 100; ++id)
        proxies().proxies.append({QStringLiteral("active"), jsonObject({{"id", id}})});

    const auto full = runTask(repository->fetchProxy(jsonObject({{"offset", 0}, {"limit", 100}})));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->items.size(), 100);
    EXPECT_TRUE(full->hasMore);

    const auto empty = runTask(repository->fetchProxy(jsonObject({{"offset", 100}, {"limit", 100}})));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->items.isEmpty());
    EXPECT_FALSE(empty->hasMore);

    // Without a limit the endpoint's own (100) is compared; a longer page says nothing follows.
    const auto unlimited = runTask(repository->fetchProxy(Json::object()));
    EXPECT_TRUE(unlimited->hasMore);
    const auto smaller = runTask(repository->fetchProxy(jsonObject({{"limit", 40}})));
    EXPECT_TRUE(smaller->hasMore);
    // 100 items against a limit of 101 make a short page, so the list has ended.
    const auto shorter = runTask(repository->fetchProxy(jsonObject({{"limit", 101}})));
    EXPECT_FALSE(shorter->hasMore);
}

// One unreadable element fails the whole page; the good elements beside it are not returned, so a
// caller never mistakes a partial list for a complete one. The root exception stays empty in these
// cases, unlike a malformed traffic answer.
TEST_F(ProxyRepositoryTest, AMalformedAnswerFailsTheWholePageAsUnknown)
{
    const struct {
        const char *name;
        Json answer;
    } cases[] = {
        {"an object instead of a list", jsonObject({{"items", Json::array()}})},
        {"an element that is not an object", Json::array({jsonObject({{"id", 1}}), 2})},
        {"a text field holding a number", Json::array({jsonObject({{"id", 1}}), jsonObject({{"id", 2}, {"ip", 3}})})},
    };
    for (const auto &c : cases) {
        // count(1) limits the fault to one request, so each case meets its own answer and the
        // fetch after the loop gets the fake's normal one.
        server->addFault(FakeFault::answer(FakeResponse::json(c.answer)).on("GET", "/proxies").count(1));
        const auto result = runTask(repository->fetchProxy(Json::object()));
        ASSERT_FALSE(result.has_value()) << c.name;
        EXPECT_EQ(result.error().kind(), RemoteExceptionKind::unknown) << c.name;
        EXPECT_TRUE(result.error().rootException().isEmpty()) << c.name;
    }

    // An unknown tag colour costs nothing: the tag gets the default colour.
    proxies().proxies.first().proxy["tags"] = Json::array({jsonObject({{"id", 1}, {"value", "x"}, {"color", "purple"}})});
    const auto page = runTask(repository->fetchProxy(jsonObject({{"with_tags", true}})));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->items.at(0).tags.at(0).color, shared::TagsColor::green);
}

// An HTTP error keeps its status and is serverDefined. A store that throws while being read is
// caught on the way and becomes an unknown error, and it costs the whole page although the server
// is answering normally again by then.
TEST_F(ProxyRepositoryTest, ServerErrorsAndUnreadableChoicesComeBackAsResults)
{
    server->addFault(FakeFault::status(503, jsonObject({{"detail", "busy"}})).on("GET", "/proxies").count(1));
    const auto busy = runTask(repository->fetchProxy(Json::object()));
    ASSERT_FALSE(busy.has_value());
    EXPECT_EQ(busy.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(busy.error().httpErrorCode(), 503);

    store->failReads = true;
    const auto unreadable = runTask(repository->fetchProxy(Json::object()));
    ASSERT_FALSE(unreadable.has_value());
    EXPECT_EQ(unreadable.error().kind(), RemoteExceptionKind::unknown);
}

// The fetches share the rule for hasMore but not the default limit: fetchProxyIds assumes 50 where
// fetchProxy assumes 100. Two ids for a limit of 2 make a full page, three addresses for a limit
// of 100 do not.
TEST_F(ProxyRepositoryTest, CountsIdsAndAddressesPageWithTheirOwnDefaultLimits)
{
    const auto count = runTask(repository->fetchProxyCount(jsonObject({{"status", "active"}})));
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, 2);
    EXPECT_EQ(lastRequest().path, "/proxies/count");
    EXPECT_EQ(lastRequest().query.toString(), "status=active");

    const auto ids = runTask(repository->fetchProxyIds(jsonObject({{"limit", 2}, {"offset", 0}, {"query", "10"}})));
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(ids->items, (QList<qint64>{101, 102}));
    EXPECT_TRUE(ids->hasMore);
    EXPECT_EQ(lastRequest().path, "/proxies/ids");
    EXPECT_EQ(lastRequest().query.toString(), "limit=2&offset=0&query=10");

    // Without a status filter all three addresses come back, one more than the count of active
    // proxies above.
    const auto ips = runTask(repository->fetchProxyIps(jsonObject({{"limit", 100}, {"offset", 0}})));
    ASSERT_TRUE(ips.has_value());
    EXPECT_EQ(ips->items, (QList<QString>{"198.51.100.11", "2001:db8::12", "198.51.100.13"}));
    EXPECT_FALSE(ips->hasMore);
    EXPECT_EQ(lastRequest().path, "/proxies/ips");

    // Without "limit", 50 ids make a full page.
    Json fifty = Json::array();
    for (int id = 1; id <= 50; ++id)
        fifty.push_back(id);
    server->addFault(FakeFault::answer(FakeResponse::json(fifty)).on("GET", "/proxies/ids").count(1));
    EXPECT_TRUE(runTask(repository->fetchProxyIds(Json::object()))->hasMore);

    // A count sent as the text "2" is not converted; it makes the answer unreadable. The fault has
    // no count(1), which does no harm as this is the last request of the test.
    server->addFault(FakeFault::answer(FakeResponse::json(jsonObject({{"count", "2"}}))).on("GET", "/proxies/count"));
    EXPECT_EQ(runTask(repository->fetchProxyCount(Json::object())).error().kind(), RemoteExceptionKind::unknown);
}

// Here the ids go out as one comma-separated value, ids=101,102,999, and not as a repeated key as
// in fetchProxy. Id 999 is asked for but absent from the answer, so it has no entry in the map,
// while 102 has an entry of 0. Callers can tell "unknown" from "no traffic".
TEST_F(ProxyRepositoryTest, TodaysTrafficJoinsTheIdsAndKeepsTheReasonOfAFailure)
{
    const auto traffic = runTask(repository->fetchTodaysTraffic({101, 102, 999}));
    ASSERT_TRUE(traffic.has_value());
    EXPECT_EQ(*traffic, (QMap<qint64, qint64>{{101, 1048576}, {102, 0}}));
    EXPECT_EQ(lastRequest().path, "/proxies/todays-traffic");
    EXPECT_EQ(lastRequest().query.toString(QUrl::FullyDecoded), "ids=101,102,999");

    server->addFault(FakeFault::answer(FakeResponse::json(jsonObject({{"x", 1}}))).on("GET", "/proxies/todays-traffic"));
    const auto broken = runTask(repository->fetchTodaysTraffic({1}));
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().kind(), RemoteExceptionKind::unknown);
    // The root exception names the offending key, so the cause can be found in a log.
    EXPECT_TRUE(broken.error().rootException().contains("\"x\"")) << broken.error().rootException().toStdString();
}

// Two items for a limit of 200 end the list, and two for a limit of 2 promise more. The second
// proxy's start date is empty text, which is an acceptable value and does not fail the page.
TEST_F(ProxyRepositoryTest, MtProxiesArePagedByTheirLimit)
{
    const auto page = runTask(repository->fetchMtProxies(jsonObject({{"limit", 200}, {"offset", 0}, {"with_tags", true}})));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(lastRequest().path, "/mtproxies");
    EXPECT_EQ(lastRequest().query.toString(), "limit=200&offset=0&with_tags=true");
    ASSERT_EQ(page->items.size(), 2);
    EXPECT_FALSE(page->hasMore);
    EXPECT_EQ(page->items.at(0).port, 443);
    EXPECT_EQ(page->items.at(0).tags.at(0).value, "Chat");
    EXPECT_EQ(page->items.at(1).startDate, "");

    EXPECT_TRUE(runTask(repository->fetchMtProxies(jsonObject({{"limit", 2}})))->hasMore);
}

// The cases run in order on one fake, and later ones build on earlier ones: proxy 101 is given
// tags 2 and 3 and then loses 2, proxy 102 is given addresses 1 and 2 and then loses 1. Reordering
// the rows would change the state checked at the end. Note that the comment path starts with
// /proxy, the others with /proxies, and that ids used in those other paths are repeated in the
// query.
TEST_F(ProxyRepositoryTest, EditsSendTheirPathsQueriesAndBodies)
{
    const struct {
        const char *name;
        // A function and not a task, so the request starts only when the loop reaches its row and
        // is then the last one in the journal.
        std::function<QCoro::Task<shared::Result<bool>>()> call;
        const char *method;
        const char *path;
        const char *query;
        // nullopt means the request must have no body at all. That differs from an empty list of
        // ids, which is still sent as {"ids": []} and clears the tags.
        std::optional<Json> body;
    } cases[] = {
        {"note", [&] { return repository->changeNotes(jsonObject({{"content", "for work"}}), 101); }, "POST",
         "/proxy/101/comment", "", jsonObject({{"content", "for work"}})},
        {"tags", [&] { return repository->putProxyTags(jsonObject({{"ids", Json::array({2, 3})}}), 101); }, "POST",
         "/proxies/101/tags", "proxy_id=101", jsonObject({{"ids", Json::array({2, 3})}})},
        {"no tags", [&] { return repository->putProxyTags(jsonObject({{"ids", Json::array()}}), 102); }, "POST",
         "/proxies/102/tags", "proxy_id=102", jsonObject({{"ids", Json::array()}})},
        {"delete tag", [&] { return repository->deleteProxyTags(jsonObject({{"proxy_id", 101}, {"tag_id", 2}})); }, "DELETE",
         "/proxies/101/tags/2", "proxy_id=101&tag_id=2", std::nullopt},
        {"addresses", [&] { return repository->putProxyAccessIp(jsonObject({{"ids", Json::array({1, 2})}}), 102); },
         "POST", "/proxies/102/accessips", "proxy_id=102", jsonObject({{"ids", Json::array({1, 2})}})},
        {"delete address",
         [&] { return repository->deleteProxyAccessIp(jsonObject({{"proxy_id", 102}, {"accessip_id", 1}})); }, "DELETE",
         "/proxies/102/accessips/1", "proxy_id=102&accessip_id=1", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto result = runTask(c.call());
        ASSERT_TRUE(result.has_value()) << c.name << ": " << result.error().toString().toStdString();
        EXPECT_TRUE(*result) << c.name;
        const FakeRequest &request = lastRequest();
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.path, c.path) << c.name;
        EXPECT_EQ(request.query.toString(), c.query) << c.name;
        if (c.body)
            EXPECT_EQ(request.json(), *c.body) << c.name;
        else
            EXPECT_TRUE(request.body.isEmpty()) << c.name;
    }
    // The fake kept what was sent.
    const Json &first = proxies().proxies.at(0).proxy;
    EXPECT_EQ(first["comment"], "for work");
    // Of tags 2 and 3 only 3 is left after the deletion.
    EXPECT_EQ(first["tags"].size(), 1u);
    EXPECT_EQ(first["tags"][0]["id"], 3);
    EXPECT_TRUE(proxies().proxies.at(1).proxy["access_ips"].size() == 1);
}

// An absent proxy_id is not caught on the client: the path gets 0 in its place, the query stays as
// given, and the caller learns of the mistake from the server's 404.
TEST_F(ProxyRepositoryTest, DeletingWithIdsMissingFromTheMapUsesZero)
{
    const auto result = runTask(repository->deleteProxyTags(jsonObject({{"tag_id", 2}})));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().httpErrorCode(), 404);
    EXPECT_EQ(lastRequest().path, "/proxies/0/tags/2");
    EXPECT_EQ(lastRequest().query.toString(), "tag_id=2");
}

// The result type is plain JSON because the answer has no fixed shape: an object with a link comes
// back as that object, and a body of plain text comes back as a JSON string. A refusal keeps the
// server's own error code in the general messages, where the caller can look it up.
TEST_F(ProxyRepositoryTest, EnablingAProtocolHandsBackTheAnswerAsItCame)
{
    // The name sent to the server is the lower-case "vless", not the label "VLESS" used for stored
    // choices.
    const auto link = runTask(repository->enableProtocol(101, shared::apiProtocolName(TypeProxyEnum::vless)));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().path, "/proxies/101/enable-protocol");
    EXPECT_EQ(lastRequest().json(), jsonObject({{"protocol", "vless"}}));
    EXPECT_TRUE(link->is_object());
    EXPECT_TRUE(shared::toQString((*link)["link"]).startsWith("vless://"));

    // With no method or path set, the fault applies to whichever request comes next.
    server->addFault(FakeFault::answer(FakeResponse::text("ss://abc@1.2.3.4:8388#ss-101")).count(1));
    const auto text = runTask(repository->enableProtocol(101, "shadowsocks"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "ss://abc@1.2.3.4:8388#ss-101");

    const auto refused = runTask(repository->enableProtocol(102, "vless"));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(refused.error().generalMessages().value("error").toString(), "protocol_not_available");
}

// A choice lives on the device. It is written by changeTypeProxy and merged into the page by
// fetchProxy, so the two calls meet only in the store.
TEST_F(ProxyRepositoryTest, ProtocolChoicesAreStoredInOrderAndShowOnTheNextFetch)
{
    const Json changes = Json::array({jsonObject({{"proxyId", 101}, {"type", "SOCKS5"}}),
                                          jsonObject({{"proxyId", 102}, {"type", "HTTP"}})});
    const auto saved = runTask(repository->changeTypeProxy(changes));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(*saved);
    // Has to be checked before the fetch below, which adds a request to the journal.
    EXPECT_EQ(server->journal().size(), 0) << "nothing is sent to the server";

    const auto page = runTask(repository->fetchProxy(jsonObject({{"status", "active"}})));
    EXPECT_EQ(page->items.at(0).typeProtocol, TypeProxyEnum::socks);
    EXPECT_EQ(page->items.at(1).typeProtocol, TypeProxyEnum::http);

    // A later choice for the same proxy wins; an empty list writes nothing.
    ASSERT_TRUE(runTask(repository->changeTypeProxy(Json::array({jsonObject({{"proxyId", 101}, {"type", "VLESS"}})}))));
    EXPECT_TRUE(*runTask(repository->changeTypeProxy(Json::array())));
    // Proxy 101 went from SOCKS5 to VLESS in place: it still has one entry, and that entry is
    // still first.
    EXPECT_EQ(store->inner.choices(),
              (QList<data::ProxyProtocolChoice>{{101, "VLESS"}, {102, "HTTP"}}));
}

// Changes are written one at a time and in order, with no rollback. In the first case proxy 1 is
// saved, the id "2" is refused, and proxy 3 is never reached, so an error may leave part of the
// list stored. An id of 1.5 is refused here, although ids read from the server are cut to whole
// numbers.
TEST_F(ProxyRepositoryTest, AMalformedOrFailedChoiceStopsThereAndIsReported)
{
    const struct {
        const char *name;
        Json changes;
        QList<data::ProxyProtocolChoice> written;
    } cases[] = {
        {"id as text", Json::array({jsonObject({{"proxyId", 1}, {"type", "HTTP"}}), jsonObject({{"proxyId", "2"}, {"type", "HTTP"}}),
                                        jsonObject({{"proxyId", 3}, {"type", "HTTP"}})}),
         {{1, "HTTP"}}},
        {"fractional id", Json::array({jsonObject({{"proxyId", 1.5}, {"type", "HTTP"}})}), {}},
        {"type missing", Json::array({jsonObject({{"proxyId", 1}})}), {}},
        {"type as a number", Json::array({jsonObject({{"proxyId", 1}, {"type", 3}})}), {}},
        {"not a list", jsonObject({{"proxyId", 1}, {"type", "HTTP"}}), {}},
        {"a failed write", Json::array({jsonObject({{"proxyId", 1}, {"type", "HTTP"}}), jsonObject({{"proxyId", 66}, {"type", "VLESS"}}),
                                            jsonObject({{"proxyId", 3}, {"type", "HTTP"}})}),
         {{1, "HTTP"}}},
    };
    store->failOn = 66;
    for (const auto &c : cases) {
        // The cases share one store, so what the previous one wrote must go before this one's
        // result is compared.
        runTask(store->deleteAllProxyTypes());
        const auto result = runTask(repository->changeTypeProxy(c.changes));
        ASSERT_FALSE(result.has_value()) << c.name;
        EXPECT_EQ(result.error().kind(), RemoteExceptionKind::unknown) << c.name;
        EXPECT_EQ(store->inner.choices(), c.written) << c.name;
    }
}

// The selection belongs to whoever is logged in. After another user's login is saved, 44 is no
// longer visible, and the read still succeeds with an empty optional.
TEST_F(ProxyRepositoryTest, TheSelectedProxyIsKeptPerUser)
{
    // The star unwraps the Result; what is compared is the optional inside it.
    EXPECT_EQ(*runTask(repository->getIdSelectedProxy()), std::nullopt);
    EXPECT_TRUE(*runTask(repository->putIdSelectedProxy(44)));
    EXPECT_EQ(*runTask(repository->getIdSelectedProxy()), 44);

    ASSERT_TRUE(runTask(preferences->saveLoginInformation("other@tervane.test", "other-password")));
    EXPECT_EQ(*runTask(repository->getIdSelectedProxy()), std::nullopt);
}

// Adds a root route to the fake server, since the fixture passes the server's own base URL as the
// address service.
class PublicIpTest : public ProxyRepositoryTest {
protected:
    void answer(FakeResponse response)
    {
        // The response is captured by copy, because the handler runs long after this function has
        // returned. Calling answer again changes what the next lookup gets.
        server->route("GET", "/", [response](const FakeRequest &) { return response; });
    }
};

// The user is signed in, yet the request must carry no Authorization header, as the token is meant
// for the web API and this is a different service. Fields the client does not use, such as
// success, are ignored.
TEST_F(PublicIpTest, AsksTheServiceWithoutTheWebApisTokenAndLowerCasesTheCountry)
{
    answer(FakeResponse::json(jsonObject({{"ip", "203.0.113.9"}, {"success", true}, {"country_code", "DE"}})));
    const auto info = runTask(repository->fetchPublicIpInfo());
    ASSERT_TRUE(info.has_value()) << info.error().toString().toStdString();
    EXPECT_EQ(*info, (domain::PublicIpInfoModel{.ip = "203.0.113.9", .countryCode = "de"}));
    EXPECT_EQ(lastRequest().method, "GET");
    EXPECT_EQ(lastRequest().path, "/");
    EXPECT_FALSE(lastRequest().hasHeader("Authorization"));
}

// The root exception separates two kinds of failure. An answer that can be read but holds an
// implausible address or country, or nothing at all, has no underlying error to report. One that
// cannot be read, or has an error status, carries its cause. The kind is unknown in each case,
// even for status 429, whereas an error status from the web API is serverDefined.
TEST_F(PublicIpTest, ImplausibleAnswersFailWithoutARootAndBrokenOnesWithIt)
{
    const struct {
        const char *name;
        FakeResponse response;
        bool hasRoot;
    } cases[] = {
        {"three-letter country", FakeResponse::json(jsonObject({{"ip", "203.0.113.9"}, {"country_code", "DEU"}})), false},
        {"empty country", FakeResponse::json(jsonObject({{"ip", "203.0.113.9"}, {"country_code", ""}})), false},
        {"host name", FakeResponse::json(jsonObject({{"ip", "localhost"}, {"country_code", "DE"}})), false},
        {"empty answer", FakeResponse::empty(200), false},
        {"a list", FakeResponse::json(Json::array({1})), true},
        {"a page of text", FakeResponse::text("<html>hi</html>"), true},
        {"ip as a number", FakeResponse::json(jsonObject({{"ip", 1}, {"country_code", "DE"}})), true},
        {"an error status", FakeResponse::json(jsonObject({{"error", "rate limited"}}), 429), true},
    };
    for (const auto &c : cases) {
        answer(c.response);
        const auto info = runTask(repository->fetchPublicIpInfo());
        ASSERT_FALSE(info.has_value()) << c.name;
        EXPECT_EQ(info.error().kind(), RemoteExceptionKind::unknown) << c.name;
        EXPECT_EQ(!info.error().rootException().isEmpty(), c.hasRoot) << c.name;
    }
}

// Time comes from a clock the test moves by hand, so the five seconds pass without real waiting.
// The held fault lets the request arrive and leaves it without an answer.
TEST_F(PublicIpTest, GivesUpAfterFiveSecondsOfSilence)
{
    answer(FakeResponse::json(jsonObject({{"ip", "203.0.113.9"}, {"country_code", "DE"}})));
    server->addFault(FakeFault::held().on("GET", "/"));
    // Not wrapped in runTask, which would wait for the result while the clock stood still.
    auto lookup = repository->fetchPublicIpInfo();
    // The request's connect limit (five seconds, like the answer's) starts before any event is
    // handled. Moving the clock a second on now sets every later limit apart from it: the client
    // hears its request leave only from the event loop, a loaded machine late, and the answer's
    // five seconds then end a second after the connect limit would.
    ASSERT_EQ(clock->pendingCount(), 1u);
    clock->advance(1s);
    ASSERT_TRUE(server->waitForRequests(1));
    // One second in, the connect limit has 4 s left, so a next deadline of exactly 5 s can only be
    // the answer's limit, just started.
    ASSERT_TRUE(processEventsUntil([&] { return clock->untilNextDeadline() == 5s; }, 10'000'000))
        << "the answer's limit never started";
    clock->advance(4900ms);
    // The return value is ignored because this wait is expected to run out. It gives a limit that
    // fires too early the chance to show itself.
    processEventsUntil([&] { return lookup.isReady(); }, 200);
    EXPECT_FALSE(lookup.isReady()) << "gave up before five seconds of silence";
    // 4900 ms and 100 ms add up to exactly five seconds since the answer's limit began.
    clock->advance(100ms);
    ASSERT_TRUE(processEventsUntil([&] { return lookup.isReady(); })) << "the lookup outlived its limit";
    // A QCoro task cannot be copied, so it has to be moved to be awaited.
    const auto info = runTask(std::move(lookup));
    ASSERT_FALSE(info.has_value());
    EXPECT_EQ(info.error().kind(), RemoteExceptionKind::unknown);
    EXPECT_FALSE(info.error().rootException().isEmpty());
}

// Needs no server, as only the choice of address is tested. The checks are EXPECT and not ASSERT,
// so the variable is cleared even if the first one fails and later tests do not inherit it.
TEST(PublicIpInfoUrl, TheTestSeamReplacesTheBuildSettingWithoutATrailingSlash)
{
    tervane::testing::setTestEnvironment("TERVANE_IP_INFO_URL", "http://127.0.0.1:5999/");
    EXPECT_EQ(data::publicIpInfoUrl(), "http://127.0.0.1:5999");
    tervane::testing::clearTestEnvironment("TERVANE_IP_INFO_URL");
    EXPECT_TRUE(data::publicIpInfoUrl().startsWith("https://"));
}

} // namespace
} // namespace tervane::testing
