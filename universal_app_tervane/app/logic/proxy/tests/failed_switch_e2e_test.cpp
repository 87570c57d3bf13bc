// End to end over the fake web API and the test daemon: a switch the running core refuses (its
// select fails, or the configuration has no such outbound) puts back what the traffic still goes
// through, however many taps came before it; a connect overtaken by a newer one reports nothing.
#include "app/logic/proxy/proxy_store.h"
#include "testing/program/program_test.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/scripted_secret_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace tervane;
using namespace tervane::app;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

const Json selectRefused = {{"selectError", "the core refused the selection"}};

class FailedSwitchTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        // The preferences keep their key in a keyring the test can lock.
        secrets = std::make_shared<tervane::testing::ScriptedSecretService>();
        // A second active IPv4 exit beside 101, so switching between them selects an outbound.
        ASSERT_NO_FATAL_FAILURE(openProgram([](FakeWebApi &server) {
            auto &area = server.state().area<FakeProxyArea>();
            Json second = area.proxies[0].proxy;
            second["id"] = 104;
            second["ip"] = "198.51.100.14";
            second["country_id"] = "nl";
            area.proxies.push_back({QStringLiteral("active"), second});
        }));
    }

    // Connected through proxy 101 with VLESS, the default protocol.
    void connect()
    {
        ASSERT_NO_FATAL_FAILURE(buildStore());
        ASSERT_EQ(proxyService()->currentProxy().id, 101);
        finish(store->onTapMainButtonAsync());
        ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
        ASSERT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    }

    // A purchased proxy by id: a listed one as the list has it, else one the running
    // configuration cannot hold (an IPv4 exit like 101 under another id).
    [[nodiscard]] domain::ProxyModel proxy(qint64 id) const
    {
        domain::ProxyModel found;
        for (const auto &listed : proxyService()->proxyList()) {
            if (listed.id == id)
                return listed;
            if (listed.id == 101)
                found = listed;
        }
        found.id = id;
        return found;
    }

    // Taps the proxies one after another without waiting, then waits for every switch to end.
    void tapProxies(const std::vector<qint64> &ids)
    {
        std::vector<std::shared_ptr<tervane::testing::Outcome<void>>> taps;
        for (const qint64 id : ids)
            taps.push_back(tervane::testing::start(store->selectCurrentProxyAsync(proxy(id))));
        awaitAll(taps);
    }

    void tapProtocols(const std::vector<TypeProxyEnum> &protocols)
    {
        std::vector<std::shared_ptr<tervane::testing::Outcome<void>>> taps;
        for (const TypeProxyEnum protocol : protocols)
            taps.push_back(tervane::testing::start(store->selectProtocolAsync(protocol)));
        awaitAll(taps);
    }

    void awaitAll(const std::vector<std::shared_ptr<tervane::testing::Outcome<void>>> &taps)
    {
        ASSERT_TRUE(tervane::testing::drive(
            *clock, [&] { return std::all_of(taps.begin(), taps.end(), [](const auto &tap) { return tap->done; }); }));
        for (const auto &tap : taps)
            tap->rethrow();
        tervane::testing::waitForAnswers(*clock);
    }

    [[nodiscard]] TypeProxyEnum storedProtocolOf(qint64 id) const { return proxy(id).typeProtocol; }
};

struct ProxySwitchCase {
    const char *name;
    // Each round: the daemon's knobs, then taps started together.
    struct Round {
        Json knobs;
        std::vector<qint64> taps;
    };
    std::vector<Round> rounds;
    qint64 inEffect;
};

void PrintTo(const ProxySwitchCase &row, std::ostream *out)
{
    *out << row.name;
}

class FailedProxySwitchTest : public FailedSwitchTest, public ::testing::WithParamInterface<ProxySwitchCase> {};

} // namespace

TEST_P(FailedProxySwitchTest, TheScreensNameTheLastProxyThatTookEffect)
{
    ASSERT_NO_FATAL_FAILURE(connect());
    for (const auto &round : GetParam().rounds) {
        daemon.setKnobs(round.knobs);
        ASSERT_NO_FATAL_FAILURE(tapProxies(round.taps));
    }
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(proxyService()->currentProxy().id, GetParam().inEffect);
    EXPECT_EQ(store->currentProxy().id, GetParam().inEffect);
    EXPECT_FALSE(store->connectErrorMessage().isEmpty()) << "the failed switch is reported";
}

INSTANTIATE_TEST_SUITE_P(
    RefusedOrMissing, FailedProxySwitchTest,
    ::testing::Values(ProxySwitchCase{"TwoQuickTapsBothRefused", {{selectRefused, {104, 103}}}, 101},
                      // Neither 103 (expired) nor 105 is in the running configuration.
                      ProxySwitchCase{"TwoQuickTapsBothMissing", {{Json::object(), {103, 105}}}, 101},
                      ProxySwitchCase{"RefusedAfterASwitchThatTookEffect",
                                      {{Json::object(), {104}}, {selectRefused, {103, 101}}},
                                      104}),
    [](const ::testing::TestParamInfo<ProxySwitchCase> &info) { return std::string(info.param.name); });

TEST_F(FailedSwitchTest, ARefusedProtocolSwitchPutsBackTheProtocolInUse)
{
    struct Case {
        const char *name;
        std::vector<TypeProxyEnum> taps;
    };
    for (const Case &row : {Case{"one tap", {TypeProxyEnum::shadowsocks}},
                            Case{"two quick taps", {TypeProxyEnum::shadowsocks, TypeProxyEnum::socks}}}) {
        SCOPED_TRACE(row.name);
        if (!store) {
            ASSERT_NO_FATAL_FAILURE(connect());
        }
        daemon.setKnobs(selectRefused);
        tapProtocols(row.taps);
        EXPECT_EQ(store->stateProxy(), StateProxy::on);
        EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless) << "the picker shows what the traffic uses";
        EXPECT_EQ(storedProtocolOf(101), TypeProxyEnum::vless) << "and the next connect takes it";
        EXPECT_FALSE(store->connectErrorMessage().isEmpty());
    }
}

TEST_F(FailedSwitchTest, AProtocolWhoseOutboundTheConfigurationLacksPutsBackTheProtocolInUse)
{
    // Shadowsocks is off for 101 when it connects and is turned on afterwards: the running
    // configuration has no outbound for it, though the picker now offers it.
    api.state().area<FakeProxyArea>().proxies[0].proxy["shadowsocks_enabled"] = false;
    ASSERT_NO_FATAL_FAILURE(connect());
    api.state().area<FakeProxyArea>().proxies[0].proxy["shadowsocks_enabled"] = true;
    finish(proxyService()->init(false));
    ASSERT_TRUE(store->availableProtocolsForCurrent().contains(TypeProxyEnum::shadowsocks));

    tapProtocols({TypeProxyEnum::shadowsocks});
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    EXPECT_EQ(storedProtocolOf(101), TypeProxyEnum::vless);
}

// The first own proxy's password cannot be read: the keyring is locked when it is asked for, and
// the user turns the unlock prompt down only after connecting through the second proxy, which
// admits clients by address and needs none.
TEST_F(FailedSwitchTest, AMissingOwnProxyPasswordOfAnOvertakenConnectReportsNothing)
{
    const auto ownProxy = [this](const char *name, domain::LocalProxyAuthenticationMethod method) {
        domain::LocalProxyModel proxy;
        proxy.name = QString::fromLatin1(name);
        proxy.host = QStringLiteral("192.0.2.44");
        proxy.port = 1080;
        proxy.protocol = TypeProxyEnum::socks;
        proxy.authenticationMethod = method;
        if (method != domain::LocalProxyAuthenticationMethod::ipAddress)
            proxy.username = proxy.name;
        proxy.createdAt = clock->now().toLocalTime().toString(Qt::ISODateWithMs);
        proxy.updatedAt = proxy.createdAt;
        return proxy;
    };
    const auto first = finish(proxyService()->createLocalProxy(
        ownProxy("Office", domain::LocalProxyAuthenticationMethod::credentials), QStringLiteral("local-password")));
    const auto second =
        finish(proxyService()->createLocalProxy(ownProxy("Router", domain::LocalProxyAuthenticationMethod::ipAddress), {}));

    // The next start: the keyring is locked and its prompt stays open until the user answers.
    secrets->locked = true;
    secrets->holdPrompts = true;
    restartProgram();
    startProgram();
    finish(locator().get<SessionService>()->enterGuestMode());
    finish(proxyService()->fetchLocalProxies());
    ASSERT_EQ(proxyService()->localProxyList().size(), 2);
    makeStore();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
    const auto listed = [this](qint64 localId) {
        for (const auto &proxy : proxyService()->localProxyList()) {
            if (proxy.localId == localId)
                return proxy;
        }
        return domain::LocalProxyModel();
    };
    store->selectLocalProxy(listed(first.localId));
    ASSERT_TRUE(store->usesLocalProxy());

    // The first connect waits for its password; the person picks the second proxy and connects.
    const auto firstConnect = tervane::testing::start(store->connectProxy());
    ASSERT_TRUE(tervane::testing::drive(
        *clock, [&] { return secrets->promptIsOpen(); }, tervane::testing::Clocked::no));
    ASSERT_EQ(store->stateProxy(), StateProxy::pending);
    store->selectLocalProxy(listed(second.localId));
    finish(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();

    secrets->releasePrompt();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return firstConnect->done; }));
    tervane::testing::waitForAnswers(*clock);
    EXPECT_EQ(store->stateProxy(), StateProxy::on) << "the newer connect's state stands";
    EXPECT_EQ(store->connectErrorMessage(), QString());
    EXPECT_EQ(daemon.calls(QStringLiteral("StopService")).size(), 0U);

    // The user unlocks the keyring later: what waits for its answer (the start-up sweep) runs and
    // ends with the test.
    secrets->locked = false;
    secrets->holdPrompts = false;
    const auto preferences = finish(locator().get<data::PlatformPreferences>()->open());
    (void)finish(preferences->retryKeyStorage());
    tervane::testing::waitForAnswers(*clock);
}
