// What a driver of the fake clock reads before it moves time on: a request counts as waiting for
// the outside while its answer is on its way, and as waiting for time while the fake web API holds
// or delays it on the fake clock. However it ends, the count is back to zero: one left above would
// stop the clock for good, one left below would let it jump past answers on their way.
#include "data/network/tests/api_test_fixture.h"

#include "data/network/rest_api_client.h"
#include "shared/async/pending_work.h"

#include <functional>
#include <optional>
#include <ostream>

namespace tervane::testing {
namespace {

using data::RestApiClient;
using data::RestApiClientOptions;
using data::RestMethod;
using shared::PendingWork;
using shared::RemoteExceptionKind;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds limit = 2s;

class PendingRequestsTest;

struct PendingEnding {
    const char *name;
    // What the server does with the request; none: it answers at once.
    std::optional<FakeFault> fault;
    // Ends a request the server holds or delays.
    std::function<void(PendingRequestsTest &)> end;
    std::optional<RemoteExceptionKind> failure;
};

void PrintTo(const PendingEnding &ending, std::ostream *out)
{
    *out << ending.name;
}

class PendingRequestsTest : public ApiTestFixture, public ::testing::WithParamInterface<PendingEnding> {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        server = &addServer();
        useServers({server});
        // The count as the server found it when the request arrived.
        server->route(QStringLiteral("GET"), QStringLiteral("/pending"), [](const FakeRequest &) {
            return FakeResponse::json({{"pending", PendingWork::count()}});
        });
        client = std::make_unique<RestApiClient>(
            switcher, builder,
            RestApiClientOptions{.connectTimeout = limit, .sendTimeout = limit, .receiveTimeout = limit,
                                 .useDefaultInterceptors = false});
    }

public:
    [[nodiscard]] FakeClock &fakeClock() { return *clock; }
    [[nodiscard]] data::HttpClientBuilder &clients() { return *builder; }

    FakeWebApi *server = nullptr;
    std::unique_ptr<RestApiClient> client;
};

QCoro::Task<> watch(QCoro::Task<shared::Json> request, std::optional<int> &seen, bool &finished,
                    std::optional<RemoteExceptionKind> &kind)
{
    try {
        seen = (co_await std::move(request))["pending"].get<int>();
    } catch (const shared::RemoteException &exception) {
        kind = exception.kind();
    }
    finished = true;
}

TEST_P(PendingRequestsTest, ARequestCountsWhileItsAnswerIsOnItsWay)
{
    const PendingEnding &ending = GetParam();
    ASSERT_EQ(PendingWork::count(), 0);
    if (ending.fault)
        server->addFault(ending.fault->on(QStringLiteral("GET"), QStringLiteral("/pending")));
    std::optional<int> seen;
    bool done = false;
    std::optional<RemoteExceptionKind> failure;
    auto watched = watch(client->request(RestMethod::get, QStringLiteral("/pending")), seen, done, failure);
    ASSERT_TRUE(server->waitForRequests(1));
    if (ending.end) {
        EXPECT_EQ(PendingWork::count(), 0) << "held on the fake clock, it waits for time";
        // Its limit runs from when the client saw it leave.
        ASSERT_TRUE(processEventsUntil([&] {
            const auto next = clock->untilNextDeadline();
            return next && *next <= limit;
        }));
        ending.end(*this);
    }
    ASSERT_TRUE(processEventsUntil([&] { return done; })) << "the request never ended";
    EXPECT_EQ(failure, ending.failure);
    if (!ending.fault) {
        EXPECT_EQ(seen, 1) << "on its way, the request counts";
    }
    ASSERT_TRUE(processEventsUntil([] { return PendingWork::count() == 0; }))
        << "the count stayed at " << PendingWork::count();
    processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(PendingWork::count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, PendingRequestsTest,
    ::testing::Values(
        PendingEnding{"Answered", std::nullopt, {}, std::nullopt},
        PendingEnding{"HeldThenReleased", FakeFault::held(), [](PendingRequestsTest &t) { t.server->releaseHeld(); },
                      std::nullopt},
        // The client's transfer ends first; the server sees the connection close after it.
        PendingEnding{"HeldPastTheLimit", FakeFault::held(), [](PendingRequestsTest &t) { t.fakeClock().advance(limit); },
                      RemoteExceptionKind::timeout},
        PendingEnding{"HeldThenClientClosed", FakeFault::held(),
                      [](PendingRequestsTest &t) { t.clients().closeClients(); }, RemoteExceptionKind::cancellation},
        PendingEnding{"HeldThenServerStopped", FakeFault::held(), [](PendingRequestsTest &t) { t.server->stop(); },
                      RemoteExceptionKind::network},
        PendingEnding{"Delayed", FakeFault::delayed(1s), [](PendingRequestsTest &t) { t.fakeClock().advance(1s); },
                      std::nullopt},
        PendingEnding{"DelayedPastTheLimit", FakeFault::delayed(limit + 1s),
                      [](PendingRequestsTest &t) { t.fakeClock().advance(limit); }, RemoteExceptionKind::timeout}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tervane::testing
