/*
 * Runs the proxy checker end to end against fake proxies, a fake echo service and silent servers
 * on loopback, with time taken from a fake clock. A check first sends a SOCKS5 greeting to detect
 * the type and then asks the echo service through the proxy, so the expected limits are sums over
 * these two stages. A test sets the options of a fake, builds an entry from its port and drives
 * the coroutine to its end. Table cases are crossed with the clock quirks; the single tests also
 * look at what the fakes recorded.
 */
#include "data/checker/proxy_checker.h"

#include "shared/async/pending_work.h"
#include "testing/fake_proxies/clock_driver.h"
#include "testing/fake_proxies/fake_http_proxy.h"
#include "testing/fake_proxies/fake_ip_echo_service.h"
#include "testing/fake_proxies/fake_socks5_proxy.h"
#include "testing/fake_proxies/loopback_tls.h"
#include "testing/fake_proxies/silent_server.h"

#include <QTcpServer>

#include <functional>

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

using domain::CheckProxyModel;
using domain::ProxyCheckResultModel;
using shared::ProxyAnonymityLevel;
using shared::TypeProxyEnum;
using testing::ClockQuirks;
using testing::FakeClock;
using testing::FakeHttpProxy;
using testing::FakeIpEchoService;
using testing::FakeSocks5Proxy;
using namespace std::chrono_literals;

// Owns the clock and the servers that a check talks to. The servers get their ports in SetUp, so
// checker() and the entry helpers are of use only after it has run.
class ProxyCheckerTest : public ::testing::Test {
public:
    // Plain TEST_F tests use the default quirks; the parameterized fixtures below pass theirs in,
    // because the clock has to exist before the fakes that refer to it.
    explicit ProxyCheckerTest(ClockQuirks quirks = {}) : clock(std::make_shared<FakeClock>(quirks)) {}

    void SetUp() override
    {
        ASSERT_TRUE(echo.listen());
        ASSERT_TRUE(httpProxy.listen());
        ASSERT_TRUE(socksProxy.listen());
    }

    // Builds a new checker on every call, so no state of the checker object carries over between
    // checks. The TLS configuration is the one that goes with the loopback certificate; with the
    // system's default configuration the probe fails, as a test below shows.
    [[nodiscard]] ProxyChecker checker() const
    {
        CheckerEndpoints endpoints;
        endpoints.ipEcho = ServiceAddress{QStringLiteral("localhost"), echo.port()};
        return ProxyChecker(ProbeEnvironment{clock, endpoints, testing::LoopbackTls::clientConfiguration()});
    }

    // Blocks until the check has finished. The driver moves the fake clock on, so a limit of 10 s
    // does not cost 10 s of real time.
    [[nodiscard]] ProxyCheckResultModel check(CheckProxyModel proxy)
    {
        return testing::driveWithClock(*clock, checker().checkProxy(std::move(proxy)));
    }

    [[nodiscard]] CheckProxyModel httpEntry(std::optional<std::pair<QString, QString>> credentials = {}) const
    {
        return entry(httpProxy.port(), std::move(credentials));
    }
    [[nodiscard]] CheckProxyModel socksEntry(std::optional<std::pair<QString, QString>> credentials = {}) const
    {
        return entry(socksProxy.port(), std::move(credentials));
    }
    // The port travels as text, as in the model itself, which is why cases with an unreadable port
    // build their model by hand. Without credentials both user name and password stay empty.
    [[nodiscard]] static CheckProxyModel entry(quint16 port, std::optional<std::pair<QString, QString>> credentials)
    {
        CheckProxyModel model{QStringLiteral("127.0.0.1"), QString::number(port), {}, {}};
        if (credentials) {
            model.username = credentials->first;
            model.password = credentials->second;
        }
        return model;
    }

    // A port nobody listens on: a server took it and let it go.
    static quint16 freePort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    // Must stay ahead of the fakes: members are initialized in declaration order and both proxies
    // take *clock. It is shared because the checker's environment holds it too.
    std::shared_ptr<FakeClock> clock;
    quint16 closedPort = freePort();
    FakeIpEchoService echo;
    FakeHttpProxy httpProxy{*clock};
    FakeSocks5Proxy socksProxy{*clock};
};

// What one check should report; the response time only where the fakes make it exact.
struct Expected {
    bool isWorking;
    ProxyAnonymityLevel anonymity;
    TypeProxyEnum type;
    // Left empty, the time is not compared, except that an unknown anonymity level still demands 0
    // ms.
    std::optional<std::chrono::milliseconds> responseTime;
};

// One row of the tables below. The arrangement and the input are functions, not values, because
// the table is built before any fixture exists and the ports are known only once the servers
// listen.
struct CheckCase {
    const char *name;
    std::function<void(ProxyCheckerTest &)> arrange;
    std::function<CheckProxyModel(const ProxyCheckerTest &)> input;
    Expected expected;
};

// Found by GoogleTest through the namespace of CheckCase, so a failure prints the case name and
// not the raw bytes of the struct.
void PrintTo(const CheckCase &checkCase, std::ostream *out)
{
    *out << checkCase.name;
}

// Joins the case and the quirk with an underscore. The names must be unique within one
// instantiation and hold only letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<std::tuple<CheckCase, ClockQuirks>> &info)
{
    return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name;
}

// The password has a colon and two letters outside ASCII. This covers the UTF-8 encoding on both
// protocols, and Basic credentials, where only the first colon separates the user name from the
// password.
const std::pair<QString, QString> rightCredentials{QStringLiteral("user"), QStringLiteral("päss:wörd")};
const std::pair<QString, QString> wrongCredentials{QStringLiteral("user"), QStringLiteral("guess")};

// Every case also runs with early timers and with the wall clock set an hour forward or back
// during each wait: the measured response times must not move.
class ProxyCheckerCaseTest : public ProxyCheckerTest,
                             public ::testing::WithParamInterface<std::tuple<CheckCase, ClockQuirks>> {
public:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used
    // this early.
    ProxyCheckerCaseTest() : ProxyCheckerTest(std::get<1>(GetParam())) {}
};

TEST_P(ProxyCheckerCaseTest, ReportsTheProxy)
{
    const CheckCase &checkCase = std::get<0>(GetParam());
    // The order matters: the servers already listen, and their options have to be in place before
    // the check connects.
    checkCase.arrange(*this);
    const CheckProxyModel input = checkCase.input(*this);
    const auto result = check(input);
    const Expected &expected = checkCase.expected;
    EXPECT_EQ(result.host, input.host);
    EXPECT_EQ(result.isWorking, expected.isWorking);
    EXPECT_EQ(result.anonymityLevel, expected.anonymity);
    EXPECT_EQ(result.type, expected.type);
    if (expected.responseTime) {
        EXPECT_EQ(result.responseTime, *expected.responseTime);
    }
    // Unknown means that the check got no answer it could grade. This also covers the rows that
    // leave their response time open.
    if (expected.anonymity == ProxyAnonymityLevel::unknown) {
        EXPECT_EQ(result.responseTime, 0ms) << "a failed check has no response time";
    }
}

constexpr auto unknown = ProxyAnonymityLevel::unknown;
constexpr auto high = ProxyAnonymityLevel::high;
constexpr auto http = TypeProxyEnum::http;
constexpr auto socks = TypeProxyEnum::socks;

// The response time leaves out the type detection. In the first case the proxy does not answer the
// SOCKS5 greeting, so detection uses up its 400 ms; the probe then waits 120 ms for the answer,
// and 120 ms is reported, not 520.
INSTANTIATE_TEST_SUITE_P(
    HttpProxies, ProxyCheckerCaseTest,
    ::testing::Combine(::testing::Values(
        CheckCase{"Working", [](auto &t) { t.httpProxy.options.answerDelay = 120ms; },
                  [](const auto &t) { return t.httpEntry(); }, {true, high, http, 120ms}},
        CheckCase{"RightCredentials",
                  [](auto &t) {
                      t.httpProxy.options.credentials = rightCredentials;
                      t.httpProxy.options.answerDelay = 120ms;
                  },
                  [](const auto &t) { return t.httpEntry(rightCredentials); }, {true, high, http, 120ms}},
        // The proxy's 407 is the answer: not working, but timed and graded by its own headers.
        CheckCase{"WrongCredentialsGet407",
                  [](auto &t) {
                      t.httpProxy.options.credentials = rightCredentials;
                      t.httpProxy.options.answerDelay = 120ms;
                  },
                  [](const auto &t) { return t.httpEntry(wrongCredentials); }, {false, high, http, 120ms}},
        CheckCase{"RefusalWithVia",
                  [](auto &t) {
                      // The entry carries no credentials, so the proxy refuses the tunnel itself.
                      // Its own Via field lowers the level to low; the echo service is given no
                      // Via here.
                      t.httpProxy.options.credentials = rightCredentials;
                      t.httpProxy.options.via = {"1.1 gateway"};
                      t.httpProxy.options.answerDelay = 120ms;
                  },
                  [](const auto &t) { return t.httpEntry(); }, {false, ProxyAnonymityLevel::low, http, 120ms}},
        CheckCase{"ViaWithValueIsLow", [](auto &t) { t.echo.options.via = {"1.1 cache"}; },
                  [](const auto &t) { return t.httpEntry(); }, {true, ProxyAnonymityLevel::low, http, {}}},
        CheckCase{"EmptyViaIsMedium", [](auto &t) { t.echo.options.via = {""}; },
                  [](const auto &t) { return t.httpEntry(); }, {true, ProxyAnonymityLevel::medium, http, {}}},
        CheckCase{"TwoViaFieldsCannotBeRead", [](auto &t) { t.echo.options.via = {"1.1 a", "1.1 b"}; },
                  [](const auto &t) { return t.httpEntry(); }, {false, unknown, http, {}}},
        CheckCase{"EchoServiceError",
                  [](auto &t) {
                      // The proxy did its part and only the service behind it failed. The result
                      // is therefore not working, yet it keeps its level and its 120 ms, unlike a
                      // malformed reply from the proxy.
                      t.echo.options.status = 500;
                      t.httpProxy.options.answerDelay = 120ms;
                  },
                  [](const auto &t) { return t.httpEntry(); }, {false, high, http, 120ms}},
        CheckCase{"MalformedReply",
                  [](auto &t) { t.httpProxy.options.behaviour = FakeHttpProxy::Behaviour::malformedReply; },
                  [](const auto &t) { return t.httpEntry(); }, {false, unknown, http, {}}},
        // A strict proxy answers the SOCKS5 greeting with 400: not version 5, so HTTP.
        CheckCase{"StrictProxyAnswersGreeting", [](auto &t) { t.httpProxy.options.rejectGarbage = true; },
                  [](const auto &t) { return t.httpEntry(); }, {true, high, http, 0ms}},
        CheckCase{"RefusedConnection", [](auto &) {},
                  [](const auto &t) { return ProxyCheckerTest::entry(t.closedPort, {}); }, {false, unknown, http, {}}},
        CheckCase{"PortNotANumber", [](auto &) {},
                  [](const auto &) {
                      // Text that is not entirely a number gives the same result as a refused
                      // connection: type http, level unknown and no time.
                      return CheckProxyModel{QStringLiteral("127.0.0.1"), QStringLiteral("80a"), {}, {}};
                  },
                  {false, unknown, http, {}}},
        CheckCase{"PortOutOfRange", [](auto &) {},
                  [](const auto &t) {
                      // 65536 + the port would reach the proxy if the number were cut to 16 bits.
                      return CheckProxyModel{QStringLiteral("127.0.0.1"), QString::number(65536 + t.httpProxy.port()),
                                             {}, {}};
                  },
                  {false, unknown, http, {}}}),
                       ::testing::ValuesIn(testing::everyClockQuirk())),
    caseName);

// The reported time grows with the number of replies in the probe. Without credentials there are
// two, so a delay of 100 ms gives 200 ms and one of 300 ms gives 600 ms. The reply to the
// detection's greeting is not counted, but it must come within 400 ms or the proxy would be taken
// for HTTP; 300 ms still fits.
INSTANTIATE_TEST_SUITE_P(
    Socks5Proxies, ProxyCheckerCaseTest,
    ::testing::Combine(::testing::Values(
        // Greeting and connect replies each take 100 ms; the probe waits for them.
        CheckCase{"Working", [](auto &t) { t.socksProxy.options.replyDelay = 100ms; },
                  [](const auto &t) { return t.socksEntry(); }, {true, high, socks, 200ms}},
        CheckCase{"RightCredentials",
                  [](auto &t) {
                      // Credentials add a third reply between greeting and connect, hence 3 * 100
                      // = 300 ms.
                      t.socksProxy.options.credentials = rightCredentials;
                      t.socksProxy.options.replyDelay = 100ms;
                  },
                  [](const auto &t) { return t.socksEntry(rightCredentials); }, {true, high, socks, 300ms}},
        // Replies slower than a fixed 200 ms pause would allow still count: every reply is awaited.
        CheckCase{"SlowButAnswering", [](auto &t) { t.socksProxy.options.replyDelay = 300ms; },
                  [](const auto &t) { return t.socksEntry(); }, {true, high, socks, 600ms}},
        CheckCase{"WrongCredentials", [](auto &t) { t.socksProxy.options.credentials = rightCredentials; },
                  [](const auto &t) { return t.socksEntry(wrongCredentials); }, {false, unknown, socks, {}}},
        CheckCase{"NoAcceptableMethod", [](auto &t) { t.socksProxy.options.credentials = rightCredentials; },
                  [](const auto &t) { return t.socksEntry(); }, {false, unknown, socks, {}}},
        CheckCase{"ConnectRefused", [](auto &t) { t.socksProxy.options.connectReply = 0x05; },
                  [](const auto &t) { return t.socksEntry(); }, {false, unknown, socks, {}}},
        CheckCase{"MalformedConnectReply", [](auto &t) { t.socksProxy.options.malformedConnectReply = true; },
                  [](const auto &t) { return t.socksEntry(); }, {false, unknown, socks, {}}},
        CheckCase{"EchoNotUtf8", [](auto &t) { t.echo.options.body = QByteArray("{\"ip\": \"\xff\xfe\"}"); },
                  [](const auto &t) { return t.socksEntry(); }, {false, unknown, socks, {}}},
        // The connection works but the answer holds no address: not working, still timed.
        CheckCase{"EchoWithoutAddress",
                  [](auto &t) {
                      // The body is readable JSON without an address, which still grades the
                      // proxy. A body that is not UTF-8, as in the case above, leaves the level
                      // unknown.
                      t.echo.options.body = QByteArray("{\"error\": \"rate limited\"}");
                      t.socksProxy.options.replyDelay = 100ms;
                  },
                  [](const auto &t) { return t.socksEntry(); }, {false, high, socks, 200ms}}),
                       ::testing::ValuesIn(testing::everyClockQuirk())),
    caseName);

// Each limit of the checker ends its wait at its deadline, to the millisecond, with the platform's
// timers firing early and with the wall clock set an hour forward or back during every wait.
struct LimitCase {
    const char *name;
    // Runs the check against a proxy that makes the limit run out; gives the result's type.
    std::function<QCoro::Task<TypeProxyEnum>(ProxyCheckerTest &)> run;
    // Time on the fake clock from the start of the run to its end, detection included.
    qint64 expectedMs;
};

// Adds a server that accepts and stays silent and a port whose connects are never answered. The
// cases receive the base fixture and cast it down to this class to reach them, which holds only as
// long as LimitCase is used with this fixture alone.
class ProxyCheckerLimitTest : public ProxyCheckerTest,
                              public ::testing::WithParamInterface<std::tuple<LimitCase, ClockQuirks>> {
public:
    ProxyCheckerLimitTest() : ProxyCheckerTest(std::get<1>(GetParam())) {}

    // Checks a proxy and gives only its type, which the limit decided.
    static QCoro::Task<TypeProxyEnum> typeOfCheck(ProxyChecker checker, CheckProxyModel proxy)
    {
        const auto result = co_await checker.checkProxy(std::move(proxy));
        // ASSERT macros cannot be used here: on failure they leave with a plain return, which a
        // coroutine does not allow.
        EXPECT_FALSE(result.isWorking);
        EXPECT_EQ(result.responseTime, 0ms);
        co_return result.type;
    }

    testing::SilentServer silent{*clock};
    testing::UnansweredPort unanswered;
};

TEST_P(ProxyCheckerLimitTest, EndsTheWaitAtItsDeadline)
{
    // The cases ask for these ports when they run, so both must be ready beforehand.
    ASSERT_TRUE(silent.listen());
    ASSERT_TRUE(unanswered.isReady());
    const LimitCase &limit = std::get<0>(GetParam());
    const shared::MonotonicTime start = clock->monotonicNow();
    const TypeProxyEnum type = testing::driveWithClock(*clock, limit.run(*this));
    // Silence is no sign of SOCKS5, so running out of time in the detection settles on http.
    EXPECT_EQ(type, TypeProxyEnum::http);
    // An exact comparison is possible because only the fake clock counts. A timer that fires early
    // must not end the wait early, and a jump of the wall clock must not stretch it.
    EXPECT_EQ(clock->msSince(start), limit.expectedMs);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ProxyCheckerLimitTest,
    ::testing::Combine(
        ::testing::Values(
            // The SOCKS5 greeting of the type detection waits 400 ms for an answer.
            LimitCase{"DetectionAnswer",
                      [](ProxyCheckerTest &t) {
                          return t.checker().detectProxyType(QStringLiteral("127.0.0.1"),
                                                             static_cast<ProxyCheckerLimitTest &>(t).silent.port());
                      },
                      400},
            // The type detection's connect gives up after 2 s.
            LimitCase{"DetectionConnect",
                      [](ProxyCheckerTest &t) {
                          return t.checker().detectProxyType(
                              QStringLiteral("127.0.0.1"), static_cast<ProxyCheckerLimitTest &>(t).unanswered.port());
                      },
                      2'000},
            // 400 ms waiting for a SOCKS5 answer, then the HTTP probe's 10 s limit.
            LimitCase{"SilentAfterAccept",
                      [](ProxyCheckerTest &t) {
                          return ProxyCheckerLimitTest::typeOfCheck(
                              t.checker(), ProxyCheckerTest::entry(static_cast<ProxyCheckerLimitTest &>(t).silent.port(), {}));
                      },
                      400 + 10'000},
            LimitCase{"SilentHttpProxy",
                      [](ProxyCheckerTest &t) {
                          // This proxy accepts and then says nothing, neither to the greeting nor
                          // to the probe, so both limits run out one after the other: 400 + 10,000
                          // = 10,400 ms.
                          t.httpProxy.options.behaviour = FakeHttpProxy::Behaviour::silent;
                          return ProxyCheckerLimitTest::typeOfCheck(t.checker(), t.httpEntry());
                      },
                      400 + 10'000},
            // 2 s for the detection's connect, then the HTTP probe's 10 s.
            LimitCase{"ConnectNeverAnswered",
                      [](ProxyCheckerTest &t) {
                          return ProxyCheckerLimitTest::typeOfCheck(
                              t.checker(),
                              ProxyCheckerTest::entry(static_cast<ProxyCheckerLimitTest &>(t).unanswered.port(), {}));
                      },
                      2'000 + 10'000}),
        ::testing::ValuesIn(testing::everyClockQuirk())),
    [](const ::testing::TestParamInfo<std::tuple<LimitCase, ClockQuirks>> &info) {
        return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name;
    });

// For tests that need each clock quirk but no table of cases.
class ProxyCheckerQuirkTest : public ProxyCheckerTest, public ::testing::WithParamInterface<ClockQuirks> {
public:
    ProxyCheckerQuirkTest() : ProxyCheckerTest(GetParam()) {}
};

TEST_P(ProxyCheckerQuirkTest, SocksProxySilentAfterTheGreetingEndsAtTheTimeLimit)
{
    // The greeting is still answered, and without delay, so detection recognizes SOCKS5 and takes
    // no time on the fake clock. Only the probe's limit remains: 10,000 ms, not 10,400.
    socksProxy.options.silentFrom = FakeSocks5Proxy::Stage::connect;
    const shared::MonotonicTime start = clock->monotonicNow();
    const auto result = check(socksEntry());
    EXPECT_FALSE(result.isWorking);
    EXPECT_EQ(result.type, TypeProxyEnum::socks);
    EXPECT_EQ(clock->msSince(start), 10'000);
}

TEST_P(ProxyCheckerQuirkTest, ChecksAListOneAfterAnotherInInputOrder)
{
    httpProxy.options.answerDelay = 500ms;
    // The refused entry sits in the middle to show that a failure neither ends the list nor shifts
    // the results after it.
    const QList<CheckProxyModel> input{httpEntry(), entry(closedPort, {}), socksEntry()};
    const qint64 startMs = shared::monotonicMs(clock->monotonicNow());
    const auto results = testing::driveWithClock(*clock, checker().checkProxies(input));

    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results.at(0).port, httpProxy.port());
    EXPECT_EQ(results.at(1).port, closedPort);
    EXPECT_EQ(results.at(2).port, socksProxy.port());
    EXPECT_TRUE(results.at(0).isWorking);
    EXPECT_EQ(results.at(0).responseTime, 500ms);
    EXPECT_FALSE(results.at(1).isWorking);
    EXPECT_TRUE(results.at(2).isWorking);
    // The SOCKS5 proxy heard from the checker only after the slow HTTP proxy had answered.
    ASSERT_FALSE(socksProxy.acceptedAtMs().isEmpty());
    // Detection on the HTTP proxy takes 400 ms and its answer another 500 ms, so the first SOCKS5
    // connection cannot come before 900 ms. Checks run side by side would reach it near 0 ms.
    EXPECT_GE(socksProxy.acceptedAtMs().constFirst() - startMs, 400 + 500);
}

INSTANTIATE_TEST_SUITE_P(Quirks, ProxyCheckerQuirkTest, ::testing::ValuesIn(testing::everyClockQuirk()),
                         [](const ::testing::TestParamInfo<ClockQuirks> &info) { return std::string(info.param.name); });

// SOCKS5 sends the length of the user name in a single byte, so 255 is the most it can express and
// 256 would wrap to 0.
TEST_F(ProxyCheckerTest, SocksCredentialsOver255BytesAreNeverSent)
{
    // The fake expects exactly this pair, so the failure has to come from the checker and not from
    // a refusal.
    socksProxy.options.credentials = std::pair{QString(256, QLatin1Char('u')), QStringLiteral("secret")};
    const auto result = check(socksEntry(socksProxy.options.credentials));
    EXPECT_FALSE(result.isWorking);
    EXPECT_EQ(result.type, TypeProxyEnum::socks);
    EXPECT_TRUE(socksProxy.authAttempts().isEmpty());
    // Only the type detection greeted the proxy; the probe stopped before writing anything.
    EXPECT_EQ(socksProxy.greetings().size(), 1);
}

TEST_F(ProxyCheckerTest, HttpProbeAsksTheEchoServiceThroughATunnelWithBasicCredentials)
{
    httpProxy.options.credentials = rightCredentials;
    ASSERT_TRUE(check(httpEntry(rightCredentials)).isWorking);

    // A fatal assertion, since constFirst() must not be called on an empty list.
    ASSERT_EQ(httpProxy.connectRequests().size(), 1);
    const auto &tunnel = httpProxy.connectRequests().constFirst();
    // The tunnel is requested by name, which leaves looking up the host to the proxy.
    EXPECT_EQ(tunnel.target, "localhost:" + QByteArray::number(echo.port()));
    // The encoded text is the UTF-8 form of user name, colon and password; the second colon
    // belongs to the password.
    EXPECT_EQ(tunnel.proxyAuthorization, "Basic " + QByteArray("user:päss:wörd").toBase64());
    ASSERT_EQ(echo.requests().size(), 1);
    const auto &request = echo.requests().constFirst();
    EXPECT_TRUE(request.overTls);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/json");
    // The port is part of the Host field because the fake service does not listen on the default
    // port of HTTPS.
    EXPECT_EQ(request.header("Host"), "localhost:" + QByteArray::number(echo.port()));
}

TEST_F(ProxyCheckerTest, Socks5ProbeAsksForTheEchoServiceByNameAndSpeaksTlsToIt)
{
    // With credentials required, the detection's greeting finds no acceptable method. The answer
    // still shows version 5, which is enough to choose the SOCKS5 probe. The expected greetings
    // below are built with explicit lengths, because their first byte is NUL.
    socksProxy.options.credentials = rightCredentials;
    ASSERT_TRUE(check(socksEntry(rightCredentials)).isWorking);

    // The type detection offers only "no authentication"; the probe adds user name and password.
    EXPECT_EQ(socksProxy.greetings(), (QList<QByteArray>{QByteArray("\x00", 1), QByteArray("\x00\x02", 2)}));
    ASSERT_EQ(socksProxy.authAttempts().size(), 1);
    EXPECT_EQ(socksProxy.authAttempts().constFirst().password, QByteArray("päss:wörd"));
    // One connect, and by name: the detection stops after the greeting and never asks for a
    // target.
    EXPECT_EQ(socksProxy.connectTargets(), QList<QByteArray>{"localhost:" + QByteArray::number(echo.port())});
    ASSERT_EQ(echo.requests().size(), 1);
    EXPECT_TRUE(echo.requests().constFirst().overTls);
    EXPECT_EQ(echo.requests().constFirst().header("Connection"), "close");
}

TEST_F(ProxyCheckerTest, AServiceWithAnUntrustedCertificateIsNotWorking)
{
    CheckerEndpoints endpoints;
    endpoints.ipEcho = ServiceAddress{QStringLiteral("localhost"), echo.port()};
    // The system's authorities do not know the loopback certificate.
    const ProxyChecker strict(ProbeEnvironment{clock, endpoints, QSslConfiguration::defaultConfiguration()});
    // Both proxies work, so the failure comes from the TLS handshake with the echo service behind
    // them.
    const auto viaHttp = testing::driveWithClock(*clock, strict.checkProxy(httpEntry()));
    const auto viaSocks = testing::driveWithClock(*clock, strict.checkProxy(socksEntry()));
    EXPECT_FALSE(viaHttp.isWorking);
    EXPECT_FALSE(viaSocks.isWorking);
    // The handshake fails before any HTTP request goes out, so the service records none.
    EXPECT_TRUE(echo.requests().isEmpty());
}

// A driver of the fake clock moves time on only while nothing waits for the outside: each wait for
// the proxy is pending work until it ends, and a fake that holds its answer back for good marks the
// wait as one for time.
TEST_F(ProxyCheckerTest, AWaitForTheProxyIsPendingWorkUntilItEnds)
{
    QTcpServer holding;
    ASSERT_TRUE(holding.listen(QHostAddress::LocalHost));
    testing::SilentServer silent{*clock};
    ASSERT_TRUE(silent.listen());
    // The counter is shared by the whole process, so the expectations are relative to its value
    // before the checks.
    const int before = shared::PendingWork::count();

    // A server that takes the connection and says nothing, with nothing marked; then the silent fake.
    const std::pair<quint16, int> cases[] = {{holding.serverPort(), before + 1}, {silent.port(), before}};
    // The plain server leaves its wait counted as pending work, one above the start. The silent
    // fake marks the wait as one for time, so the count stays where it was.
    for (const auto &[port, whileWaiting] : cases) {
        std::optional<ProxyCheckResultModel> result;
        std::exception_ptr error;
        bool done = false;
        // The task writes to the three variables above. They are declared first so that they
        // outlive it.
        auto run = testing::detail::runInto(checker().checkProxy(entry(port, {})), &result, &error, &done);
        // Handles the network events without moving the clock, so the greeting is out and its 400
        // ms limit has not run out.
        testing::settleNetwork();
        ASSERT_FALSE(done);
        EXPECT_EQ(shared::PendingWork::count(), whileWaiting) << "while the SOCKS5 greeting waits on port " << port;
        while (!done) {
            // Jumps to the next scheduled moment. With nothing scheduled the loop could never
            // finish, so the assertion ends it.
            ASSERT_TRUE(clock->advanceToNext()) << "the check stalled with nothing scheduled";
            testing::settleNetwork();
        }
        // Comes before the result is read: a check that threw would leave the result empty.
        ASSERT_FALSE(error);
        EXPECT_FALSE(result->isWorking);
        EXPECT_EQ(shared::PendingWork::count(), before) << "after the check on port " << port;
    }
}

TEST_F(ProxyCheckerTest, AnEmptyListGivesNoResults)
{
    EXPECT_TRUE(testing::driveWithClock(*clock, checker().checkProxies({})).isEmpty());
}

} // namespace
} // namespace tervane::data
