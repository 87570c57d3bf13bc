#include "data/network/tests/api_test_fixture.h"

#include "data/network/app_server_api_clients.h"

#include <algorithm>

namespace tervane::testing {
namespace {

using data::RestMethod;
using shared::RemoteExceptionKind;
using namespace std::chrono_literals;

class FailoverTest : public TwoServerFixture {
protected:
    FailoverTest()
        : TwoServerFixture(Session::signedIn)
    {
    }

    void SetUp() override
    {
        TwoServerFixture::SetUp();
        client = makeTokenClient();
    }

    // How one request of a crowd ended: the port of the server that answered, or the failure,
    // and when on the fake clock.
    struct Ending {
        bool done = false;
        int port = 0;
        std::optional<RemoteExceptionKind> failure;
        std::chrono::milliseconds at{0};
    };

    // Sends GET "/probe" without waiting for it.
    std::shared_ptr<Ending> sendProbe()
    {
        auto ending = std::make_shared<Ending>();
        [](QCoro::Task<shared::Json> request, std::shared_ptr<Ending> out, FakeClock *clock,
           shared::MonotonicTime start) -> QCoro::Task<> {
            try {
                out->port = (co_await std::move(request))["port"].get<int>();
            } catch (const shared::RemoteException &exception) {
                out->failure = exception.kind();
            }
            out->at = std::chrono::milliseconds(clock->msSince(start));
            out->done = true;
        }(client->request(RestMethod::get, QStringLiteral("/probe")), ending, clock.get(), start);
        return ending;
    }

    // Runs until every request has ended, moving the fake clock to its next timer whenever the
    // event loop is idle; when each one ended is in its Ending. A request on the wire whose
    // transport reported progress only after the clock moved takes one more limit, so the tests
    // judge the time of the requests they are about.
    bool allEnd(const std::vector<std::shared_ptr<Ending>> &crowd)
    {
        const auto ended = [&] {
            return std::all_of(crowd.begin(), crowd.end(), [](const auto &e) { return e->done; });
        };
        for (int timers = 0; timers < 20; ++timers) {
            if (processEventsUntil(ended, 20000))
                return true;
            if (!clock->advanceToNext())
                return false;
        }
        return false;
    }

    // The port of the server that answered GET "/probe".
    int probe()
    {
        return runTask(client->request(RestMethod::get, QStringLiteral("/probe")))["port"].get<int>();
    }

    std::unique_ptr<data::ProxyAppServerApiClient> client;
    shared::MonotonicTime start = clock->monotonicNow();
};

TEST_F(FailoverTest, FailuresThatMeanTheUrlIsDownSwitchOnceToTheNextUrl)
{
    const struct {
        const char *name;
        FakeFault fault;
        bool switches;
    } cases[] = {
        {"bad gateway", FakeFault::status(502), true},
        {"service unavailable", FakeFault::status(503), true},
        {"gateway timeout", FakeFault::status(504), true},
        {"redirect", FakeFault::answer(FakeResponse::empty(307)), true},
        {"server error", FakeFault::status(500), false},
        {"not implemented", FakeFault::status(501), false},
        {"client error", FakeFault::status(404), false},
        {"forbidden", FakeFault::status(403), false},
    };
    for (const auto &c : cases) {
        switcher->resetToPrimary();
        primary->clearJournal();
        fallback->clearJournal();
        primary->addFault(c.fault.on(QStringLiteral("GET"), QStringLiteral("/probe")).count(1));

        if (c.switches) {
            EXPECT_EQ(probe(), fallback->port()) << c.name;
            EXPECT_EQ(switcher->activeBaseUrl(), fallback->baseUrl()) << c.name;
            // The request went round the whole chain again: the token is on it.
            ASSERT_EQ(fallback->journal().size(), 1) << c.name;
            EXPECT_EQ(fallback->journal().at(0).bearerToken(), "access-1") << c.name;
        } else {
            EXPECT_EQ(remoteFailure(client->request(RestMethod::get, QStringLiteral("/probe"))).kind(),
                      RemoteExceptionKind::serverDefined)
                << c.name;
            EXPECT_TRUE(fallback->journal().isEmpty()) << c.name;
            EXPECT_EQ(switcher->activeBaseUrl(), primary->baseUrl()) << c.name;
        }
        EXPECT_EQ(primary->journal().size(), 1) << c.name;
    }
}

TEST_F(FailoverTest, AfterAFailoverEveryClientStaysOnTheFallback)
{
    primary->stop();
    EXPECT_EQ(probe(), fallback->port());

    data::DirectoryAppServerApiClient directory(switcher, builder);
    runTask(directory.request(RestMethod::get, QStringLiteral("/items")));
    EXPECT_EQ(probe(), fallback->port());
    EXPECT_EQ(fallback->journal().size(), 3);
}

TEST_F(FailoverTest, APrimaryThatTimesOutIsLeftForTheFallback)
{
    primary->addFault(FakeFault::held());
    auto request = client->request(RestMethod::get, QStringLiteral("/probe"));
    ASSERT_TRUE(primary->waitForRequests(1));
    clock->advance(90s);
    EXPECT_EQ(runTask(std::move(request))["port"], fallback->port());
    EXPECT_EQ(switcher->activeBaseUrl(), fallback->baseUrl());
}

// A large burst waits in the origin's queue behind six requests the primary never answers: when
// those fail over, the waiting ones go to the next URL as they leave the queue, not to the host
// that went silent, and no clock time beyond the first ones' limit is needed.
TEST_F(FailoverTest, QueuedRequestsTakeTheNextUrlWhenTheyLeaveTheQueue)
{
    primary->addFault(FakeFault::held());
    std::vector<std::shared_ptr<Ending>> crowd;
    for (int i = 0; i < 6; ++i)
        crowd.push_back(sendProbe());
    ASSERT_TRUE(primary->waitForRequests(6));
    clock->advance(30s);
    for (int i = 0; i < 54; ++i)
        crowd.push_back(sendProbe());
    ASSERT_TRUE(processEventsUntil([&] { return builder->waitingRequests() == 54; })) << "they reach the queue";

    clock->advance(60s);
    ASSERT_TRUE(allEnd(crowd));
    for (const auto &ending : crowd) {
        EXPECT_FALSE(ending->failure.has_value());
        EXPECT_EQ(ending->port, fallback->port());
    }
    for (size_t i = 6; i < crowd.size(); ++i)
        EXPECT_EQ(crowd[i]->at, 90s) << "a queued request waited past the first ones' limit";
    EXPECT_EQ(primary->journal().size(), 6) << "no waiting request went to the silent host";
    EXPECT_EQ(fallback->journal().size(), 60);
}

// A request's connect limit counts from when it was queued: it never waits out a full limit in the
// queue and then another one on the wire.
TEST_F(FailoverTest, AQueuedRequestTimesOutUnsentAtItsLimit)
{
    useServers({primary});
    primary->addFault(FakeFault::held());
    std::vector<std::shared_ptr<Ending>> crowd;
    for (int i = 0; i < 7; ++i)
        crowd.push_back(sendProbe());
    ASSERT_TRUE(primary->waitForRequests(6));
    ASSERT_TRUE(processEventsUntil([&] { return builder->waitingRequests() == 1; })) << "the seventh reaches the queue";

    clock->advance(90s);
    ASSERT_TRUE(allEnd(crowd));
    for (const auto &ending : crowd)
        EXPECT_EQ(ending->failure, RemoteExceptionKind::timeout);
    EXPECT_EQ(crowd.back()->at, 90s) << "the queued request waited past its limit";
    EXPECT_EQ(primary->journal().size(), 6);
}

TEST_F(FailoverTest, ARequestSentAgainAfterSignOutCarriesNoToken)
{
    primary->addFault(FakeFault::held());
    auto request = client->request(RestMethod::get, QStringLiteral("/probe"));
    ASSERT_TRUE(primary->waitForRequests(1));
    EXPECT_FALSE(primary->journal().at(0).bearerToken().isEmpty());

    ASSERT_TRUE(runTask(preferences->clearCurrentUserData()));
    clock->advance(90s);
    (void)remoteFailure(std::move(request));
    ASSERT_EQ(fallback->journal().size(), 1);
    EXPECT_FALSE(fallback->journal().at(0).hasHeader("Authorization"));
}

TEST_F(FailoverTest, WhenBothTimeOutTheCallerGetsTheFirstErrorAndTheIndexStaysOnTheFallback)
{
    primary->addFault(FakeFault::held().count(1));
    fallback->addFault(FakeFault::held().count(1));
    auto request = client->request(RestMethod::get, QStringLiteral("/probe"));
    ASSERT_TRUE(primary->waitForRequests(1));
    clock->advance(90s);
    ASSERT_TRUE(fallback->waitForRequests(1));
    clock->advance(90s);
    EXPECT_EQ(remoteFailure(std::move(request)).kind(), RemoteExceptionKind::timeout);
    EXPECT_EQ(switcher->activeBaseUrl(), fallback->baseUrl());
    EXPECT_EQ(primary->journal().size(), 1);
    EXPECT_EQ(fallback->journal().size(), 1);

    // A later failure on the fallback switches back to the primary.
    fallback->addFault(FakeFault::status(503).count(1));
    EXPECT_EQ(probe(), primary->port());
    EXPECT_EQ(switcher->activeBaseUrl(), primary->baseUrl());
}

TEST_F(FailoverTest, TheSecondFailureIsNotSwitchedAgainAndTheCallerSeesTheFirst)
{
    FakeWebApi &third = addServer();
    useServers({primary, fallback, &third});
    primary->addFault(FakeFault::status(503, {{"detail", "primary down"}}));
    fallback->addFault(FakeFault::status(502, {{"detail", "fallback down"}}));

    const auto exception = remoteFailure(client->request(RestMethod::get, QStringLiteral("/probe")));
    EXPECT_EQ(exception.httpErrorCode(), 503);
    EXPECT_EQ(exception.generalMessages().value("detail"), "primary down");
    EXPECT_TRUE(third.journal().isEmpty());
    EXPECT_EQ(switcher->activeBaseUrl(), fallback->baseUrl());
}

TEST_F(FailoverTest, WithOneUrlATimeoutReachesTheCaller)
{
    useServers({primary});
    primary->addFault(FakeFault::held());
    auto request = client->request(RestMethod::get, QStringLiteral("/probe"));
    ASSERT_TRUE(primary->waitForRequests(1));
    clock->advance(90s);
    EXPECT_EQ(remoteFailure(std::move(request)).kind(), RemoteExceptionKind::timeout);
    EXPECT_EQ(primary->journal().size(), 1);
    EXPECT_TRUE(fallback->journal().isEmpty());
}

TEST_F(FailoverTest, RequestsFailingOnDifferentUrlsComputeTheirOwnNextUrl)
{
    // One request fails on the primary while another, sent earlier to the fallback, fails there.
    switcher->setActiveUrl(fallback->baseUrl());
    fallback->addFault(FakeFault::held().count(1));
    auto onFallback = client->request(RestMethod::get, QStringLiteral("/probe"));
    ASSERT_TRUE(fallback->waitForRequests(1));

    switcher->setActiveUrl(primary->baseUrl());
    primary->addFault(FakeFault::status(503).count(1));
    EXPECT_EQ(probe(), fallback->port());

    clock->advance(90s);
    EXPECT_EQ(runTask(std::move(onFallback))["port"], primary->port());
    // The later failure decides.
    EXPECT_EQ(switcher->activeBaseUrl(), primary->baseUrl());
}

} // namespace
} // namespace tervane::testing
