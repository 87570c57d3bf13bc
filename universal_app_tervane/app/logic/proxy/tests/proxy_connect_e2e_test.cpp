// End to end: a signed-in account on the fake web API, the program's own container, proxy state
// and connect tab's store over it, and the real core client against the test daemon. One tap
// connects through VLESS, a second tap disconnects. Accounts of thousands of proxies meet the
// daemon's message limit.
#include "app/logic/proxy/proxy_store.h"
#include "testing/program/program_test.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/daemon_message_limit.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_daemon/daemon_test_driver.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

class ProxyConnectEndToEndTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        // Two active proxies that offer VLESS only beside HTTP and SOCKS5.
        ASSERT_NO_FATAL_FAILURE(openProgram([](FakeWebApi &server) {
            auto &area = server.state().area<FakeProxyArea>();
            area.proxies[0].proxy["shadowsocks_enabled"] = false;
            area.proxies[1].proxy["vless_enabled"] = true;
        }));
    }
};

} // namespace

TEST_F(ProxyConnectEndToEndTest, OneTapConnectsThroughVlessAndASecondTapDisconnects)
{
    ASSERT_NO_FATAL_FAILURE(buildStore());
    ASSERT_EQ(proxyService()->proxyList().size(), 2);
    ASSERT_EQ(proxyService()->currentProxy().id, 101);
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);

    api.clearJournal();
    finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());

    int enableRequests = 0;
    for (const auto &request : api.journal()) {
        if (request.path.endsWith(QStringLiteral("/enable-protocol")))
            ++enableRequests;
    }
    EXPECT_EQ(enableRequests, 2);

    const auto starts = daemon.calls(QStringLiteral("StartService"));
    ASSERT_EQ(starts.size(), 1U);
    const Json config = Json::parse(starts.back().value("config", std::string()));
    QStringList vlessTags;
    for (const auto &outbound : config["outbounds"]) {
        if (outbound.value("type", std::string()) == "vless")
            vlessTags << shared::toQString(outbound.value("tag", Json()));
    }
    EXPECT_EQ(vlessTags, (QStringList{QStringLiteral("vless-101"), QStringLiteral("vless-102")}));

    finish(store->onTapMainButtonAsync());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(daemon.calls(QStringLiteral("StopService")).size(), 1U);
}

namespace {

// The selected proxy's VLESS link, as the service issues it, names a host that cannot be read.
class BrokenSelectedLinkTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openProgram([](FakeWebApi &server) {
            auto &area = server.state().area<FakeProxyArea>();
            area.proxies[0].proxy["shadowsocks_enabled"] = false;
            area.proxies[0].proxy["ip"] = "[2001:db8::1";
        }));
    }
};

} // namespace

// The connect ends with a short text of the program's own; the link's technical reason goes to the
// log, its credentials masked, and the daemon is never asked to start anything.
TEST_F(BrokenSelectedLinkTest, TheConnectFailsWithOurTextTheMaskedReasonIsLoggedAndTheDaemonGetsNothing)
{
    ASSERT_NO_FATAL_FAILURE(buildStore());
    ASSERT_EQ(proxyService()->currentProxy().id, 101);

    finish(store->onTapMainButtonAsync());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("The proxy's connection settings could not be read"));
    const QString log = shared::Log::logger().historyText();
    EXPECT_TRUE(log.contains(QStringLiteral("The selected proxy's link could not be read: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("vless://***@[2001:db8::1"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("8b1a9f0e"))) << "the link's UUID is masked";
    EXPECT_TRUE(daemon.calls(QStringLiteral("CheckConfig")).empty());
    EXPECT_TRUE(daemon.calls(QStringLiteral("StartService")).empty());
}

namespace {

// Accounts of generated proxies near and past what one daemon message holds. HTTP is the default
// protocol, so the first proxy connects without waiting for its own link.
class LargeAccountConnectTest : public tervane::testing::ProgramTest {
protected:
    void startWith(int proxies)
    {
        ASSERT_NO_FATAL_FAILURE(openProgram(
            [proxies](FakeWebApi &server) { server.state().area<FakeProxyArea>().generateProxies(proxies); }));
        ASSERT_NO_FATAL_FAILURE(signInChoosing(TypeProxyEnum::http));
        ASSERT_EQ(proxyService()->currentProxy().id, 10001);
        makeStore();
        ASSERT_TRUE(tervane::testing::drive(
            *clock, [&] { return store->stateProxy() == StateProxy::off; }, tervane::testing::Clocked::yes, 60s,
            tervane::testing::CapFrom::lastFinished));
    }

    // Runs a task to its end, given the real time thousands of requests take under the sanitizers on
    // a loaded machine: it gives up only when a minute passes in which no request ends.
    void run(QCoro::Task<> task)
    {
        const auto outcome = tervane::testing::start(std::move(task));
        ASSERT_TRUE(tervane::testing::drive(
            *clock, [&] { return outcome->done; }, tervane::testing::Clocked::yes, 60s,
            tervane::testing::CapFrom::lastFinished));
        outcome->rethrow();
    }
    void tap() { run(store->onTapMainButtonAsync()); }

    // The language the program's texts follow.
    void useLanguage(shared::LocaleEnum locale)
    {
        locator().get<shared::LocalizationService>()->setLocalizations(shared::AppLocalizations(locale));
    }
};

} // namespace

TEST_F(LargeAccountConnectTest, EightThousandProxiesConnectWithTheWholeConfigurationWrittenCompact)
{
    ASSERT_NO_FATAL_FAILURE(startWith(8000));
    tap();
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();

    const auto starts = daemon.calls(QStringLiteral("StartService"));
    ASSERT_EQ(starts.size(), 1U);
    // Indented, the text would pass the daemon's limit; without blanks it fits.
    const std::string text = starts.back().value("config", std::string());
    EXPECT_LE(qint64(text.size()), tessel::singbox::kMaxConfigBytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const Json config = Json::parse(text);
    QMap<QString, int> outboundsByType;
    Json selector;
    for (const auto &outbound : config["outbounds"]) {
        ++outboundsByType[shared::toQString(outbound.value("type", Json()))];
        if (outbound.value("tag", Json()) == "proxy")
            selector = outbound;
    }
    EXPECT_EQ(outboundsByType.value(QStringLiteral("http")), 8000);
    EXPECT_EQ(outboundsByType.value(QStringLiteral("socks")), 8000);
    EXPECT_EQ(outboundsByType.value(QStringLiteral("vless")), 4000);
    EXPECT_EQ(selector.value("default", Json()), "http-10001");
}

TEST_F(LargeAccountConnectTest, TwelveThousandProxiesEndOffAndSaySoInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(startWith(12000));
    struct Case {
        shared::LocaleEnum locale;
        QString message;
    };
    const Case cases[] = {
        {shared::LocaleEnum::ru,
         QStringLiteral("Слишком большая конфигурация VPN: в аккаунте 12000 прокси, это больше, чем служба VPN "
                        "принимает за одно подключение")},
        {shared::LocaleEnum::en,
         QStringLiteral("The VPN configuration is too large: the account has 12000 proxies, more than the VPN "
                        "service takes in one connection")},
    };
    for (const Case &c : cases) {
        useLanguage(c.locale);
        tap();
        EXPECT_EQ(store->stateProxy(), StateProxy::off);
        EXPECT_EQ(store->connectErrorMessage(), c.message);
    }
    // Nothing was sent that the daemon would have refused with its transport's own text.
    EXPECT_TRUE(daemon.calls(QStringLiteral("StartService")).empty());
    EXPECT_TRUE(daemon.calls(QStringLiteral("CheckConfig")).empty());
}
