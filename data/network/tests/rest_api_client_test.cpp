/*
 * Runs the REST client against fake servers on a fake clock and checks how requests are written,
 * how answers are decoded and which failure kind each fault gives. Faults shape, delay or hold the
 * server's answers, the journal shows what really arrived, and advancing the clock fires the
 * limits. A test therefore waits until the request is at the server, or its timer is set, before
 * it moves the clock. Single outcomes are taken with runTask or remoteFailure; where many requests
 * overlap, watch notes the end and failure of each. The last suite is a table with one way to
 * provoke each failure.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/network/error_response_mappers.h"
#include "data/network/http_client.h"
#include "data/network/http_transport.h"
#include "data/network/interceptors/connectivity_interceptor.h"
#include "data/network/remote_call.h"
#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"

#include <algorithm>
#include <deque>

namespace tervane::testing {
namespace {

using data::RestApiClient;
using data::RestApiClientOptions;
using data::RestMethod;
using shared::Json;
using shared::RemoteExceptionKind;
using namespace std::chrono_literals;

// The decoded type of these tests. Its two fields fail differently: a missing id becomes 0, a
// missing name refuses the whole answer.
struct Item {
    qint64 id = 0;
    QString name;

    static Item fromJson(const Json &json)
    {
        const auto name = data::optionalText(json, "name");
        // Only absence is handled here; a name of another type already fails inside optionalText,
        // with the reason "is not text".
        if (!name)
            throw data::WireFormatError("\"name\" is missing");
        return Item{data::optionalInteger(json, "id").value_or(0), *name};
    }
    bool operator==(const Item &) const = default;
};

// Declared early because the tests above its definition use it.
QCoro::Task<Json> items(RestApiClient &client);

// Runs the request to its end, noting that it ended and the kind of its failure, if any.
QCoro::Task<> watch(QCoro::Task<Json> request, bool &finished, std::optional<RemoteExceptionKind> &kind)
{
    // The request is a parameter held by value, so it lives as long as this coroutine. The two
    // references must outlive the task, since they are written when the request ends.
    try {
        co_await std::move(request);
    } catch (const shared::RemoteException &exception) {
        kind = exception.kind();
    }
    // Set last and for both outcomes, so whoever sees the flag can already read the kind. Another
    // type of exception would leave it false, and the waiting test would fail.
    finished = true;
}

class RestApiClientTest : public OneServerFixture {
protected:
    // A client with only the request logger, on the server's URL.
    std::unique_ptr<RestApiClient> plainClient(RestApiClientOptions options = {})
    {
        // Overrides what the caller passed, so no test gets the default interceptors by leaving
        // the option out.
        options.useDefaultInterceptors = false;
        return std::make_unique<RestApiClient>(switcher, builder, std::move(options));
    }
};

TEST_F(RestApiClientTest, SendsJsonBodyAndEncodedQueryButNoBodyWithGet)
{
    signIn();
    const auto client = makeTokenClient();
    Json query = Json::object();
    // The space, the &, the = and the umlaut would each break or change the query if they were
    // sent unencoded.
    query["q"] = "a b&c=ü";
    // A list is sent as a repeated key, ids=1 and ids=2, which is why the check below asks for all
    // values of "ids".
    query["ids"] = Json::array({1, 2});
    query["active"] = true;
    const Json answer = runTask(client->request(RestMethod::post, QStringLiteral("/echo"),
                                                Json{{"email", "x@y.z"}, {"n", 1}}, query));
    EXPECT_EQ(answer["body"], (Json{{"email", "x@y.z"}, {"n", 1}}));

    // Signing in leaves no entry in the journal, so the post is the first one and the get below
    // the second.
    const FakeRequest &posted = server->journal().at(0);
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.header("Content-Type"), "application/json");
    EXPECT_EQ(posted.header("Authorization"), "Bearer access-1");
    EXPECT_EQ(posted.query.queryItemValue("q", QUrl::FullyDecoded), QStringLiteral("a b&c=ü"));
    EXPECT_EQ(posted.query.allQueryItemValues("ids"), (QStringList{"1", "2"}));
    EXPECT_EQ(posted.query.queryItemValue("active"), "true");

    // The body is passed on purpose: the client has to drop it, and the content type with it,
    // instead of failing.
    runTask(client->request(RestMethod::get, QStringLiteral("/probe"), Json{{"ignored", true}}));
    EXPECT_TRUE(server->journal().at(1).body.isEmpty());
    EXPECT_FALSE(server->journal().at(1).hasHeader("Content-Type"));
}

// The clients of one builder share one network manager and its limit of requests under way per
// origin: more would only wait inside the manager with their limits running. A client that
// closes fails its own waiting requests and leaves the others' in the queue.
TEST_F(RestApiClientTest, ClientsOfOneBuilderShareTheLimitPerOriginAndCloseApart)
{
    constexpr int limit = data::HttpTransport::maxRequestsPerOrigin;
    const auto staying = plainClient();
    const auto closing = plainClient();
    // The count matches the limit, so the first requests keep all places until the release, and
    // the one let in later is answered normally.
    server->addFault(FakeFault::held().count(limit));
    struct Watched {
        bool done = false;
        std::optional<RemoteExceptionKind> failure;
        QCoro::Task<> task;
    };
    // The running coroutines keep references to done and failure, so the elements must stay where
    // they are; the deques get their full size here and do not change it.
    std::deque<Watched> ahead(limit);
    std::deque<Watched> stayingBehind(1);
    std::deque<Watched> closingBehind(2);
    const auto send = [](std::deque<Watched> &requests, RestApiClient &client) {
        for (Watched &request : requests)
            request.task = watch(items(client), request.done, request.failure);
    };
    send(ahead, *staying);
    // All places must be taken before the others are sent, otherwise one of those could travel
    // instead of waiting.
    ASSERT_TRUE(server->waitForRequests(limit));
    send(closingBehind, *closing);
    send(stayingBehind, *staying);
    // Two requests of the closing client and one of the staying client. The builder counts both
    // clients together, while the client's own count below gives 2.
    ASSERT_TRUE(processEventsUntil([&] { return builder->waitingRequests() == 3; }))
        << "waiting: " << builder->waitingRequests();
    EXPECT_EQ(closing->httpClient()->waitingRequests(), 2);
    // The condition is never met, so this just lets events run for a while, giving a request
    // beyond the limit the time to reach the server.
    processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(server->journal().size(), limit) << "more requests under way than the limit";

    closing->httpClient()->close();
    ASSERT_TRUE(processEventsUntil([&] { return closingBehind[0].done && closingBehind[1].done; }))
        << "the closed client's waiting requests did not end";
    for (const Watched &request : closingBehind)
        EXPECT_EQ(request.failure, RemoteExceptionKind::cancellation);
    EXPECT_FALSE(stayingBehind[0].done) << "the other client's waiting request ended with the close";
    // Of the three waiting requests the close took out two.
    EXPECT_EQ(builder->waitingRequests(), 1);

    server->releaseHeld();
    ASSERT_TRUE(processEventsUntil([&] { return stayingBehind[0].done; })) << "the staying request never got its turn";
    ASSERT_TRUE(processEventsUntil([&] {
        return std::ranges::all_of(ahead, [](const Watched &request) { return request.done; });
    }));
    for (const auto *requests : {&ahead, &stayingBehind}) {
        for (const Watched &request : *requests)
            EXPECT_EQ(request.failure, std::nullopt);
    }
    // The held requests and the one staying request; the two cancelled ones left no trace at the
    // server.
    EXPECT_EQ(server->journal().size(), limit + 1) << "a closed client's request reached the server";
}

TEST_F(RestApiClientTest, AClientWithoutFailoverKeepsTheUrlActiveWhenItWasMade)
{
    FakeWebApi &second = addServer();
    useServers({server, &second});
    // The second server is active just while the client is made, then the first one is again. The
    // request still goes to the second, so the URL was fixed at construction.
    switcher->setActiveUrl(second.baseUrl());
    const auto client = plainClient();
    switcher->setActiveUrl(server->baseUrl());

    runTask(client->request(RestMethod::get, QStringLiteral("/items")));
    EXPECT_TRUE(server->journal().isEmpty());
    EXPECT_EQ(second.journal().size(), 1);
}

TEST_F(RestApiClientTest, DecodesObjectsAndArraysByTheExpectedShape)
{
    const auto client = plainClient();
    // The fraction is cut off, not rounded: 7.9 becomes 7.
    server->route(QStringLiteral("GET"), QStringLiteral("/item"),
                  [](const FakeRequest &) { return FakeResponse::json({{"id", 7.9}, {"name", "seven"}}); });
    EXPECT_EQ(runTask(client->request<Item>(RestMethod::get, QStringLiteral("/item"), &Item::fromJson)),
              (Item{7, "seven"}));
    EXPECT_EQ(runTask(client->requestList<Item>(RestMethod::get, QStringLiteral("/items"), &Item::fromJson)),
              (QList<Item>{{1, "one"}, {2, "two"}}));
    // Without a decoder the body comes back as it is, whatever its shape.
    EXPECT_TRUE(runTask(client->request(RestMethod::get, QStringLiteral("/items"))).is_array());
}

TEST_F(RestApiClientTest, AnswersOfTheWrongShapeFailAsUnknownWithAReason)
{
    const auto client = plainClient();
    // The flag chooses between the list and the object call, and the reason needs to be just a
    // part of the exception's text. In the first row the first element is valid, yet the number
    // after it fails the whole list.
    const struct {
        const char *name;
        FakeResponse answer;
        bool asList;
        const char *reason;
    } cases[] = {
        {"array holding a number", FakeResponse::json(Json::array({{{"id", 1}, {"name", "a"}}, 5})), true,
         "Expected JSON objects"},
        {"object where a list is expected", FakeResponse::json({{"id", 1}, {"name", "a"}}), true, "Expected a JSON array"},
        {"list where an object is expected", FakeResponse::json(Json::array()), false, "Expected a JSON object"},
        {"text instead of JSON", FakeResponse::text("<html>maintenance</html>", 200, "text/html"), false,
         "Expected a JSON object"},
        {"invalid JSON", FakeResponse::text("{\"id\": 1,", 200, "application/json"), false, "Expected a JSON object"},
        {"no body", FakeResponse::empty(200), false, "no body"},
        {"field of the wrong type", FakeResponse::json({{"id", 1}, {"name", 5}}), false, "\"name\" is not text"},
        {"missing field", FakeResponse::json({{"id", 1}}), false, "\"name\" is missing"},
    };
    for (const auto &c : cases) {
        // Each row puts its own answer on the same path. The answer is copied into the handler,
        // which therefore does not depend on the row.
        server->route(QStringLiteral("GET"), QStringLiteral("/shape"), [answer = c.answer](const FakeRequest &) { return answer; });
        const auto exception =
            c.asList ? remoteFailure(client->requestList<Item>(RestMethod::get, QStringLiteral("/shape"), &Item::fromJson))
                     : remoteFailure(client->request<Item>(RestMethod::get, QStringLiteral("/shape"), &Item::fromJson));
        EXPECT_EQ(exception.kind(), RemoteExceptionKind::unknown) << c.name;
        EXPECT_TRUE(exception.rootException().contains(QLatin1String(c.reason)))
            << c.name << ": " << exception.rootException().toStdString();
    }
}

TEST_F(RestApiClientTest, ErrorAnswersBecomeTheirKindWithTheServersMessages)
{
    const auto client = plainClient();
    // The fields of an object become messages under their own names. An HTML page, broken JSON or
    // a list has no names and goes whole under "error", so the 409 row yields the list a, b there.
    // With no body there are no messages, and the kind changes to serverUndefined.
    const struct {
        const char *name;
        FakeResponse answer;
        RemoteExceptionKind kind;
        int status;
        QVariantMap messages;
    } cases[] = {
        {"field messages",
         FakeResponse::json({{"email", {"This field may not be blank."}}, {"password", {"This field may not be blank."}}}, 422),
         RemoteExceptionKind::serverDefined, 422,
         {{"email", "This field may not be blank."}, {"password", "This field may not be blank."}}},
        {"error code", FakeResponse::json({{"error", "invalid_credentials"}}, 400), RemoteExceptionKind::serverDefined, 400,
         {{"error", "invalid_credentials"}}},
        {"html page", FakeResponse::text("<h1>Oops</h1>", 500, "text/html"), RemoteExceptionKind::serverDefined, 500,
         {{"error", "<h1>Oops</h1>"}}},
        {"broken JSON keeps its text", FakeResponse::text("{oops", 502, "application/json"),
         RemoteExceptionKind::serverDefined, 502, {{"error", "{oops"}}},
        {"list body", FakeResponse::json(Json::array({"a", "b"}), 409), RemoteExceptionKind::serverDefined, 409,
         {{"error", QVariantList{"a", "b"}}}},
        {"no body", FakeResponse::empty(404), RemoteExceptionKind::serverUndefined, 404, {}},
        {"unauthorized without re-login", FakeResponse::json({{"detail", "Given token not valid"}}, 401),
         RemoteExceptionKind::serverDefined, 401, {{"detail", "Given token not valid"}}},
    };
    for (const auto &c : cases) {
        // The faults carry no count, so the answer of the row before could otherwise still be
        // given.
        server->clearFaults();
        server->addFault(FakeFault::answer(c.answer));
        const auto exception = remoteFailure(client->request(RestMethod::get, QStringLiteral("/items")));
        EXPECT_EQ(exception.kind(), c.kind) << c.name;
        EXPECT_EQ(exception.httpErrorCode(), c.status) << c.name;
        EXPECT_EQ(exception.generalMessages(), c.messages) << c.name;
    }
}

TEST_F(RestApiClientTest, AnErrorBodyNoMapperReadsEndsAsUnknownInTheDataSource)
{
    const auto client = plainClient();
    server->addFault(FakeFault::status(400, Json::object()));
    // The client lets this exception through as it is; only catchRemote, in the next call, turns
    // it into a remote failure of kind unknown. The fault has no count because both requests need
    // it.
    EXPECT_THROW(runTask(client->request(RestMethod::get, QStringLiteral("/items"))), data::ErrorBodyFormatError);
    const auto result = runTask(data::catchRemote(client->requestList<Item>(RestMethod::get, QStringLiteral("/items"), &Item::fromJson)));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind(), RemoteExceptionKind::unknown);
}

TEST_F(RestApiClientTest, TimeoutsComeFromTheClientsOptions)
{
    const auto client = plainClient({.connectTimeout = 2s, .sendTimeout = 2s, .receiveTimeout = 2s});
    server->addFault(FakeFault::delayed(3s).count(1));
    auto slow = client->request(RestMethod::get, QStringLiteral("/items"));
    // The clock has to move after the request is out: a jump made earlier would be over before the
    // answer's timer was set. The answer is due after 3s, so at 2s the limit wins.
    ASSERT_TRUE(server->waitForRequests(1));
    clock->advance(2s);
    EXPECT_EQ(remoteFailure(std::move(slow)).kind(), RemoteExceptionKind::timeout);

    // The same kind of delay under the client's limit is only a slow answer.
    server->addFault(FakeFault::delayed(1s).count(1));
    auto patient = client->request(RestMethod::get, QStringLiteral("/items"));
    // The server counts requests from the start of the test, so the second one makes two.
    ASSERT_TRUE(server->waitForRequests(2));
    clock->advance(1s);
    EXPECT_TRUE(runTask(std::move(patient)).is_array());
}

TEST_F(RestApiClientTest, AConnectivityStateTheSystemCannotTellLetsTheRequestGo)
{
    // The answer is neither yes nor no, and just a clear no stops a request; the NoNetworkReported
    // row below covers that case.
    RestApiClient client(switcher, builder,
                         {.interceptors = {std::make_shared<data::ConnectivityInterceptor>(
                              []() -> std::optional<bool> { return std::nullopt; })},
                          .useDefaultInterceptors = false});
    EXPECT_TRUE(runTask(client.request(RestMethod::get, QStringLiteral("/items"))).is_array());
}

TEST_F(RestApiClientTest, RedirectsAreFollowedButNeverCarryTheTokenToAnotherOrigin)
{
    signIn();
    FakeWebApi &other = addServer();
    // This redirect stays on the same origin and is followed, which the port in the final answer
    // proves.
    server->route(QStringLiteral("GET"), QStringLiteral("/moved"),
                  [this](const FakeRequest &) { return FakeResponse::redirect(server->baseUrl() + "/probe", 302); });
    server->route(QStringLiteral("GET"), QStringLiteral("/away"),
                  [&other](const FakeRequest &) { return FakeResponse::redirect(other.baseUrl() + "/probe", 302); });

    const auto client = makeTokenClient();
    EXPECT_EQ(runTask(client->request(RestMethod::get, QStringLiteral("/moved")))["port"], server->port());

    // The refused redirect surfaces as a failure with its own status, 302. The other server saw no
    // request at all, so it cannot have seen the token.
    const auto refused = remoteFailure(client->request(RestMethod::get, QStringLiteral("/away")));
    EXPECT_EQ(refused.httpErrorCode(), 302);
    EXPECT_TRUE(other.journal().isEmpty());
}

// The request limits run on the monotonic clock. With timers that fire early and with the wall
// clock set an hour forward or back whenever one fires, a request whose answer never comes ends
// as a timeout exactly at its limit: not a millisecond before, not later, never hanging.
class RequestTimeoutTest : public ApiTestFixture, public ::testing::WithParamInterface<ClockQuirks> {
protected:
    // The constructor runs before SetUp, so what is built there already gets the clock with this
    // quirk.
    RequestTimeoutTest() { clock = std::make_shared<FakeClock>(GetParam()); }
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        server = &addServer();
        useServers({server});
    }

    FakeWebApi *server = nullptr;
};

TEST_P(RequestTimeoutTest, AnUnansweredRequestEndsAtItsLimit)
{
    struct Case {
        const char *name;
        std::chrono::milliseconds limit;
    };
    // Counts over all rows, because the server's journal is not emptied between them.
    int sent = 0;
    for (const Case &c : {Case{"ShortLimit", 2s}, Case{"DefaultLimit", 90s}, Case{"OddLimit", 1'999ms}}) {
        SCOPED_TRACE(c.name);
        // The connect and send limits are an hour, far beyond the longest row, so just the
        // answer's limit can end the request.
        const auto client = std::make_unique<RestApiClient>(
            switcher, builder,
            RestApiClientOptions{.connectTimeout = 1h, .sendTimeout = 1h, .receiveTimeout = c.limit,
                                 .useDefaultInterceptors = false});
        server->addFault(FakeFault::held().count(1));
        bool done = false;
        std::optional<RemoteExceptionKind> failure;
        auto watched = watch(items(*client), done, failure);
        ASSERT_TRUE(server->waitForRequests(++sent));
        // The server can hold the request before the client has seen it leave: the answer's
        // limit runs from then, so wait for its timer.
        ASSERT_TRUE(processEventsUntil([&] {
            // The other limits lie an hour away, so a deadline this near can only be the answer's.
            const auto next = clock->untilNextDeadline();
            return next && *next <= c.limit;
        }));

        // The limit is approached in two steps. For 2s the clock stops at 1999ms, where the
        // request must still be open, and the last millisecond must end it.
        clock->advance(c.limit - 1ms);
        // Events run for a while although no end is expected, so that one that came too early
        // would be noticed.
        processEventsUntil([&] { return done; }, 200);
        EXPECT_FALSE(done) << "ended before its limit";
        clock->advance(1ms);
        ASSERT_TRUE(processEventsUntil([&] { return done; })) << "still waiting after its limit";
        EXPECT_EQ(failure, RemoteExceptionKind::timeout);
        EXPECT_EQ(clock->pendingCount(), 0u) << "a timer outlived the request";
        // Lets go of the held request before the next row holds its own.
        server->releaseHeld();
    }
}

// A phase without a limit is never ended by the timer of the phase before it: the answer may take
// as long as it takes once the request is out.
TEST_P(RequestTimeoutTest, APhaseWithoutALimitOutlivesTheLimitBeforeIt)
{
    const auto client = std::make_unique<RestApiClient>(
        switcher, builder,
        RestApiClientOptions{.connectTimeout = 2s, .sendTimeout = 2s, .receiveTimeout = 0ms,
                             .useDefaultInterceptors = false});
    server->addFault(FakeFault::held().count(1));
    bool done = false;
    std::optional<RemoteExceptionKind> failure;
    auto watched = watch(items(*client), done, failure);
    ASSERT_TRUE(server->waitForRequests(1));
    // Once the client has seen the request leave, no limit runs.
    ASSERT_TRUE(processEventsUntil([&] { return clock->pendingCount() == 0; })) << "the connect limit still runs";

    // An hour is far beyond the 2s of the earlier phases, so a connect or send timer left running
    // would fire here.
    clock->advance(1h);
    processEventsUntil([&] { return done; }, 200);
    EXPECT_FALSE(done) << "ended while the answer was awaited without a limit";
    server->releaseHeld();
    ASSERT_TRUE(processEventsUntil([&] { return done; }));
    EXPECT_EQ(failure, std::nullopt);
}

// A connect sends thousands of requests at once. Those waiting for a connection have their connect
// limit running from when they were queued: one that waits it out fails unsent, and never waits a
// second limit on the wire. A closing client fails the waiting ones unsent as well.
TEST_P(RequestTimeoutTest, ARequestWaitingForItsTurnTimesOutUnsentAtItsLimit)
{
    constexpr int ahead = data::HttpTransport::maxRequestsPerOrigin;
    constexpr int behind = 3;
    // With no limit on the answer, the requests held by the server have no timer. The pending
    // timers are then just those of the waiting requests, and moving the clock by 2s ends none of
    // the sent ones.
    const auto client = std::make_unique<RestApiClient>(
        switcher, builder,
        RestApiClientOptions{.connectTimeout = 2s, .sendTimeout = 2s, .receiveTimeout = 0ms,
                             .useDefaultInterceptors = false});
    // Both passes use the same client and server. Closing has to come second, because a closed
    // client cannot send again.
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "timing out");
        // The journal keeps the first pass's requests, so the second pass counts from here.
        const auto sentBefore = server->journal().size();
        server->addFault(FakeFault::held().count(ahead));
        // A deque of bool holds real bool elements that watch can take by reference; a vector of
        // bool packs them and could not give one.
        std::deque<bool> done(ahead + behind, false);
        std::deque<std::optional<RemoteExceptionKind>> failures(ahead + behind);
        std::vector<QCoro::Task<>> watched;
        for (int i = 0; i < ahead + behind; ++i)
            watched.push_back(watch(items(*client), done[i], failures[i]));
        ASSERT_TRUE(server->waitForRequests(sentBefore + ahead));
        // The ones behind wait with their limits running; on a loaded machine they may reach the
        // queue after the first ones reached the server.
        ASSERT_TRUE(processEventsUntil([&] { return clock->pendingCount() == behind; }))
            << "limits running: " << clock->pendingCount();
        processEventsUntil([] { return false; }, 100);
        EXPECT_EQ(server->journal().size(), sentBefore + ahead) << "more requests on their way than connections";

        if (closing) {
            // Closing ends the requests already at the server as well as the waiting ones, so this
            // pass expects cancellation for all of them.
            builder->closeClients();
        } else {
            clock->advance(1999ms);
            // Stops as soon as one request has ended; otherwise the full wait passes and the count
            // below must be 0.
            processEventsUntil([&] { return std::find(done.cbegin(), done.cend(), true) != done.cend(); }, 200);
            EXPECT_EQ(std::count(done.cbegin(), done.cend(), true), 0) << "a request ended before its limit";
            clock->advance(1ms);
            // Exactly the waiting ones end at 1999ms + 1ms = 2s, their connect limit, while the
            // sent ones are still held.
            ASSERT_TRUE(processEventsUntil([&] { return std::count(done.cbegin(), done.cend(), true) == behind; }))
                << "a waiting request outlived its limit";
        }
        server->releaseHeld();
        ASSERT_TRUE(processEventsUntil([&] { return std::count(done.cbegin(), done.cend(), true) == ahead + behind; }));
        for (int i = 0; i < ahead + behind; ++i) {
            const bool waited = i >= ahead;
            // After a close each request is cancelled. Otherwise the index decides: those from
            // `ahead` on waited and timed out, and the ones before it were answered.
            const auto expected = closing ? std::optional(RemoteExceptionKind::cancellation)
                                  : waited ? std::optional(RemoteExceptionKind::timeout)
                                           : std::nullopt;
            EXPECT_EQ(failures[i], expected) << "request " << i;
        }
        // Checked after the release, when places have become free: a timed-out request left in the
        // queue would have been sent by now.
        EXPECT_EQ(server->journal().size(), sentBefore + ahead) << "a waiting request was sent";
    }
}

// Runs the limit tests once for each quirk. The quirk's name becomes part of the test's name, so
// it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Quirks, RequestTimeoutTest, ::testing::ValuesIn(everyClockQuirk()),
                         [](const auto &info) { return std::string(info.param.name); });

// What a row may use to provoke its failure.
struct Rig {
    FakeWebApi &server;
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<data::ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<data::HttpClientBuilder> builder;
    // The rows are written outside the fixture and cannot call its methods, so those come in as
    // functions.
    std::function<void()> signIn;
    std::function<std::unique_ptr<data::ProxyAppServerApiClient>()> tokenClient;
    std::shared_ptr<shared::RuntimeFlavor> flavor;

    // Without a builder of its own a row gets the fixture's. No interceptors are added unless the
    // row passes them.
    [[nodiscard]] std::unique_ptr<RestApiClient> plain(std::shared_ptr<data::HttpClientBuilder> with = {},
                                                       QList<std::shared_ptr<data::BaseInterceptor>> interceptors = {}) const
    {
        return std::make_unique<RestApiClient>(switcher, with ? with : builder,
                                               RestApiClientOptions{.interceptors = std::move(interceptors),
                                                                    .useDefaultInterceptors = false});
    }
};

// One row of the table below. The function sets up its fault, runs the request and returns the
// failure; it may check more on the way, such as that nothing was sent.
struct KindCase {
    const char *name;
    RemoteExceptionKind kind;
    std::function<shared::RemoteException(Rig &)> provoke;
};

// Parameters print by name (their raw bytes would show padding).
void PrintTo(const KindCase &value, std::ostream *out)
{
    *out << value.name;
}


class RemoteExceptionKinds : public RestApiClientTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RemoteExceptionKinds, EachFaultGivesItsKind)
{
    // Built anew for each row from the fixture's current objects. The values follow the order of
    // the struct's fields.
    Rig rig{*server, clock, switcher, builder, [this] { signIn(); }, [this] { return makeTokenClient(); }, flavor};
    EXPECT_EQ(GetParam().provoke(rig).kind(), GetParam().kind);
}

// Hands back the running request without waiting for it, so a caller can act while it is under way
// and must keep the client alive until it ends.
QCoro::Task<Json> items(RestApiClient &client)
{
    return client.request(RestMethod::get, QStringLiteral("/items"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RemoteExceptionKinds,
    ::testing::Values(
        KindCase{"NoNetworkReported", RemoteExceptionKind::noInternet,
                 [](Rig &rig) {
                     // The interceptor's clear no fails the request before it is sent, as the
                     // empty journal confirms.
                     const auto client = rig.plain({}, {std::make_shared<data::ConnectivityInterceptor>(
                                                           []() -> std::optional<bool> { return false; })});
                     auto exception = remoteFailure(items(*client));
                     EXPECT_TRUE(rig.server.journal().isEmpty());
                     return exception;
                 }},
        KindCase{"ConnectionDropped", RemoteExceptionKind::network,
                 [](Rig &rig) {
                     rig.server.addFault(FakeFault::dropConnection());
                     // The temporary client lives to the end of this statement, and by then
                     // remoteFailure has run the request to its end.
                     return remoteFailure(items(*rig.plain()));
                 }},
        KindCase{"ConnectionRefused", RemoteExceptionKind::network,
                 [](Rig &rig) {
                     // The client is made while the server still runs; stopping it then closes the
                     // port, so the connection itself is refused.
                     const auto client = rig.plain();
                     rig.server.stop();
                     return remoteFailure(items(*client));
                 }},
        KindCase{"ErrorAnswerWithBody", RemoteExceptionKind::serverDefined,
                 [](Rig &rig) {
                     rig.server.addFault(FakeFault::status(400, {{"error", "user_inactive"}}));
                     return remoteFailure(items(*rig.plain()));
                 }},
        KindCase{"ErrorAnswerWithoutBody", RemoteExceptionKind::serverUndefined,
                 [](Rig &rig) {
                     // Differs from the row before in having no body, and that alone changes the
                     // kind from serverDefined to serverUndefined.
                     rig.server.addFault(FakeFault::answer(FakeResponse::empty(404)));
                     return remoteFailure(items(*rig.plain()));
                 }},
        KindCase{"UntrustedCertificate", RemoteExceptionKind::badCertificate,
                 [](Rig &rig) {
                     // A fresh builder on the same clock and flavor does not accept the fake
                     // server's certificate as the fixture's builder does.
                     return remoteFailure(items(*rig.plain(std::make_shared<data::HttpClientBuilder>(rig.clock, rig.flavor))));
                 }},
        KindCase{"SecondUnauthorized", RemoteExceptionKind::refreshTokenFailed,
                 [](Rig &rig) {
                     rig.signIn();
                     // The fault is bound to this one path, so the re-login is answered normally.
                     // The repeated request then meets the 401 again, and that second refusal
                     // gives the kind.
                     rig.server.addFault(FakeFault::status(401).on("GET", "/probe"));
                     return remoteFailure(rig.tokenClient()->request(RestMethod::get, QStringLiteral("/probe")));
                 }},
        KindCase{"NoAnswerInTime", RemoteExceptionKind::timeout,
                 [](Rig &rig) {
                     rig.server.addFault(FakeFault::held());
                     const auto client = rig.plain();
                     auto request = items(*client);
                     EXPECT_TRUE(rig.server.waitForRequests(1));
                     // The client has default options, whose limit for the answer is 90s.
                     rig.clock->advance(90s);
                     return remoteFailure(std::move(request));
                 }},
        KindCase{"ClientClosed", RemoteExceptionKind::cancellation,
                 [](Rig &rig) {
                     rig.server.addFault(FakeFault::held());
                     const auto client = rig.plain();
                     auto request = items(*client);
                     EXPECT_TRUE(rig.server.waitForRequests(1));
                     client->httpClient()->close();
                     auto exception = remoteFailure(std::move(request));
                     // No answer came, so there is no status to report.
                     EXPECT_FALSE(exception.httpErrorCode().has_value());
                     return exception;
                 }},
        // The container's teardown: a request in flight on any of the builder's clients ends, and
        // its client is freed once its owner lets go (the request no longer holds it).
        KindCase{"BuilderClosedItsClients", RemoteExceptionKind::cancellation,
                 [](Rig &rig) {
                     rig.server.addFault(FakeFault::held());
                     auto client = rig.plain();
                     // A weak pointer watches the client without keeping it alive. After the reset
                     // below it has expired only if the ended request let go of it too.
                     const std::weak_ptr<data::HttpClient> http = client->httpClient();
                     auto request = items(*client);
                     EXPECT_TRUE(rig.server.waitForRequests(1));
                     rig.builder->closeClients();
                     auto exception = remoteFailure(std::move(request));
                     client.reset();
                     EXPECT_TRUE(http.expired());
                     return exception;
                 }},
        KindCase{"MadeAfterTheBuilderClosed", RemoteExceptionKind::cancellation,
                 [](Rig &rig) {
                     // The builder is closed before the client exists, so the client is closed
                     // from the start and its request fails without reaching the server.
                     rig.builder->closeClients();
                     const auto client = rig.plain();
                     auto exception = remoteFailure(items(*client));
                     EXPECT_TRUE(rig.server.journal().isEmpty());
                     return exception;
                 }},
        KindCase{"AnswerOfAnotherShape", RemoteExceptionKind::unknown,
                 [](Rig &rig) {
                     // The path answers with a list while the call expects a single object.
                     return remoteFailure(
                         rig.plain()->request<Item>(RestMethod::get, QStringLiteral("/items"), &Item::fromJson));
                 }}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace tervane::testing
