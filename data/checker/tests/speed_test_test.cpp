/*
 * Runs SpeedTest against fakes on the loopback interface: a speed test service, an HTTP proxy and
 * a SOCKS5 proxy that share one fake clock with the code under test. A test sets the fakes'
 * delays, throttles or credentials, builds a ProxyModel that points at them, and lets
 * driveWithClock run the coroutine to its result. Waits cost fake time only, so latencies,
 * deadlines and the SOCKS5 upload rate can be compared exactly. What the fakes recorded (requests,
 * tunnels, accept times) then shows how the result came about. Fakes must be listening before
 * their ports are read, and ports must be redirected before proxy() builds the model.
 */
#include "data/checker/speed_test.h"

#include "testing/fake_proxies/clock_driver.h"
#include "testing/fake_proxies/fake_http_proxy.h"
#include "testing/fake_proxies/fake_socks5_proxy.h"
#include "testing/fake_proxies/fake_speed_test_service.h"
#include "testing/fake_proxies/loopback_tls.h"
#include "testing/fake_proxies/silent_server.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

using domain::CheckResultSpeedModel;
using domain::ProxyModel;
using shared::TypeProxyEnum;
using testing::ClockQuirks;
using testing::FakeClock;
using testing::FakeHttpProxy;
using testing::FakeSocks5Proxy;
using testing::FakeSpeedTestService;
using testing::Throttle;
using namespace std::chrono_literals;

// The rate a throttle lets through, in megabits of the given size per second.
double throttleRate(const Throttle &throttle, double bitsPerMegabit)
{
    // Bytes per tick become bits per second, with the tick counted in milliseconds. 64 KiB per 50
    // ms is 65,536 * 8 * 1000 / 50 = 10,485,760 bits per second, or 10.48576 decimal megabits.
    return static_cast<double>(throttle.bytesPerTick) * 8.0 * 1000.0 / static_cast<double>(throttle.tick.count())
           / bitsPerMegabit;
}

// The HTTP procedure is checked in decimal megabits and the SOCKS5 one in binary megabits, which
// are about 4.9% larger, so the two rates can't be compared directly.
constexpr double decimalMegabit = 1'000'000.0;
constexpr double binaryMegabit = 1024.0 * 1024.0;

class SpeedTestTest : public ::testing::Test {
public:
    // The clock is built here, before the fakes, because httpProxy and socksProxy bind to *clock
    // in their initializers. Keep it declared above them.
    explicit SpeedTestTest(ClockQuirks quirks = {}) : clock(std::make_shared<FakeClock>(quirks)) {}

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with a
        // port that was never opened.
        ASSERT_TRUE(service.listen());
        ASSERT_TRUE(httpProxy.listen());
        ASSERT_TRUE(socksProxy.listen());
    }

    [[nodiscard]] SpeedTest speedTest() const
    {
        // Latency, download and upload requests all go to the one fake service, so
        // service.requests() holds them in the order they were made.
        CheckerEndpoints endpoints;
        const ServiceAddress local{QStringLiteral("localhost"), service.port()};
        endpoints.speedTest = local;
        endpoints.latencyProbe = local;
        return SpeedTest(ProbeEnvironment{clock, endpoints, testing::LoopbackTls::clientConfiguration()});
    }

    [[nodiscard]] ProxyModel proxy(qint64 id, TypeProxyEnum protocol) const
    {
        ProxyModel model;
        model.id = id;
        model.ip = QStringLiteral("127.0.0.1");
        // A port set through usePorts() wins; 0 means none was set and the fake's own port is
        // used.
        model.portHttp = _httpPort ? _httpPort : httpProxy.port();
        model.portSocks5 = _socksPort ? _socksPort : socksProxy.port();
        // Sent to every proxy in these tests; a test that sets a fake's credentials decides
        // whether this pair matches.
        model.username = QStringLiteral("user");
        model.password = QStringLiteral("secret");
        model.typeProtocol = protocol;
        return model;
    }

    [[nodiscard]] CheckResultSpeedModel measure(ProxyModel model, TypeProxyEnum defaultProtocol = TypeProxyEnum::none)
    {
        // The temporary SpeedTest lives until the end of this full expression, so it is still
        // there while the coroutine is driven.
        return testing::driveWithClock(*clock, speedTest().checkSpeed(std::move(model), defaultProtocol));
    }

    // Sends the test's proxies to these ports instead of the fakes' (0 keeps the fake's).
    void usePorts(quint16 http, quint16 socks)
    {
        // proxy() reads the ports when it builds a model, so a later call doesn't change models
        // already made.
        if (http != 0)
            _httpPort = http;
        if (socks != 0)
            _socksPort = socks;
    }

    [[nodiscard]] int connectionsSeen() const
    {
        // Counts the two fixture fakes only; a proxy that a test creates for itself is not
        // included.
        return static_cast<int>(httpProxy.acceptedAtMs().size() + socksProxy.acceptedAtMs().size());
    }

    std::shared_ptr<FakeClock> clock;
    FakeSpeedTestService service;
    FakeHttpProxy httpProxy{*clock};
    FakeSocks5Proxy socksProxy{*clock};

private:
    quint16 _httpPort = 0;
    quint16 _socksPort = 0;
};

// The latency and cap tests also run with early timers and with the wall clock set an hour forward
// or back during every wait: no limit and no measured time may move. (The rate tests move
// megabytes and stay on exact timers; their stopwatches are the same.)
class SpeedTestQuirkTest : public SpeedTestTest, public ::testing::WithParamInterface<ClockQuirks> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used
    // this early.
    SpeedTestQuirkTest() : SpeedTestTest(GetParam()) {}
};

// The quirk's name ends the test's name, so a failure tells which clock behaviour caused it. Names
// must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Quirks, SpeedTestQuirkTest, ::testing::ValuesIn(testing::everyClockQuirk()),
                         [](const ::testing::TestParamInfo<ClockQuirks> &info) { return std::string(info.param.name); });

void expectNotMeasured(const CheckResultSpeedModel &result)
{
    // An unmeasured latency is -1 because 0 is a real result on the fake clock; unmeasured rates
    // are 0.
    EXPECT_EQ(result.latencyMs, -1);
    EXPECT_EQ(result.downloadMbps, 0.0);
    EXPECT_EQ(result.uploadMbps, 0.0);
}

TEST_F(SpeedTestTest, ProtocolsWithoutAProcedureAreNotMeasuredAndTouchNoNetwork)
{
    // The fallback replaces only a protocol of none: vless with an http fallback stays vless and
    // is not measured.
    const struct {
        TypeProxyEnum own;
        TypeProxyEnum fallback;
    } cases[] = {
        {TypeProxyEnum::vless, TypeProxyEnum::http},
        {TypeProxyEnum::shadowsocks, TypeProxyEnum::socks},
        {TypeProxyEnum::none, TypeProxyEnum::none},
        {TypeProxyEnum::none, TypeProxyEnum::vless},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE((shared::enumText(row.own) + QLatin1Char('/') + shared::enumText(row.fallback)).toStdString());
        const auto result = measure(proxy(7, row.own), row.fallback);
        EXPECT_EQ(result.proxy.id, 7);
        expectNotMeasured(result);
    }
    // Checked once after the loop, so it covers all four rows.
    EXPECT_EQ(connectionsSeen(), 0);
}

TEST_F(SpeedTestTest, HttpProxyRatesFollowTheBytesActuallyMoved)
{
    // 64 KiB per 50 ms: the 5,000,000-byte download would need 3.8 s, so the time box ends it.
    httpProxy.options.throttle = Throttle{64 * 1024, 50ms};
    // Delays the proxy's answer to the tunnel request, which makes the expected latency exactly 40
    // ms.
    httpProxy.options.answerDelay = 40ms;
    httpProxy.options.credentials = std::pair{QStringLiteral("user"), QStringLiteral("secret")};

    const auto result = measure(proxy(1, TypeProxyEnum::http));

    // The latency request waits once for the proxy's answer; the clock starts with the test.
    EXPECT_EQ(result.latencyMs, 40);
    // About 10.49, so with the 10% margin the rates must lie between roughly 9.44 and 11.53. The
    // margin leaves room for whole blocks not lining up with the measured time.
    const double served = throttleRate(httpProxy.options.throttle, decimalMegabit);
    EXPECT_NEAR(result.downloadMbps, served, served * 0.1);
    EXPECT_NEAR(result.uploadMbps, served, served * 0.1);

    // Latency, download and upload each open their own tunnel, so index 1 is the download.
    ASSERT_EQ(httpProxy.tunnels().size(), 3);
    EXPECT_LT(httpProxy.tunnels().at(1)->bytesDown(), 5'000'000) << "the download ran past its time box";
    ASSERT_EQ(service.requests().size(), 3);
    const auto &latency = service.requests().at(0);
    const auto &download = service.requests().at(1);
    const auto &upload = service.requests().at(2);
    EXPECT_EQ(latency.method + ' ' + latency.target, "GET /");
    EXPECT_EQ(download.method + ' ' + download.target, "GET /__down?bytes=5000000");
    EXPECT_EQ(upload.method + ' ' + upload.target, "POST /__up");
    // The upload declares no length up front, unlike the SOCKS5 one; its body must still consist
    // of whole 64 KiB blocks.
    EXPECT_EQ(upload.header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(upload.bodyBytes % 65'536, 0);
    for (const auto &request : service.requests())
        EXPECT_TRUE(request.overTls);
}

TEST_F(SpeedTestTest, HttpUploadFailureKeepsLatencyAndDownload)
{
    // The throttle makes the download take fake time; without it the bytes would move at a single
    // instant and leave no duration for a rate.
    httpProxy.options.throttle = Throttle{64 * 1024, 50ms};
    service.options.dropUpload = true;

    const auto result = measure(proxy(1, TypeProxyEnum::http));

    EXPECT_EQ(result.latencyMs, 0);
    EXPECT_GT(result.downloadMbps, 0.0);
    EXPECT_EQ(result.uploadMbps, 0.0);
}

TEST_F(SpeedTestTest, ADownloadAnsweredWithAnErrorIsNoRate)
{
    httpProxy.options.throttle = Throttle{64 * 1024, 50ms};
    service.options.downloadStatus = 503;

    const auto result = measure(proxy(1, TypeProxyEnum::http));

    EXPECT_EQ(result.latencyMs, 0);
    EXPECT_EQ(result.downloadMbps, 0.0);
    // A failed download leaves the upload at 0 too, while a failed upload leaves the download's
    // rate in place.
    EXPECT_EQ(result.uploadMbps, 0.0);
}

TEST_F(SpeedTestTest, AnHttpProxyThatRefusesTheTunnelMeasuresNothing)
{
    // proxy() sends "secret" as the password, so the fake refuses the tunnel with 407, Proxy
    // Authentication Required.
    httpProxy.options.credentials = std::pair{QStringLiteral("user"), QStringLiteral("other")};
    expectNotMeasured(measure(proxy(1, TypeProxyEnum::http)));
    EXPECT_EQ(httpProxy.connectRequests().constFirst().answeredStatus, 407);
}

TEST_F(SpeedTestTest, Socks5ProxyRatesAreInBinaryMegabits)
{
    // 256 KiB per 125 ms is 16 binary megabits per second: the 5 MiB upload takes exactly 2.5 s.
    socksProxy.options.throttle = Throttle{256 * 1024, 125ms};
    socksProxy.options.credentials = std::pair{QStringLiteral("user"), QStringLiteral("secret")};

    const auto result = measure(proxy(2, TypeProxyEnum::socks));

    EXPECT_EQ(result.latencyMs, 0);
    // The upload is 5,242,880 bytes, exactly 20 blocks of 262,144, so 40 binary megabits in 2.5 s
    // give 16 with no rounding to allow for. The 5,000,000-byte download is not a whole number of
    // blocks and gets a margin.
    EXPECT_NEAR(result.uploadMbps, 16.0, 1e-9);
    const double served = throttleRate(socksProxy.options.throttle, binaryMegabit);
    EXPECT_NEAR(result.downloadMbps, served, served * 0.1);

    ASSERT_EQ(service.requests().size(), 3);
    EXPECT_EQ(service.requests().at(0).target, "/generate_204");
    EXPECT_EQ(service.requests().at(1).target, "/__down?bytes=5000000");
    EXPECT_EQ(service.requests().at(2).header("Content-Length"), "5242880");
    EXPECT_EQ(service.requests().at(2).bodyBytes, 5'242'880);
    for (const auto &request : service.requests())
        EXPECT_FALSE(request.overTls);
    // The proxy receives the host name, not an address, so resolving it is left to the proxy.
    EXPECT_EQ(socksProxy.connectTargets().constFirst(), "localhost:" + QByteArray::number(service.port()));
}

TEST_P(SpeedTestQuirkTest, Socks5LatencyCountsFromTheStartOfTheTest)
{
    // Greeting, authentication and connect each answer after 30 ms.
    socksProxy.options.replyDelay = 30ms;
    socksProxy.options.credentials = std::pair{QStringLiteral("user"), QStringLiteral("secret")};
    // Three replies of 30 ms make 90; a stopwatch started at the connect request would show 30.
    EXPECT_EQ(measure(proxy(2, TypeProxyEnum::socks)).latencyMs, 90);
}

TEST_F(SpeedTestTest, AProxyWithoutAProtocolUsesTheDefault)
{
    const auto result = measure(proxy(3, TypeProxyEnum::none), TypeProxyEnum::socks);
    EXPECT_EQ(result.latencyMs, 0);
    EXPECT_FALSE(socksProxy.acceptedAtMs().isEmpty());
    EXPECT_TRUE(httpProxy.acceptedAtMs().isEmpty());
}

TEST_F(SpeedTestTest, ASocks5ProxyNamedByHostNameIsNotMeasured)
{
    ProxyModel named = proxy(4, TypeProxyEnum::socks);
    named.ip = QStringLiteral("localhost");
    expectNotMeasured(measure(named));
    EXPECT_EQ(connectionsSeen(), 0);
}

TEST_P(SpeedTestQuirkTest, ATestPastItsCapIsLeftOutAndAborted)
{
    // The second proxy trickles 64 KiB a second: its 5 MB download cannot end within 30 s.
    FakeSocks5Proxy slowProxy(*clock);
    ASSERT_TRUE(slowProxy.listen());
    // At this rate the download needs about 76 s. A block still arrives every second, so the test
    // runs into the overall cap and not into a silence between blocks.
    slowProxy.options.throttle = Throttle{64 * 1024, 1000ms};
    ProxyModel slow = proxy(2, TypeProxyEnum::socks);
    // With its own port the slow proxy stays out of socksProxy's records, which then hold only the
    // first and third tests.
    slow.portSocks5 = slowProxy.port();
    const QList<ProxyModel> proxies{proxy(1, TypeProxyEnum::socks), slow, proxy(3, TypeProxyEnum::socks)};

    // Taken from the monotonic clock because some quirks move the wall clock by an hour.
    const qint64 startMs = shared::monotonicMs(clock->monotonicNow());
    const auto results = testing::driveWithClock(*clock, speedTest().checkSpeeds(proxies, TypeProxyEnum::none));

    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.at(0).proxy.id, 1);
    EXPECT_EQ(results.at(1).proxy.id, 3);
    EXPECT_EQ(results.at(1).latencyMs, 0);
    // The third test began when the cap ran out, and the slow one's connection was cut then.
    ASSERT_EQ(socksProxy.acceptedAtMs().size(), 6);
    EXPECT_EQ(socksProxy.acceptedAtMs().at(3) - startMs, 30'000);
    testing::settleNetwork();
    EXPECT_EQ(slowProxy.openConnections(), 0);
}

// Each step limit ends its wait at its deadline: the test gives up there with what it measured.
struct StepLimitCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    TypeProxyEnum protocol;
    // Takes the base fixture because SpeedTestLimitTest is declared later and itself needs this
    // struct; limitTest() converts back.
    std::function<void(SpeedTestTest &)> arrange;
    qint64 expectedMs;
    // -1 when the limit strikes before the latency is known.
    qint64 latencyMs;
};

class SpeedTestLimitTest : public SpeedTestTest,
                           public ::testing::WithParamInterface<std::tuple<StepLimitCase, ClockQuirks>> {
protected:
    SpeedTestLimitTest() : SpeedTestTest(std::get<1>(GetParam())) {}

public:
    // Public because the arrange functions reach these members from outside the class.
    testing::SilentServer silent{*clock};
    testing::UnansweredPort unanswered;
};

TEST_P(SpeedTestLimitTest, EndsTheStepAtItsDeadline)
{
    ASSERT_TRUE(silent.listen());
    ASSERT_TRUE(unanswered.isReady());
    const StepLimitCase &limit = std::get<0>(GetParam());
    // Must run before proxy() below, which reads the ports it sets.
    limit.arrange(*this);
    const shared::MonotonicTime start = clock->monotonicNow();
    // checkSpeeds leaves out a test that hits its cap, so a single result proves that the step
    // limit ended it first.
    const auto results = testing::driveWithClock(*clock, speedTest().checkSpeeds({proxy(1, limit.protocol)}, TypeProxyEnum::none));
    EXPECT_EQ(clock->msSince(start), limit.expectedMs);
    ASSERT_EQ(results.size(), 1) << "a step limit ends the test before its cap";
    EXPECT_EQ(results.constFirst().latencyMs, limit.latencyMs);
    EXPECT_EQ(results.constFirst().downloadMbps, 0.0);
    EXPECT_EQ(results.constFirst().uploadMbps, 0.0);
}

SpeedTestLimitTest &limitTest(SpeedTestTest &test)
{
    // The cast is unchecked and holds only because EndsTheStepAtItsDeadline passes its own fixture
    // to arrange.
    return static_cast<SpeedTestLimitTest &>(test);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SpeedTestLimitTest,
    ::testing::Combine(
        ::testing::Values(
            // The HTTP procedure's connection limit.
            StepLimitCase{"HttpConnect", TypeProxyEnum::http,
                          [](SpeedTestTest &t) { t.usePorts(limitTest(t).unanswered.port(), 0); },
                          10'000, -1},
            // A proxy that takes the connection and never answers the tunnel request.
            StepLimitCase{"HttpTunnelAnswer", TypeProxyEnum::http,
                          [](SpeedTestTest &t) { t.usePorts(limitTest(t).silent.port(), 0); }, 10'000, -1},
            StepLimitCase{"Socks5Connect", TypeProxyEnum::socks,
                          [](SpeedTestTest &t) { t.usePorts(0, limitTest(t).unanswered.port()); }, 10'000, -1},
            StepLimitCase{"Socks5GreetingAnswer", TypeProxyEnum::socks,
                          [](SpeedTestTest &t) { t.usePorts(0, limitTest(t).silent.port()); }, 10'000, -1},
            // The download's first block arrives, the next never does: the gap limit ends it, and the
            // latency measured before stays.
            StepLimitCase{"HttpDownloadGap", TypeProxyEnum::http,
                          [](SpeedTestTest &t) { t.httpProxy.options.throttle = Throttle{64 * 1024, 1h}; }, 10'000, 0}),
        ::testing::ValuesIn(testing::everyClockQuirk())),
    [](const ::testing::TestParamInfo<std::tuple<StepLimitCase, ClockQuirks>> &info) {
        return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name;
    });

TEST_F(SpeedTestTest, AnEmptyListGivesNoResults)
{
    // The default protocol is one that can be measured, so the empty result comes from the empty
    // list alone.
    EXPECT_TRUE(
        testing::driveWithClock(*clock, speedTest().checkSpeeds({}, TypeProxyEnum::http)).isEmpty());
}

} // namespace
} // namespace tervane::data
