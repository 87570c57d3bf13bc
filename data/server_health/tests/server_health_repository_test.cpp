/*
 * Runs the real repository, data source and service against two fake servers, primary and
 * fallback. The tests script faults on the servers, run a check, then look at the result, the
 * switcher's active URL and the requests the servers recorded.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/server_health/server_health_remote_data_source.h"
#include "data/server_health/server_health_remote_service.h"
#include "data/server_health/server_health_repository_impl.h"

namespace tervane::testing {
namespace {

using namespace std::chrono_literals;

class ServerHealthTest : public TwoServerFixture {
protected:
    void SetUp() override
    {
        TwoServerFixture::SetUp();
        // Service and repository share the fixture's switcher, so the tests can see which URL a
        // check made active.
        repository = std::make_shared<data::ServerHealthRepositoryImpl>(
            std::make_shared<data::ServerHealthRemoteDataSource>(
                std::make_shared<data::ServerHealthRemoteService>(switcher, builder)),
            switcher);
    }

    [[nodiscard]] bool healthy() const
    {
        // A failed Result would also read as false below, so it is reported separately here.
        const auto result = runTask(repository->checkServerHealth());
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }

    std::shared_ptr<data::ServerHealthRepositoryImpl> repository;
};

TEST_F(ServerHealthTest, AHealthyPrimaryBecomesActiveAgainAfterAFailover)
{
    // Starting on the fallback makes the later comparison prove a switch back.
    switcher->setActiveUrl(fallback->baseUrl());
    EXPECT_TRUE(healthy());
    EXPECT_EQ(switcher->activeBaseUrl(), primary->baseUrl());
    EXPECT_EQ(primary->requestsTo("/health-check").size(), 1);
    // Later URLs are not probed.
    EXPECT_TRUE(fallback->journal().isEmpty());
}

TEST_F(ServerHealthTest, APrimaryThatTimesOutGivesWayToTheFallback)
{
    primary->addFault(FakeFault::delayed(30s));
    auto check = repository->checkServerHealth();
    // The check has to be under way before the clock moves.
    ASSERT_TRUE(primary->waitForRequests(1));
    // Five seconds matches the probe's timeout and is well short of the 30 s delay, so the timeout
    // comes first.
    clock->advance(5s);
    const auto result = runTask(std::move(check));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(switcher->activeBaseUrl(), fallback->baseUrl());
}

TEST_F(ServerHealthTest, AnyFailureCountsAsNotHealthy)
{
    const struct {
        const char *name;
        FakeFault fault;
    } cases[] = {
        {"error status", FakeFault::status(500)},
        {"service unavailable", FakeFault::status(503)},
        {"redirect elsewhere", FakeFault::answer(FakeResponse::redirect(QStringLiteral("https://127.0.0.1:1/x"), 301))},
        {"dropped connection", FakeFault::dropConnection()},
        {"unauthorized", FakeFault::status(401)},
    };
    for (const auto &c : cases) {
        for (auto *server : {primary, fallback}) {
            // Drops the previous case's fault so that each case meets only its own.
            server->clearFaults();
            server->addFault(c.fault);
        }
        // With the fallback active beforehand, a failed check that reset the choice to the primary
        // would show.
        switcher->setActiveUrl(fallback->baseUrl());
        EXPECT_FALSE(healthy()) << c.name;
        EXPECT_EQ(switcher->activeBaseUrl(), fallback->baseUrl()) << c.name;
    }
}

TEST_F(ServerHealthTest, TheProbeCarriesNoTokenAndTheDevelopListHasOneUrl)
{
    // Without a sign-in, a missing Authorization header would prove nothing.
    signIn();
    useServers({fallback});
    EXPECT_TRUE(healthy());
    EXPECT_TRUE(primary->journal().isEmpty());
    ASSERT_EQ(fallback->journal().size(), 1);
    EXPECT_FALSE(fallback->journal().at(0).hasHeader("Authorization"));
    EXPECT_EQ(fallback->journal().at(0).method, "GET");
}

TEST_F(ServerHealthTest, NoUrlAnsweringIsFalseNotAnError)
{
    // With both servers down the probes fail, yet healthy() still demands a Result that holds a
    // value.
    primary->stop();
    fallback->stop();
    EXPECT_FALSE(healthy());
}

} // namespace
} // namespace tervane::testing
