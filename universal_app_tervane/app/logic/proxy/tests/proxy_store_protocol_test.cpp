// The connect tab's store over the program's own world, for purchased proxies: the configuration a
// connect builds from the account's protocol links, protocol choices and the settings' default
// while connected, choices made while a connect is on its way, the latency limit, the status line,
// the core failing the session, and renewals that wait for each other.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/tests/proxy_store_world_test.h"
#include "testing/fake_api/fake_fault.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::Clocked;
using tervane::testing::FakeFault;
using tervane::testing::ownProxy;
using tervane::testing::wireProxy;

namespace {

class ProxyStoreProtocolTest : public tervane::testing::ProxyStoreWorldTest {
protected:
    // The outbound of the "proxy" group the core routes through by its journal: the one its last
    // start selected first, then every selection after it except those of `refused`.
    [[nodiscard]] QString outboundInUse(const QString &refused = {}) const
    {
        QString inUse;
        for (const auto &entry : daemon.journal()) {
            const std::string method = entry.value("method", std::string());
            if (method == "StartService") {
                const Json config = Json::parse(entry.value("config", std::string("{}")));
                for (const auto &outbound : config["outbounds"]) {
                    if (outbound.value("tag", std::string()) == "proxy")
                        inUse = QString::fromStdString(outbound.value("default", std::string()));
                }
            } else if (method == "SelectOutbound") {
                const QString tag = QString::fromStdString(entry.value("outboundTag", std::string()));
                if (tag != refused)
                    inUse = tag;
            }
        }
        return inUse;
    }
};

} // namespace

TEST_F(ProxyStoreProtocolTest, APurchasedConnectBuildsTheConfigurationFromEveryActiveProxy)
{
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(15, "us", true, true), wireProxy(12, "de", true)}));
    signIn();
    ASSERT_TRUE(finish(service()->setTypeProxy(12, TypeProxyEnum::vless)));
    service()->setSelectedProxy(listed(12));
    buildStore();
    api.clearJournal();
    ASSERT_NO_FATAL_FAILURE(connect());

    EXPECT_EQ(enableRequests(),
              (QStringList{QStringLiteral("15/vless"), QStringLiteral("15/shadowsocks"), QStringLiteral("12/vless")}));
    ASSERT_EQ(connectTags(), QStringList{QStringLiteral("vless-12")});
    const QStringList tags = outboundTags(configs().first());
    EXPECT_TRUE(tags.indexOf(QStringLiteral("vless-12")) < tags.indexOf(QStringLiteral("vless-15")))
        << "the selected link comes first";
    EXPECT_TRUE(tags.contains(QStringLiteral("ss-15")));
    EXPECT_TRUE(drive(*clock, [&] { return trafficRate() > 0; }, Clocked::no)) << "the VPN's traffic is followed";
    EXPECT_EQ(urlTests(), QStringList{QStringLiteral("latency-de")});
    EXPECT_EQ(store->displayedIp(), QStringLiteral("198.51.100.12"));
}

TEST_F(ProxyStoreProtocolTest, SelectProtocolSwitchesTheOutboundOrDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12, "de", true)}));
    ASSERT_NO_FATAL_FAILURE(connect());
    const qsizetype connected = selections().size();

    run(store->selectProtocolAsync(TypeProxyEnum::http));
    run(store->selectProtocolAsync(TypeProxyEnum::shadowsocks));
    EXPECT_EQ(selections().size(), connected) << "the protocol in effect and one not offered change nothing";

    run(store->selectProtocolAsync(TypeProxyEnum::vless));
    EXPECT_EQ(selections().mid(connected), QStringList{QStringLiteral("vless-12")});
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    EXPECT_EQ(count("StartService"), 1U) << "no reconnect";
}

TEST_F(ProxyStoreProtocolTest, TheVpnFollowsTheDefaultProtocolWhileConnectedThroughAPurchasedProxy)
{
    // The outbounds the VPN was moved through; the core may select the one in use again.
    const auto moves = [this] {
        QStringList tags = selections();
        tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
        return tags;
    };
    const QStringList connected{QStringLiteral("http-12")};
    const QStringList toSocks{QStringLiteral("http-12"), QStringLiteral("socks-12")};
    // HTTP, SOCKS5 and VLESS offered; the connect stores HTTP, the default then, as its choice.
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12, "de", true)}));
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_EQ(connectTags(), connected);
    ASSERT_EQ(moves(), connected);

    // The user picks SOCKS5 in the settings: the picker and the VPN move to it at once.
    setDefaultProtocol(TypeProxyEnum::socks);
    EXPECT_EQ(moves(), toSocks);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks);
    EXPECT_EQ(count("StartService"), 1U) << "an outbound switch, not a new connection";

    // A default the proxy does not offer leaves its choice and the VPN as they are.
    setDefaultProtocol(TypeProxyEnum::shadowsocks);
    EXPECT_EQ(moves(), toSocks);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks);

    // While off a new default waits for the next connect.
    run(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    const qsizetype selected = selections().size();
    setDefaultProtocol(TypeProxyEnum::vless);
    EXPECT_EQ(selections().size(), selected);
    EXPECT_EQ(moves(), toSocks);
}

TEST_F(ProxyStoreProtocolTest, SettingsLoadingBehindAnAdoptedVpnMoveItToTheProtocolInEffect)
{
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(12, "de", true)}));
    signIn();
    ASSERT_NO_FATAL_FAILURE(runVpnFromAnEarlierStore());
    // The earlier connect stored its protocol as the proxy's choice; this proxy has none.
    ASSERT_TRUE(finish(service()->setTypeProxy(12, TypeProxyEnum::none)));
    service()->setSelectedProxy(listed(12));
    const std::size_t tested = count("URLTest");
    buildStore();
    ASSERT_TRUE(drive(*clock, [&] { return count("URLTest") > tested; })) << "the adoption has run its course";
    settle();
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << "the running VPN is adopted";
    ASSERT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);

    // The stored default arrives after the adoption; the proxy has no choice of its own.
    finish(locator().get<data::AppPreferences>()->saveProtocol(QStringLiteral("VLESS")));
    run(locator().get<SettingsService>()->fetchProtocol());
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    ASSERT_FALSE(selections().isEmpty());
    EXPECT_EQ(selections().last(), QStringLiteral("vless-12"));
}

// --- a choice made while a connect is on its way ------------------------------------------------

struct PendingChoiceCase {
    const char *name;
    bool chooseOwn;
    qint64 next;
    bool selectSucceeds;
    std::size_t starts;
    // The outbound the store asked the running core to switch to; empty when it asked for none.
    QString selectionAsked;
    // The outbound the core routes through at the end; empty: not checked (an own proxy).
    QString outboundInUse;
    qint64 currentAfter;
    bool ownAfter;
    QString message;
};

void PrintTo(const PendingChoiceCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProxyStorePendingChoiceTest : public ProxyStoreProtocolTest,
                                    public ::testing::WithParamInterface<PendingChoiceCase> {};

TEST_P(ProxyStorePendingChoiceTest, TheProxyChosenIsTheOneInUseWhenTheConnectEnds)
{
    const PendingChoiceCase &c = GetParam();
    Json ipv6 = wireProxy(17);
    ipv6["ip"] = "2001:db8::17";
    ipv6["ip_version"] = 6;
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(12), wireProxy(15, "us"), ipv6}));
    signIn();
    addOwn(ownProxy(5, QStringLiteral("10.0.0.5")));
    buildStore();
    const QString next = QStringLiteral("http-%1").arg(c.next);
    // The switch the connect's end asks for waits too, so a refusal meets it alone.
    hold(c.selectSucceeds ? QStringList{QStringLiteral("StartService")}
                          : QStringList{QStringLiteral("StartService"), QStringLiteral("SelectOutbound:") + next});
    const auto connecting = tervane::testing::start(store->onTapMainButtonAsync());
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 1; }));
    ASSERT_EQ(connectTags(), QStringList{QStringLiteral("http-12")}) << "the core is being configured for proxy 12";
    ASSERT_EQ(store->stateProxy(), StateProxy::pending);
    std::shared_ptr<tervane::testing::Outcome<void>> choosing;
    if (c.chooseOwn)
        store->selectLocalProxy(own(0));
    else
        choosing = tervane::testing::start(store->selectCurrentProxyAsync(listed(c.next)));
    tervane::testing::processPostedEvents();
    ASSERT_EQ(store->stateProxy(), StateProxy::pending) << "a choice does not end the connect";

    if (c.selectSucceeds) {
        release();
    } else {
        hold({QStringLiteral("SelectOutbound:") + next});
        ASSERT_TRUE(drive(*clock, [&] { return selections().contains(next); }));
        daemon.setKnobs({{"selectError", "the core refused the selection"}});
    }
    ASSERT_TRUE(drive(*clock, [&] {
        return connecting->done && (!choosing || choosing->done) && count("StartService") == c.starts
               && store->stateProxy() == StateProxy::on;
    })) << store->connectErrorMessage().toStdString();
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    EXPECT_EQ(count("StartService"), c.starts);
    // The connects select their own outbound first; a switch is a selection of another one.
    QStringList switches;
    for (const auto &tag : selections()) {
        if (!connectTags().contains(tag))
            switches << tag;
    }
    EXPECT_EQ(switches.isEmpty() ? QString() : switches.last(), c.selectionAsked);
    if (!c.outboundInUse.isEmpty()) {
        EXPECT_EQ(outboundInUse(c.selectSucceeds ? QString() : next), c.outboundInUse);
    }
    if (c.chooseOwn) {
        EXPECT_TRUE(lastConfigText().contains(QStringLiteral("10.0.0.5")));
    }
    EXPECT_EQ(store->usesLocalProxy(), c.ownAfter);
    EXPECT_EQ(store->currentProxy().id, c.currentAfter);
    EXPECT_EQ(store->connectErrorMessage(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyStorePendingChoiceTest,
    ::testing::Values(
        PendingChoiceCase{"PurchasedItsOutboundIsSelected", false, 15, true, 1, QStringLiteral("http-15"),
                          QStringLiteral("http-15"), 15, false, QString()},
        PendingChoiceCase{"PurchasedWithAnIpv6ExitConnectedAnew", false, 17, true, 2, QString(),
                          QStringLiteral("http-17"), 17, false, QString()},
        PendingChoiceCase{"OwnConnectedAnewThroughIt", true, 0, true, 2, QString(), QString(), 12, true, QString()},
        PendingChoiceCase{"TheSelectionFailsTheConnectedProxyIsNamedAgain", false, 15, false, 1,
                          QStringLiteral("http-15"), QStringLiteral("http-12"), 12, false,
                          QStringLiteral("Failed to switch proxy outbound")}),
    [](const ::testing::TestParamInfo<PendingChoiceCase> &info) { return std::string(info.param.name); });

// --- the latency watch, the status line and the core's own news -------------------------------

TEST_F(ProxyStoreProtocolTest, TheLatencyTestWaitsForEachOfferedOutboundUpToItsLimit)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    // SOCKS5's test never answers.
    daemon.setKnobs({{"urlTestDelays", {{"http-12", 120}, {"socks-12", -1}}}});
    ASSERT_NO_FATAL_FAILURE(connect(false));
    ASSERT_TRUE(store->isTestingLatency());
    ASSERT_TRUE(drive(*clock, [&] { return store->latencyMsFor(TypeProxyEnum::http) == 120; }, Clocked::no));
    // The limit counts from the URL test's answer, which the daemon sends after the latencies it
    // published and which can reach us after them.
    settle();
    clock->advance(14s);
    settle();
    EXPECT_TRUE(store->isTestingLatency());
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::http), 120);
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::socks), std::nullopt);
    clock->advance(2s);
    settle();
    EXPECT_FALSE(store->isTestingLatency());
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::socks), 0) << "a missing result reads as timed out";

    // A second test while one runs is dropped; disconnecting during a test empties the results.
    finish(store->testCurrentCountryLatencyAsync());
    const std::size_t tested = count("URLTest");
    const auto testing = tervane::testing::start(store->testCurrentCountryLatencyAsync());
    ASSERT_TRUE(drive(*clock, [&] { return count("URLTest") == tested + 1; }, Clocked::no));
    tervane::testing::finish(*clock, store->testCurrentCountryLatencyAsync(), Clocked::no);
    EXPECT_EQ(count("URLTest"), tested + 1);
    finish(store->disconnectProxy());
    ASSERT_TRUE(drive(*clock, [&] { return testing->done; }));
    EXPECT_FALSE(store->isTestingLatency());
    EXPECT_TRUE(store->latencyMap().isEmpty());
}

TEST_F(ProxyStoreProtocolTest, StatusLineSpeedAndAddress)
{
    ASSERT_NO_FATAL_FAILURE(open({wireProxy(12)}));
    setLocale(shared::LocaleEnum::ru);
    signIn();
    // 1 234 567 bytes every 100 ms.
    daemon.setKnobs({{"downlinkPerTick", 1'234'567}});
    buildStore();
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Нажмите на кнопку чтобы подключить"));
    EXPECT_EQ(store->connectionSpeed(), std::nullopt);
    EXPECT_EQ(store->displayedIp(), QStringLiteral("203.0.113.1"));
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(drive(*clock, [&] { return store->connectionSpeed().value_or(QStringLiteral("0.00")) != u"0.00"; },
                      Clocked::no));
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Скорость подключения"));
    EXPECT_EQ(store->connectionSpeed(), QStringLiteral("12.35"));
    EXPECT_EQ(store->displayedCountryCode(), QStringLiteral("de"));
    setLocale(shared::LocaleEnum::en);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Connection speed"));
}

// The core reports the failed session as stopped before its fault, so the button goes off the way
// it does for a VPN stopped elsewhere (the failure's own text is proxy_store_core_texts_test.cpp's).
TEST_F(ProxyStoreProtocolTest, TheCoreFailingTheSessionTurnsTheButtonOff)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12)}));
    ASSERT_NO_FATAL_FAILURE(connect());
    // The session fails while the core is busy with a latency test.
    hold({QStringLiteral("URLTest")}, {{"failWhileHeld", "core stopped unexpectedly"}});
    const auto testing = tervane::testing::start(store->testCurrentCountryLatencyAsync());
    ASSERT_TRUE(drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }, Clocked::no));
    EXPECT_TRUE(store->latencyMap().isEmpty());
    EXPECT_FALSE(store->isTestingLatency());
    daemon.setKnobs(Json::object());
    ASSERT_TRUE(drive(*clock, [&] { return testing->done; }));
}

// --- renewals -----------------------------------------------------------------------------------

TEST_F(ProxyStoreProtocolTest, ASecondRenewalWaitsForTheFirstAndTheStoreStaysBusyUntilBothEnd)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInStore({wireProxy(12), wireProxy(15)}));
    QSignalSpy busy(store.get(), &ProxyStore::isRenewingChanged);
    const auto renewals = [&] { return api.requestsTo(QStringLiteral("/proxies/renew")); };
    const auto balances = [&] { return api.requestsTo(QStringLiteral("/user")).size(); };
    const qsizetype balancesBefore = balances();
    api.addFault(FakeFault::delayed(1s).on(QStringLiteral("POST"), QStringLiteral("/proxies/renew")));

    auto first = store->renewProxiesAsync({listed(12)}, 30);
    auto second = store->renewProxiesAsync({listed(15)}, 90);
    EXPECT_TRUE(store->isRenewing());
    ASSERT_TRUE(drive(*clock, [&] { return renewals().size() == 1; }, Clocked::no));
    tervane::testing::processPostedEvents();
    ASSERT_EQ(renewals().size(), 1) << "one charge at a time";

    EXPECT_TRUE(finish(std::move(first)));
    ASSERT_TRUE(drive(*clock, [&] { return renewals().size() == 2; }, Clocked::no))
        << "the second renewal is sent once the first has ended";
    EXPECT_EQ(shared::toBytes(renewals().last().json()["selected_ids"]), "[15]");
    EXPECT_EQ(renewals().last().json()["period"], 90);
    EXPECT_TRUE(store->isRenewing()) << "busy while the second runs";
    EXPECT_EQ(busy.count(), 1) << "no flicker between the two";

    EXPECT_TRUE(finish(std::move(second)));
    EXPECT_FALSE(store->isRenewing());
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(balances() - balancesBefore, 2) << "the balance is loaded again after each";
}
