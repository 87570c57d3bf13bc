// The connect tab's store over the program's own world (its container, the fake web API and the
// test daemon): the state at the start and for the outcomes of the connect and disconnect road,
// switching, the latency watch, resume, stale results, notes, renewals and the values the screens
// bind to.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/tests/proxy_store_world_test.h"
#include "testing/fake_api/areas/billing_area.h"
#include "vpn/core/connect_failure_texts.h"
#include "vpn/core/daemon_setup_texts.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QSignalSpy>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using domain::ProxyModel;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeBillingArea;
using tervane::testing::FakeFault;
using tervane::testing::FakeRequest;
using tervane::testing::FakeResponse;
using tervane::testing::ownProxy;
using tervane::testing::wireProxy;

namespace {

// Adds nothing to the world's fixture. It gives the plain tests their suite name and is the common
// base of the parameterized fixtures and of the hooks in ConnectCase.
class ProxyStoreTest : public tervane::testing::ProxyStoreWorldTest {
};

// Counts a store signal.
struct Announcements {
    // Takes a pointer to a signal of the store, so a misspelled name does not compile. The lambda
    // ignores the signal's arguments and only counts.
    template<typename Signal>
    Announcements(ProxyStore *store, Signal signal)
    {
        // Counted only while the test looks: the store announces on through its disposal.
        QObject::connect(store, signal, &context, [this] { ++count; });
    }
    // Receiver of the connection. Its destruction ends the connection, so the lambda's pointer to
    // this object is not used after the object is gone.
    QObject context;
    int count = 0;
};

} // namespace

// --- the state at the start ---------------------------------------------------------------------

struct StartCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    // When false, the account is emptied and loaded again before the store is built.
    bool selected;
    // When true, an earlier store has started the VPN and left it running.
    bool coreRuns;
    StateProxy expected;
    bool signedOut = false;
    // The running core's configuration holds the selected proxy's outbound.
    bool outboundKnown = true;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// StartCase. Failures then show the case's name in place of its bytes.
void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProxyStoreStartTest : public ProxyStoreTest, public ::testing::WithParamInterface<StartCase> {};

// The world is brought into the case's condition first, then the calls so far are counted, and
// only then is the store built. What the counts gain afterwards is the new store's doing.
TEST_P(ProxyStoreStartTest, TheStateComesFromTheSelectionAndARunningCore)
{
    const StartCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(12)}));
    signIn();
    if (c.coreRuns) {
        // The proxy is still selected and the session still open here. Clearing the selection or
        // signing out comes later, since starting the VPN needs both.
        ASSERT_NO_FATAL_FAILURE(runVpnFromAnEarlierStore());
    }
    if (!c.selected) {
        // Removing the proxies from the server is not enough: the service keeps what it loaded
        // until init() asks again.
        accountProxies().proxies.clear();
        finish(service()->init(false));
    }
    if (c.signedOut)
        finish(locator().get<SessionService>()->setUnauthorized());
    // Set after the earlier store has connected, so only the new store's selection of the outbound
    // is refused.
    if (!c.outboundKnown)
        daemon.setKnobs({{"selectError", "the configuration has no such outbound"}});
    // Taken late on purpose, as the earlier store may already have caused starts, selections and
    // latency tests.
    const std::size_t starts = count("StartService");
    const std::size_t stops = count("StopService");
    const std::size_t selected = count("SelectOutbound");
    const std::size_t tested = count("URLTest");

    buildStore();
    EXPECT_EQ(store->stateProxy(), c.expected);
    if (c.expected == StateProxy::on) {
        // The adoption's steps (a new connect, the latency test) run on the program's clock.
        ASSERT_TRUE(drive(*clock, [&] {
            return count("URLTest") > tested && (c.outboundKnown || count("StartService") > starts)
                   && store->stateProxy() == StateProxy::on;
        }));
        ASSERT_TRUE(drive(*clock, [&] { return trafficRate() > 0; }, tervane::testing::Clocked::no))
            << "the adopted VPN's traffic is followed";
        settle();
        // mid() drops the tests made before this store, and exactly one test of the country group
        // has to remain.
        EXPECT_EQ(urlTests().mid(qsizetype(tested)), QStringList{QStringLiteral("latency-de")}) << "adoption tests latency";
        // The running core is brought to the selection: its outbound, or a new connect.
        EXPECT_GT(count("SelectOutbound"), selected);
        // With the outbound known, selecting it is enough and the running session is kept.
        // Otherwise there is one stop and one start.
        EXPECT_EQ(count("StartService") - starts, c.outboundKnown ? 0U : 1U);
        EXPECT_EQ(count("StopService") - stops, c.outboundKnown ? 0U : 1U);
    }
    if (c.signedOut) {
        EXPECT_EQ(count("SelectOutbound"), selected) << "outside a session nothing is adopted";
        EXPECT_EQ(count("URLTest"), tested);
        EXPECT_EQ(count("StartService"), starts);
    }
    // Counted anew, because the case with the unknown outbound has stopped the VPN once since the
    // first count.
    const std::size_t stopsBefore = count("StopService");
    dropStore();
    EXPECT_EQ(count("StopService"), stopsBefore) << "dropping the store leaves the VPN running";
}

// The values follow the order of the fields: name, selected, coreRuns, expected, signedOut,
// outboundKnown. The last two are given only where they differ from their defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyStoreStartTest,
    ::testing::Values(StartCase{"NothingSelected", false, true, StateProxy::disabled},
                      StartCase{"SelectedCoreStopped", true, false, StateProxy::off},
                      StartCase{"SelectedCoreRunningAdopted", true, true, StateProxy::on},
                      StartCase{"SignedOutNotAdopted", true, true, StateProxy::off, true},
                      StartCase{"AdoptedWithoutTheSelectionsOutboundConnectedAnew", true, true, StateProxy::on, false,
                                false}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

// --- every way a connect can end ----------------------------------------------------------------

// Every way a connect can end, in both languages: the person reads the program's own short text in
// the language of the program; a reason of the core is already the core's own text in that
// language (its table is the core's), so it passes as it is.
struct ConnectCase {
    // Together with the language it forms the test's name, so it holds letters only.
    const char *name;
    // The account's active proxies; the first is current. Empty: a guest's own proxy is current.
    QList<Json> active;
    // Runs before the program starts, on the server.
    std::function<void(tervane::testing::FakeWebApi &)> server;
    // Runs once the store is built, before the tap.
    std::function<void(ProxyStoreTest &)> arrange;
    // Expected after the tap. An empty text in both languages means that no message is shown.
    StateProxy state;
    QString english;
    QString russian;
};

// One case in one language. The text is chosen from the case by this locale.
struct ConnectRun {
    ConnectCase connect;
    shared::LocaleEnum locale;
};

void PrintTo(const ConnectRun &run, std::ostream *out)
{
    *out << run.connect.name << (run.locale == shared::LocaleEnum::ru ? " (ru)" : " (en)");
}

// The hooks in the case table are free functions that get the fixture by reference, so what they
// need from the base class is opened here through public members.
class ProxyStoreConnectTest : public ProxyStoreTest, public ::testing::WithParamInterface<ConnectRun> {
public:
    using ProxyStoreTest::setDefaultProtocol;
    // Changes the server's records only, after the store has loaded them. The service still holds
    // the proxies as active, so the end is noticed only when the connect asks again.
    void endEveryProxy()
    {
        for (auto &entry : accountProxies().proxies)
            entry.status = QStringLiteral("expired");
    }
    // The service is stopped and the person dismisses the password prompt that would start it.
    void refusePrompt()
    {
        // With the service stopped a connect has to start it, which brings up the password prompt.
        // Exit code 126 is how pkexec tells that the prompt was dismissed.
        daemon.killService();
        daemon.setPkexecExitCode(126);
    }
    void loseOwnPassword() { losePasswords(); }
    // Proxy 12's own choice is this protocol.
    void choose(TypeProxyEnum protocol)
    {
        // Needs a proxy 12 that offers the protocol, as the service is expected to accept the
        // choice.
        ASSERT_TRUE(finish(service()->setTypeProxy(12, protocol)));
        ASSERT_EQ(listed(12).typeProtocol, protocol);
        // As the list's row is tapped: the current proxy carries the choice.
        service()->setSelectedProxy(listed(12));
        // The store already exists when this runs, so it is given time to take over the new
        // selection before the tap.
        settle();
    }
    // The service's state cannot be learnt, so an older session may still run, and the service
    // will not stop it.
    void olderSessionThatWillNotStop()
    {
        // The failing status query leaves open whether a session runs, and the failing stop keeps
        // the store from making sure that none does.
        daemon.setKnobs({{"statusQueryFailures", 1000}, {"stopError", "the service could not stop"}});
    }
};

namespace {

// The server's answer to every protocol enable request: this link.
// The server answers a VLESS enable request with this link and refuses every other protocol.
std::function<void(tervane::testing::FakeWebApi &)> vlessAnswer(const std::string &link)
{
    // The link is captured by value in both lambdas, because the route goes on answering after
    // this function has returned.
    return [link](tervane::testing::FakeWebApi &server) {
        server.route(
            QStringLiteral("POST"), QStringLiteral("/proxies/<id>/enable-protocol"),
            [link](const FakeRequest &request) {
                // A request for Shadowsocks therefore gets a 400, and only VLESS is ever enabled
                // by this route.
                if (request.json().value("protocol", std::string()) != "vless")
                    return FakeResponse::json({{"error", "protocol_not_available"}}, 400);
                return FakeResponse::json({{"link", link}});
            },
            tervane::testing::FakeWebApi::Access::bearer);
    };
}

} // namespace

// Common road of the cases: prepare the server, open the world, set the language, build the store,
// spoil something, tap once, and compare state and text.
TEST_P(ProxyStoreConnectTest, OutcomesSetTheStateAndTheTextInBothLanguages)
{
    const ConnectCase &c = GetParam().connect;
    // The server hook is handed to open() because it has to act before the program starts.
    ASSERT_NO_FATAL_FAILURE(open(c.active, c.server));
    // Set before the store is built, so the texts of the whole run are in the case's language.
    setLocale(GetParam().locale);
    if (c.active.isEmpty()) {
        enterGuest();
        addOwn(ownProxy(1));
    } else {
        signIn();
    }
    buildStore();
    // The tap connects only from off. Checking it here keeps a failed preparation from passing as
    // the case's own outcome.
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    // Cases with nothing to arrange leave the function empty, and calling an empty std::function
    // throws.
    if (c.arrange)
        c.arrange(*this);
    finish(store->onTapMainButtonAsync());
    EXPECT_EQ(store->stateProxy(), c.state);
    EXPECT_EQ(store->connectErrorMessage(), GetParam().locale == shared::LocaleEnum::ru ? c.russian : c.english);
}

namespace {

// Builds each case once and then doubles it by language, so the nine cases become eighteen runs.
std::vector<ConnectRun> connectRuns()
{
    // Without user name and password this proxy offers no protocol of its own, which leaves the
    // choice to the default.
    Json bare = wireProxy(12);
    bare.erase("username");
    bare.erase("password");
    // Offers VLESS and Shadowsocks, the two protocols that the enable cases choose.
    const Json both = wireProxy(12, "de", true, true);
    const auto inRussian = [] { return shared::AppLocalizations(shared::LocaleEnum::ru); };
    const auto inEnglish = [] { return shared::AppLocalizations(shared::LocaleEnum::en); };
    // The fields are name, active proxies, server hook, arrange hook, state, English and Russian
    // text. The hooks may cast to ProxyStoreConnectTest because that test alone runs them. The
    // link in the parser case opens a bracket before its address and never closes it, so enabling
    // succeeds and reading the link fails.
    const std::vector<ConnectCase> cases = {
        {"Success", {wireProxy(12)}, {}, {}, StateProxy::on, QString(), QString()},
        {"TheOwnProxysPasswordIsNotStored", {}, {},
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).loseOwnPassword(); }, StateProxy::off,
         QStringLiteral("This proxy's password is not saved. Open the proxy, enter its password and save."),
         QStringLiteral("Пароль этого прокси не сохранён. Откройте прокси, введите пароль и сохраните.")},
        {"TheCurrentProxyIsNoLongerActive", {wireProxy(12)}, {},
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).endEveryProxy(); }, StateProxy::off,
         QStringLiteral("No proxies available"), QStringLiteral("Нет доступных прокси")},
        {"NothingOfferedAndTheDefaultIsNone", {bare}, {},
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).setDefaultProtocol(TypeProxyEnum::none); },
         StateProxy::off, QStringLiteral("No available protocol for this proxy"),
         QStringLiteral("У этого прокси нет доступного протокола")},
        {"VlessChosenAndItsEnableRequestFails", {both},
         [](tervane::testing::FakeWebApi &server) {
             // The enable request itself fails here, while the rest of the server keeps working,
             // so the text must speak of the protocol and not of the connection.
             server.addFault(FakeFault::status(500).on(QStringLiteral("POST"),
                                                       QStringLiteral("/proxies/<id>/enable-protocol")));
         },
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).choose(TypeProxyEnum::vless); },
         StateProxy::off, QStringLiteral("Failed to activate proxy protocol"),
         QStringLiteral("Не удалось включить протокол прокси")},
        {"ShadowsocksChosenOnlyAVlessLinkCameBack", {both},
         vlessAnswer("vless://8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b@198.51.100.12:443?security=tls#server"),
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).choose(TypeProxyEnum::shadowsocks); },
         StateProxy::off, QStringLiteral("Failed to activate proxy protocol"),
         QStringLiteral("Не удалось включить протокол прокси")},
        {"TheParserCannotReadTheSelectedProxysLink", {both},
         vlessAnswer("vless://8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b@[2001:db8::1:443?security=tls#server"),
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).choose(TypeProxyEnum::vless); },
         StateProxy::off, QStringLiteral("The proxy's connection settings could not be read"),
         QStringLiteral("Не удалось прочитать настройки подключения прокси")},
        // The core's own text, in the program's language, passes as it is.
        {"AFailureWhileAnOlderSessionMayStillRunIsStillAFailure", {wireProxy(12)}, {},
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).olderSessionThatWillNotStop(); },
         StateProxy::off, previousSessionNotStoppedText(inEnglish()), previousSessionNotStoppedText(inRussian())},
        {"AFailureWithTheCoresMessage", {wireProxy(12)}, {},
         [](ProxyStoreTest &t) { static_cast<ProxyStoreConnectTest &>(t).refusePrompt(); }, StateProxy::off,
         daemonNotReadyText(tessel::singbox::DaemonReadiness::refused, shared::AppLocalizations(shared::LocaleEnum::en)),
         daemonNotReadyText(tessel::singbox::DaemonReadiness::refused, shared::AppLocalizations(shared::LocaleEnum::ru))},
    };
    std::vector<ConnectRun> runs;
    for (const auto &c : cases) {
        runs.push_back({c, shared::LocaleEnum::en});
        runs.push_back({c, shared::LocaleEnum::ru});
    }
    return runs;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Cases, ProxyStoreConnectTest, ::testing::ValuesIn(connectRuns()),
                         [](const ::testing::TestParamInfo<ConnectRun> &info) {
                             // The language suffix keeps the two runs of a case apart, as in
                             // SuccessEn and SuccessRu. GoogleTest requires the names within a
                             // suite to be unique.
                             return std::string(info.param.connect.name)
                                    + (info.param.locale == shared::LocaleEnum::ru ? "Ru" : "En");
                         });

TEST_F(ProxyStoreTest, AFailedOutboundSwitchIsToldInTheCurrentLanguage)
{
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(12), wireProxy(15)}));
    setLocale(shared::LocaleEnum::ru);
    signIn();
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    // Set only after the connect, so that it is the switch that gets refused.
    daemon.setKnobs({{"selectError", "the core refused the selection"}});
    run(store->selectCurrentProxyAsync(listed(15)));
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Не удалось переключить прокси"));
}

// A stored choice can outlive the offer. The connect then uses the protocol in effect and writes
// it over the old choice, so later loads agree with what was connected.
TEST_F(ProxyStoreTest, AChoiceNoLongerOfferedConnectsWithTheEffectiveProtocolAndStoresIt)
{
    // VLESS was the proxy's choice while it was offered; the service has since turned it off.
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(12, "de", true)}));
    signIn();
    // Stored while the server still offers VLESS. The next lines turn the offer off and load the
    // proxies again.
    ASSERT_TRUE(finish(service()->setTypeProxy(12, TypeProxyEnum::vless)));
    accountProxies().proxies[0].proxy["vless_enabled"] = false;
    finish(service()->init(false));
    // The reload keeps the stale choice, which is the starting point this test needs.
    ASSERT_EQ(listed(12).typeProtocol, TypeProxyEnum::vless);
    // HTTP is the first protocol offered, so a default of SOCKS5 tells the default apart from a
    // plain fallback to the first.
    setDefaultProtocol(TypeProxyEnum::socks);
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_EQ(connectTags(), QStringList{QStringLiteral("socks-12")});
    EXPECT_EQ(store->currentProxy().typeProtocol, TypeProxyEnum::socks);
    // Stored: the proxies as they load next carry it.
    finish(service()->init(false));
    EXPECT_EQ(listed(12).typeProtocol, TypeProxyEnum::socks);
}

// 250 proxies at 100 a page need the offsets 0, 100 and 200. The last page holds only 50, so no
// request for 300 may follow.
TEST_F(ProxyStoreTest, AllActiveProxiesAreFetchedPageByPage)
{
    QList<Json> many;
    for (qint64 id = 1; id <= 250; ++id)
        many << wireProxy(id);
    ASSERT_NO_FATAL_FAILURE(openSignedInStore(many));
    // Signing in has already asked for the proxies. The journal is cleared so that only the
    // connect's requests are read.
    api.clearJournal();
    ASSERT_NO_FATAL_FAILURE(connect());
    QList<int> offsets;
    for (const auto &request : api.requestsTo(QStringLiteral("/proxies")))
        offsets << request.query.queryItemValue(QStringLiteral("offset")).toInt();
    EXPECT_EQ(offsets, (QList<int>{0, 100, 200}));
}

// --- disconnecting ------------------------------------------------------------------------------

struct DisconnectCase {
    // The flags may be combined: a refused stop together with a service that has gone is a case of
    // its own.
    const char *name;
    // The service refuses to stop.
    bool stopFails;
    // The service has gone, its session with it.
    bool serviceGone;
    // The selection is emptied while the VPN still runs, so the stop has nothing to return to and
    // ends in disabled.
    bool selectionGone;
    StateProxy expected;
};

void PrintTo(const DisconnectCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProxyStoreDisconnectTest : public ProxyStoreTest, public ::testing::WithParamInterface<DisconnectCase> {};

// After a disconnect the state tells what the core does and not what was asked: a refused stop
// with the session alive goes back to on.
TEST_P(ProxyStoreDisconnectTest, TheStateFollowsWhetherTheCoreStopped)
{
    const DisconnectCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    ASSERT_NO_FATAL_FAILURE(connect());
    if (c.stopFails)
        daemon.setKnobs({{"stopError", "the service could not stop"}});
    if (c.serviceGone)
        daemon.killService();
    // A default-made model stands for no selection.
    if (c.selectionGone)
        service()->setSelectedProxy(ProxyModel{});
    // Reset so that the wait below sees only lookups made after the disconnect.
    addressLookups = 0;
    finish(store->disconnectProxy());
    // Delivers what is already queued, so news from the core has reached the store before its
    // state is read.
    tervane::testing::processPostedEvents();
    EXPECT_EQ(store->stateProxy(), c.expected);
    // The new lookup is checked only for a plain stop, after which the traffic leaves without the
    // proxy again.
    if (!c.stopFails && !c.serviceGone) {
        ASSERT_TRUE(drive(*clock, [&] { return addressLookups >= 1; })) << "the public address is loaded again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyStoreDisconnectTest,
    ::testing::Values(DisconnectCase{"Stopped", false, false, false, StateProxy::off},
                      DisconnectCase{"StoppedSelectionGone", false, false, true, StateProxy::disabled},
                      DisconnectCase{"FailedCoreStillRuns", true, false, false, StateProxy::on},
                      DisconnectCase{"FailedCoreStoppedAnyway", true, true, false, StateProxy::off}),
    [](const ::testing::TestParamInfo<DisconnectCase> &info) { return std::string(info.param.name); });

// --- overlapping taps and late results ----------------------------------------------------------

TEST_F(ProxyStoreTest, ASecondTapWhilePendingStartsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    // Keeps the service from answering, so the connect stays pending for as long as the test
    // needs.
    hold({QStringLiteral("StartService")});
    // start() launches the tap without waiting for it. finish() would not return here, because the
    // answer is held.
    const auto first = tervane::testing::start(store->onTapMainButtonAsync());
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 1; }));
    EXPECT_EQ(store->stateProxy(), StateProxy::pending);
    // The second tap ends by itself while the first is still held, which already shows that it
    // does not wait for the service.
    finish(store->onTapMainButtonAsync());
    release();
    ASSERT_TRUE(drive(*clock, [&] { return first->done; }));
    settle();
    EXPECT_EQ(count("StartService"), 1U);
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
}

// The later request wins. The connect was overtaken and may neither turn the button on nor leave
// an error text when its start is answered.
TEST_F(ProxyStoreTest, ADisconnectOvertakingAConnectDecidesTheState)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    hold({QStringLiteral("StartService")});
    const auto connecting = tervane::testing::start(store->connectProxy());
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 1; }));
    // Issued only after the start has reached the service, so the two requests overlap in a fixed
    // order.
    const auto disconnecting = tervane::testing::start(store->disconnectProxy());
    release();
    ASSERT_TRUE(drive(*clock, [&] { return connecting->done && disconnecting->done; }));
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());
}

TEST_F(ProxyStoreTest, ResultsAfterDisposalChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    hold({QStringLiteral("StartService")});
    const auto connecting = tervane::testing::start(store->connectProxy());
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 1; }));
    // Disposed as the shell does; the held start is still on its way, so nothing is waited for.
    app::disposeProxyStore(shellWiring(), *store);
    tervane::testing::processPostedEvents();
    release();
    // The connect runs to its end although the store is disposed. The object itself still exists,
    // so its state can be read afterwards.
    ASSERT_TRUE(drive(*clock, [&] { return connecting->done; }));
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::pending) << "the disposed store keeps its last state";
    EXPECT_EQ(trafficRate(), 0) << "nothing is counted for the disposed store";
    EXPECT_EQ(count("URLTest"), 0U) << "no latency watch starts";
}

// --- switching while connected -----------------------------------------------------------------

struct SwitchCase {
    // The fields give the proxy to switch to, whether the core accepts it, and what must follow.
    // `latencyTest` is checked only where the session is kept.
    const char *name;
    qint64 next;
    bool selectSucceeds;
    bool reconnects;
    bool latencyTest;
    qint64 currentAfter;
    QString message;
};

void PrintTo(const SwitchCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProxyStoreSwitchTest : public ProxyStoreTest, public ::testing::WithParamInterface<SwitchCase> {};

// Starts connected through proxy 12 and makes one switch. Either the outbound is reselected within
// the running session, or the VPN is stopped once and started again.
TEST_P(ProxyStoreSwitchTest, SwitchingPurchasedProxiesWhileConnected)
{
    const SwitchCase &c = GetParam();
    // Proxy 17 leaves through an IPv6 address, which makes a switch from the IPv4 proxy 12 a
    // reconnect.
    Json ipv6 = wireProxy(17);
    ipv6["ip"] = "2001:db8::17";
    ipv6["ip_version"] = 6;
    // The country of proxy 15 is written in capitals, so the first case also shows that `DE` and
    // `de` count as the same country.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), wireProxy(15, "DE"), wireProxy(16, "us"), ipv6}));
    ASSERT_NO_FATAL_FAILURE(connect());
    const std::size_t tested = count("URLTest");
    if (!c.selectSucceeds)
        daemon.setKnobs({{"selectError", "the core refused the selection"}});
    run(store->selectCurrentProxyAsync(listed(c.next)));
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    // The connect before the switch accounts for one start, so a reconnect makes it two starts and
    // one stop.
    EXPECT_EQ(count("StartService"), c.reconnects ? 2U : 1U);
    EXPECT_EQ(count("StopService"), c.reconnects ? 1U : 0U);
    if (!c.reconnects) {
        // Fatal, because last() must not be called on an empty list.
        ASSERT_FALSE(selections().isEmpty());
        EXPECT_EQ(selections().last(), QStringLiteral("http-%1").arg(c.next));
        // The left side is true when no new test was made, so it has to equal the negated
        // expectation.
        EXPECT_EQ(count("URLTest") == tested, !c.latencyTest);
    }
    EXPECT_EQ(store->currentProxy().id, c.currentAfter);
    EXPECT_EQ(store->connectErrorMessage(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyStoreSwitchTest,
    ::testing::Values(SwitchCase{"SameCountryReselectedOnly", 15, true, false, false, 15, QString()},
                      SwitchCase{"OtherCountryReselectedAndTested", 16, true, false, true, 16, QString()},
                      SwitchCase{"Ipv6ExitDisconnectsAndConnects", 17, true, true, false, 17, QString()},
                      SwitchCase{"SelectionFailsThePreviousProxyIsPutBack", 15, false, false, false, 12,
                                 QStringLiteral("Failed to switch proxy outbound")}),
    [](const ::testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

// Two switches overlap and both are refused. The first, already overtaken, must stay silent, and
// the second puts back the proxy that last took effect: 12, not 15.
TEST_F(ProxyStoreTest, OnlyTheLatestOutboundSwitchReports)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), wireProxy(15), wireProxy(16)}));
    ASSERT_NO_FATAL_FAILURE(connect());
    const Json refused = {{"selectError", "the core refused the selection"}};
    // Each setKnobs() call here passes the refusal again along with the current holds, so that it
    // stays in force while the holds are lifted one by one.
    Json knobs = refused;
    // A hold can name one outbound, which lets the two selections be answered separately.
    knobs["hold"] = Json::array({"SelectOutbound:http-15", "SelectOutbound:http-16"});
    daemon.setKnobs(knobs);
    const auto first = tervane::testing::start(store->selectCurrentProxyAsync(listed(15)));
    ASSERT_TRUE(drive(*clock, [&] { return selections().size() == 1; }));
    const auto second = tervane::testing::start(store->selectCurrentProxyAsync(listed(16)));
    ASSERT_TRUE(drive(*clock, [&] { return selections().size() == 2; }));

    // The first switch is refused while the second still waits for its answer.
    knobs["hold"] = Json::array({"SelectOutbound:http-16"});
    daemon.setKnobs(knobs);
    ASSERT_TRUE(drive(*clock, [&] { return first->done; }));
    tervane::testing::processPostedEvents();
    EXPECT_EQ(store->currentProxy().id, 16) << "the overtaken switch puts nothing back";
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());

    daemon.setKnobs(refused);
    // No hold is left now, so the second refusal arrives and this switch, being the latest, may
    // report it.
    ASSERT_TRUE(drive(*clock, [&] { return second->done; }));
    settle();
    EXPECT_EQ(store->currentProxy().id, 12) << "the latest failure returns to the proxy that took effect";
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Failed to switch proxy outbound"));
}

// --- the core's own news ------------------------------------------------------------------------

TEST_F(ProxyStoreTest, TheVpnStoppedElsewhereTurnsTheButtonOffWithoutAMessage)
{
    // The store itself asks for nothing after the connect, so the change to off can come only from
    // the core's status.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    ASSERT_NO_FATAL_FAILURE(connect());
    // Another client of the service stops the VPN.
    finish(app::ProxyVpnCore::create({.client = std::make_shared<app::SingboxCoreClient>(platform), .clock = clock})
               ->disconnect());
    ASSERT_TRUE(drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
    EXPECT_EQ(store->connectErrorMessage(), QString());
    // The measured latencies belonged to the session that ended, so none may stay on the screen.
    EXPECT_TRUE(store->latencyMap().isEmpty());
}

// The core failing on its own while connected is told, not taken for a stop.
TEST_F(ProxyStoreTest, TheCoreFailingWhileConnectedTurnsTheButtonOffWithTheText)
{
    // Compare the stop from elsewhere above: the state ends the same, but here a text must be
    // shown.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    // The session fails a second after it started.
    daemon.setKnobs({{"fatalAfterMs", 1000}, {"fatalMessage", "tun: device vanished"}});
    ASSERT_NO_FATAL_FAILURE(connect(false));
    ASSERT_TRUE(drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Connection failed"));
    EXPECT_TRUE(store->latencyMap().isEmpty());
}

// Three parts: the core has stopped, the core runs again, and a disconnect is under way. In the
// first two resuming takes over what the core does, in the third it changes nothing.
TEST_F(ProxyStoreTest, ResumeFollowsTheCoreButNeverAPendingState)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    ASSERT_NO_FATAL_FAILURE(connect());

    // The VPN stopped while the program was away.
    finish(app::ProxyVpnCore::create({.client = std::make_shared<app::SingboxCoreClient>(platform), .clock = clock})
               ->disconnect());
    run(store->onAppResumed());
    EXPECT_EQ(store->stateProxy(), StateProxy::off) << "the VPN stopped while the program was away";

    // Another store started it again meanwhile.
    {
        std::unique_ptr<ProxyStore> other(app::makeProxyStore(shellWiring()));
        // The other store must have settled on off, as a tap in another state would not connect.
        ASSERT_TRUE(drive(*clock, [&] { return other->stateProxy() == StateProxy::off; }));
        finish(other->onTapMainButtonAsync());
        ASSERT_EQ(other->stateProxy(), StateProxy::on);
        // Disposing the other store leaves its VPN running, and that session is what the first
        // store has to find on resume.
        app::disposeProxyStore(shellWiring(), *other);
        settle();
    }
    run(store->onAppResumed());
    EXPECT_EQ(store->stateProxy(), StateProxy::on);

    hold({QStringLiteral("StopService")});
    const auto disconnecting = tervane::testing::start(store->disconnectProxy());
    // The stop made by the other client above was the first call, so this disconnect is the
    // second.
    ASSERT_TRUE(drive(*clock, [&] { return count("StopService") == 2; }));
    ASSERT_EQ(store->stateProxy(), StateProxy::pending);
    // Finishes although the stop is still held. If resuming took the core's state here, the button
    // would leave pending before the disconnect had its answer.
    finish(store->onAppResumed());
    EXPECT_EQ(store->stateProxy(), StateProxy::pending);
    release();
    ASSERT_TRUE(drive(*clock, [&] { return disconnecting->done; }));
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
}

// --- latency ------------------------------------------------------------------------------------

TEST_F(ProxyStoreTest, LatenciesOfTheCurrentProxyArePerProtocolAndFollowTheProxy)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), wireProxy(13)}));
    // The first test's answers wait until the test looks.
    Json knobs = {{"urlTestDelays", {{"http-12", 80}, {"socks-12", 120}, {"http-13", 300}, {"socks-13", -1}}}};
    // The hold is added to the delays, so both reach the daemon before the first test is asked
    // for.
    hold({QStringLiteral("URLTest")}, knobs);
    ASSERT_NO_FATAL_FAILURE(connect(false));
    ASSERT_TRUE(drive(*clock, [&] { return count("URLTest") == 1; }, tervane::testing::Clocked::no));
    // Attached while the answers are held, so nothing from the connect itself is counted.
    Announcements latencies(store.get(), &ProxyStore::protocolLatenciesChanged);
    release();
    // The map is keyed by the protocol's number written as text, as a QVariantMap takes only
    // string keys.
    const auto key = [](TypeProxyEnum protocol) { return QString::number(static_cast<int>(protocol)); };
    ASSERT_TRUE(drive(*clock, [&] { return store->protocolLatencies().size() == 2; }, tervane::testing::Clocked::no));
    settle();
    EXPECT_EQ(store->protocolLatencies(),
              (QVariantMap{{key(TypeProxyEnum::http), 80}, {key(TypeProxyEnum::socks), 120}}));
    // The two protocols' answers come in one announcement and not in one each.
    EXPECT_EQ(latencies.count, 1);

    // For proxy 13 only HTTP has a latency: the delay of -1 for socks-13 leaves no entry in the
    // map.
    run(store->selectCurrentProxyAsync(listed(13)));
    EXPECT_EQ(store->protocolLatencies(), (QVariantMap{{key(TypeProxyEnum::http), 300}}));
}

// --- what the screens show ----------------------------------------------------------------------

TEST_F(ProxyStoreTest, SearchBulkSelectionAndDetail)
{
    Json berlin = wireProxy(80, "DE");
    Json paris = wireProxy(12, "fr");
    Json tokyo = wireProxy(13, "jp");
    // The SOCKS5 port is the same for all three and does not contain `80`, so it cannot cause a
    // match in the search below.
    for (Json *proxy : {&berlin, &paris, &tokyo})
        (*proxy)["port_socks5"] = 1090;
    // Makes the second search meaningful: `80` is the id of the first proxy and part of this one's
    // HTTP port.
    paris["port_http"] = 8080;
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({berlin, paris, tokyo}));
    // Reduces a list to its ids and keeps the order, so the order is compared too.
    const auto ids = [](const QList<ProxyModel> &proxies) {
        QList<qint64> list;
        for (const auto &proxy : proxies)
            list << proxy.id;
        return list;
    };

    // Spaces around the query and the case of the letters do not matter: `  de ` finds the proxy
    // in `DE`.
    store->setProxySearchQuery(QStringLiteral("  de "));
    EXPECT_EQ(ids(store->filteredProxyList()), QList<qint64>{80});
    store->setProxySearchQuery(QStringLiteral("80"));
    EXPECT_EQ(ids(store->filteredProxyList()), (QList<qint64>{80, 12})) << "id or port";

    store->selectAllProxy();
    EXPECT_EQ(store->selectedProxyList().size(), 3) << "all loaded proxies, not the search result";
    // The copy has another comment and still unticks proxy 12, so the selection goes by id and not
    // by comparing whole records.
    store->changeSelectedProxyList(listed(12).copyWith({.comment = QStringLiteral("another copy")}));
    EXPECT_EQ(ids(store->selectedProxyList()), (QList<qint64>{80, 13}));

    store->setDetailProxy(listed(12));
    // Changed through the service, so the open detail has to pick it up from there.
    ASSERT_TRUE(run(service()->changeNotes(QStringLiteral("patched"), 12)));
    EXPECT_EQ(store->detailProxy().comment, QStringLiteral("patched")) << "the detail follows the cache";
}

// --- notes and renewals -------------------------------------------------------------------------

namespace {

// The balance is asked for again: the requests to the account route.
qsizetype balanceRequests(const tervane::testing::FakeWebApi &server)
{
    // The journal covers the whole run, so callers take the count before and compare the
    // difference.
    return server.requestsTo(QStringLiteral("/user")).size();
}

} // namespace

TEST_F(ProxyStoreTest, NotesRenewalAndTheirGuards)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), wireProxy(15)}));
    store->setDetailProxy(listed(12));
    store->toggleIsEditingNotes();
    store->setNotesText(QStringLiteral("for the office"));
    // count(1) uses the fault up with the first save, so the same call succeeds the second time
    // and the typed text is saved from the open editor.
    api.addFault(FakeFault::status(500).on(QStringLiteral("POST"), QStringLiteral("/proxy/<id>/comment")).count(1));
    EXPECT_FALSE(run(store->saveNotesAsync()));
    EXPECT_TRUE(store->isEditingNotes()) << "a failed save keeps the editor open";
    EXPECT_FALSE(store->isSavingNotes());
    EXPECT_TRUE(run(store->saveNotesAsync()));
    EXPECT_FALSE(store->isEditingNotes());
    // Read from the server's own record, which shows that the text has really arrived there.
    EXPECT_EQ(accountProxies().proxies[0].proxy["comment"], "for the office");

    // A reference to the server's live list, so requests made later show up in it without asking
    // again.
    const auto &renewals = api.state().area<FakeBillingArea>().renewals;
    const qsizetype balances = balanceRequests(api);
    // An empty list is refused at once: the result is false, the server sees no request and the
    // busy flag is not left raised.
    EXPECT_FALSE(run(store->renewProxiesAsync({}, 30))) << "nothing to renew";
    EXPECT_FALSE(run(store->setAutoRenewalAsync({}, 30))) << "nothing to auto-renew";
    EXPECT_TRUE(renewals.isEmpty());
    EXPECT_FALSE(store->isRenewing());
    EXPECT_TRUE(run(store->renewProxiesAsync({listed(12), listed(15)}, 30)));
    ASSERT_EQ(renewals.size(), 1);
    // The whole body is compared as text, so the order of the ids and the fields is fixed as well.
    EXPECT_EQ(shared::toBytes(renewals.first()),
              R"({"selected_ids":[12,15],"filters":{},"period":30,"coupon":"string","provisional_amount":0})");
    EXPECT_EQ(balanceRequests(api) - balances, 1) << "the balance is loaded again";
}

TEST_F(ProxyStoreTest, ARenewalShowsItsBusyStateAndEndsSafelyAfterTheStore)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    // Each finished renewal announces twice, once when the flag rises and once when it falls,
    // hence the 2 checked below.
    QSignalSpy busy(store.get(), &ProxyStore::isRenewingChanged);
    const auto &renewals = api.state().area<FakeBillingArea>().renewals;

    // A failing balance update still lowers the flag.
    api.addFault(FakeFault::status(500).on(QStringLiteral("GET"), QStringLiteral("/user")).count(1));
    // Either ending is accepted. Without the catch a thrown balance failure would end the test
    // before the flag is checked.
    try {
        run(store->renewProxiesAsync({listed(12)}, 30));
    } catch (const std::exception &) {
        // The balance's failure may reach the caller; the flag is what counts here.
    }
    EXPECT_FALSE(store->isRenewing());
    EXPECT_EQ(busy.count(), 2);
    ASSERT_EQ(renewals.size(), 1);

    // Signed out while the renewal is on its way: the store is gone when the answer comes.
    api.addFault(FakeFault::delayed(1s).on(QStringLiteral("POST"), QStringLiteral("/proxies/renew")));
    const qsizetype balances = balanceRequests(api);
    auto renewal = store->renewProxiesAsync({listed(12)}, 30);
    // True right after the call, before any event has been handled, so the button can be locked
    // without a gap.
    EXPECT_TRUE(store->isRenewing());
    // A renewal still waiting for its turn when the session ends is never sent.
    auto waiting = store->renewProxiesAsync({listed(12)}, 30);
    // Disposed and destroyed while both renewals are unfinished. They are finished only
    // afterwards, so neither may touch the store on its way out.
    disposeStore();
    store.reset();
    // The server accepted this renewal, so it counts as a success even without a store. The
    // waiting one was never sent and gives false.
    EXPECT_TRUE(finish(std::move(renewal)));
    EXPECT_FALSE(finish(std::move(waiting)));
    settle();
    EXPECT_EQ(balanceRequests(api), balances) << "no balance update for a store that is gone";
    // The first renewal and the delayed one make two. The waiting one must not appear.
    EXPECT_EQ(renewals.size(), 2);
}

TEST_F(ProxyStoreTest, TheBulkScreensActionsWorkOnACopyOfTheSelection)
{
    // Only proxy 12 offers VLESS, so VLESS is missing from the common protocols and is refused for
    // the pair.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12, "de", true), wireProxy(15, "nl")}));
    const auto &renewals = api.state().area<FakeBillingArea>().renewals;
    EXPECT_TRUE(store->selectedCommonProtocols().isEmpty()) << "nothing ticked, nothing in common";
    store->selectAllProxy();
    EXPECT_EQ(store->selectedCommonProtocols(), (QList<TypeProxyEnum>{TypeProxyEnum::http, TypeProxyEnum::socks}));

    // The view empties the selection at once; the renewal keeps what was ticked.
    store->renewProxies(store->selectedProxyList(), 30);
    // Clears the list right after it was handed over. Were the action working on the store's own
    // list, the request would carry no ids.
    store->clearSelectedProxyList();
    // Waits for the flag to fall too, so the next action does not start while this renewal is
    // still finishing.
    ASSERT_TRUE(drive(*clock, [&] { return renewals.size() == 1 && !store->isRenewing(); }));
    EXPECT_EQ(shared::toBytes(renewals.first()["selected_ids"]), "[12,15]");
    EXPECT_EQ(renewals.first()["period"], 30);

    store->selectAllProxy();
    store->setAutoRenewal(store->selectedProxyList(), 90);
    store->clearSelectedProxyList();
    // The renewals list grows with this action too, so its length tells when the request on the
    // other route can be read.
    ASSERT_TRUE(drive(*clock, [&] { return renewals.size() == 2; }));
    const auto autorenewals = api.requestsTo(QStringLiteral("/proxies/autorenewal"));
    ASSERT_EQ(autorenewals.size(), 1);
    EXPECT_EQ(shared::toBytes(autorenewals.first().json()["ids"]), "[12,15]");
    EXPECT_EQ(autorenewals.first().json()["autorenewal"], 90);

    store->renewProxies({listed(15)}, 5);
    ASSERT_TRUE(drive(*clock, [&] { return renewals.size() == 3; }));
    EXPECT_EQ(shared::toBytes(renewals.last()["selected_ids"]), "[15]");

    // The protocol change reports how it went: refused where a ticked proxy lacks the protocol.
    QList<bool> outcomes;
    QObject::connect(store.get(), &ProxyStore::selectedProxiesProtocolChosen,
                     [&outcomes](bool succeeded) { outcomes << succeeded; });
    // Ticked again, because the selection was cleared after the last bulk action.
    store->selectAllProxy();
    store->selectProxiesProtocol(store->selectedProxyList(), TypeProxyEnum::vless);
    ASSERT_TRUE(drive(*clock, [&] { return outcomes.size() == 1; }));
    // The change is all or nothing: proxy 12 does offer VLESS, but since proxy 15 does not,
    // neither gets it.
    EXPECT_EQ(listed(12).typeProtocol, TypeProxyEnum::none) << "the refused change stores nothing";
    store->selectProxiesProtocol(store->selectedProxyList(), TypeProxyEnum::socks);
    ASSERT_TRUE(drive(*clock, [&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (QList<bool>{false, true}));
    EXPECT_EQ(listed(12).typeProtocol, TypeProxyEnum::socks);
    EXPECT_EQ(listed(15).typeProtocol, TypeProxyEnum::socks);
}

TEST_F(ProxyStoreTest, NotesOpenedForAnotherProxyStartOutOfEditMode)
{
    // Given a note of its own, so the editor's text can be traced to either proxy.
    Json fifteen = wireProxy(15);
    fifteen["comment"] = "fifteen's note";
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), fifteen}));
    store->setDetailProxy(listed(12));
    store->toggleIsEditingNotes();
    store->setNotesText(QStringLiteral("typed for 12"));

    // Opening another proxy leaves edit mode and drops the typed text. Entering edit mode again
    // loads the note of the proxy now shown.
    store->setDetailProxy(listed(15));
    EXPECT_FALSE(store->isEditingNotes());
    EXPECT_TRUE(store->notesText().isEmpty());
    store->toggleIsEditingNotes();
    EXPECT_EQ(store->notesText(), QStringLiteral("fifteen's note"));
    api.clearJournal();
    EXPECT_TRUE(run(store->saveNotesAsync()));
    // The journal is searched by route pattern, and the path below then shows which proxy the save
    // was sent for.
    const auto edits = api.requestsTo(QStringLiteral("/proxy/<id>/comment"));
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.first().path, QStringLiteral("/proxy/15/comment"));
    EXPECT_FALSE(edits.first().body.contains("typed for 12")) << "proxy 12's text is never saved onto 15";
}

// --- the default protocol -----------------------------------------------------------------------

TEST_F(ProxyStoreTest, TheEffectiveProtocolFollowsTheSettingsDefaultAlsoWhenTheSettingsLoadLater)
{
    // HTTP, SOCKS5 and VLESS offered; no choice of its own.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12, "de", true)}));
    ASSERT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);
    // The detail page works out its protocol separately, so both values are followed through the
    // change.
    store->setDetailProxy(store->currentProxy());
    ASSERT_EQ(store->detailProtocol(), TypeProxyEnum::http);
    Announcements effective(store.get(), &ProxyStore::effectiveProtocolChanged);
    Announcements detail(store.get(), &ProxyStore::detailProtocolChanged);

    // The settings arrive after the proxies.
    finish(locator().get<data::AppPreferences>()->saveProtocol(QStringLiteral("VLESS")));
    // The value was written straight to the stored preferences, so the settings service knows of
    // it only after this load.
    run(locator().get<SettingsService>()->fetchProtocol());
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    EXPECT_EQ(store->detailProtocol(), TypeProxyEnum::vless);
    EXPECT_EQ(effective.count, 1);
    EXPECT_EQ(detail.count, 1);

    // A default the proxy does not offer falls back to its first protocol.
    setDefaultProtocol(TypeProxyEnum::shadowsocks);
    // VLESS gives way to HTTP, as Shadowsocks is not offered. This is the second change, which the
    // count confirms.
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);
    EXPECT_EQ(effective.count, 2);

    // Without a selection the default itself is in effect.
    service()->clearRemoteData();
    // Lets the store drop its selection before the default changes, so the new default meets a
    // store without a proxy.
    settle();
    setDefaultProtocol(TypeProxyEnum::socks);
    EXPECT_FALSE(store->hasSelectedProxy());
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks);
}

// --- derived values the screens bind to ---------------------------------------------------------

TEST_F(ProxyStoreTest, RowTrafficFollowsTodaysTrafficThatArrivesAfterTheRows)
{
    // The rows are loaded before any traffic is known, so the traffic has to reach rows that
    // already exist.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), wireProxy(13)}));
    ASSERT_EQ(store->proxyList().size(), 2);
    EXPECT_TRUE(store->purchasedTraffic().isEmpty());
    Announcements traffic(store.get(), &ProxyStore::purchasedTrafficChanged);
    Announcements rows(store.get(), &ProxyStore::proxyListChanged);

    // Only proxy 13 has traffic today. Proxy 12 is asked for as well and gets no entry in the map,
    // not even a zero.
    accountProxies().todaysTraffic.insert(13, 4096);
    run(service()->fetchTodaysTraffic({12, 13}));
    EXPECT_EQ(store->purchasedTraffic(), (QVariantMap{{QStringLiteral("13"), 4096}}));
    EXPECT_EQ(traffic.count, 1);
    EXPECT_EQ(rows.count, 0) << "traffic alone does not rebuild the rows";
}

TEST_F(ProxyStoreTest, TheDaysLeftClockMovesOnOnceAMinute)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    const QDateTime start = clock->now();
    EXPECT_EQ(store->now(), start);
    Announcements ticks(store.get(), &ProxyStore::nowChanged);
    // One second short of a minute, so nothing may be announced. The next second completes it.
    clock->advance(59s);
    EXPECT_EQ(ticks.count, 0);
    clock->advance(1s);
    EXPECT_EQ(ticks.count, 1);
    EXPECT_EQ(store->now(), start.addSecs(60));
    // Two more minutes pass in a single step and still give two announcements, for a total of
    // three and a clock 180 seconds past the start.
    clock->advance(120s);
    EXPECT_EQ(ticks.count, 3);
    EXPECT_EQ(store->now(), start.addSecs(180));

    disposeStore();
    // Five minutes would bring five more announcements if the timer were still running.
    clock->advance(5min);
    EXPECT_EQ(ticks.count, 3) << "a disposed store keeps no timer";
}

TEST_F(ProxyStoreTest, StatusEventsWhilePendingLeaveTheState)
{
    // News from the core during a connect does not move the button; the connect's own result does.
    // Here a failure is reported in the middle, and the connect still ends in on.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    // The core reports a failed session while the connect waits for its start.
    QStringList faults;
    // Listens beside the store, so the test knows when the failure has reached the program. The
    // lambda refers to the local list, hence the cancel() at the end.
    auto listening = platform->faultStream().listen([&faults](const QString &fault) { faults << fault; });
    hold({QStringLiteral("StartService")}, {{"failWhileHeld", "core stopped unexpectedly"}});
    const auto connecting = tervane::testing::start(store->connectProxy());
    // The start is held, so only the status stream's news is waited for.
    ASSERT_TRUE(drive(*clock, [&] { return !faults.isEmpty(); }, tervane::testing::Clocked::no));
    // Gives the store its chance to react to the reported failure. Without this the pending state
    // would prove nothing.
    tervane::testing::processPostedEvents();
    EXPECT_EQ(store->stateProxy(), StateProxy::pending);
    EXPECT_EQ(trafficRate(), 0) << "the traffic accounting stopped";
    // An empty set lifts both the hold and the failure, so the start can now be answered with
    // success.
    daemon.setKnobs(Json::object());
    ASSERT_TRUE(drive(*clock, [&] { return connecting->done; }));
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    listening.cancel();
}
