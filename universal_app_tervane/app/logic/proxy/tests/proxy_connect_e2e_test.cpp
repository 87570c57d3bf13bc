// End to end: a signed-in account on the fake web API, the real data layer, ProxyService and
// ProxyStore, and the real core client against the test daemon. One tap connects through VLESS,
// a second tap disconnects. Accounts of thousands of proxies meet the daemon's message limit.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
#include "app/logic/proxy/tests/signed_in_store_test.h"
#include "app/network/network_request_handler.h"
#include "shared/logging/log.h"
#include "data/auth/refresh_token_repository_impl.h"
#include "data/local_db/proxy_protocol_store.h"
#include "data/network/api_base_url_switcher.h"
#include "data/network/app_server_api_clients.h"
#include "data/network/http_client_builder.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/secret_key_storage.h"
#include "data/proxy/proxy_api_service.h"
#include "data/proxy/proxy_remote_data_source.h"
#include "data/proxy/proxy_repository_impl.h"
#include "domain/usecases/local_proxy/fetch_local_proxies_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/save_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/save_selected_proxy_source_use_case.h"
#include "domain/usecases/proxy/change_type_proxy_use_case.h"
#include "domain/usecases/proxy/enable_protocol_use_case.h"
#include "domain/usecases/proxy/fetch_mt_proxies_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ids_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ips_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_use_case.h"
#include "domain/usecases/proxy/fetch_public_ip_info_use_case.h"
#include "domain/usecases/proxy/fetch_todays_proxy_traffic_use_case.h"
#include "domain/usecases/proxy/get_id_selected_proxy_use_case.h"
#include "domain/usecases/proxy/put_id_selected_proxy_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"
#include "shared/constants/env_constants.h"
#include "shared/l10n/localization.h"
#include "tessel_singbox_client/platform/desktop/daemon_message_limit.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/singbox_client.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_api/test_certificate.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeApiState;
using tervane::testing::FakeDaemon;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;
using tessel::singbox::SingboxClient;
using tessel::singbox::SingboxDesktop;

namespace {

class ProxyConnectEndToEndTest : public tervane::testing::SignedInStoreTest {
protected:
    void SetUp() override
    {
        // Two active proxies that offer VLESS only beside HTTP and SOCKS5.
        auto &area = backend->area<FakeProxyArea>();
        area.proxies[0].proxy["shadowsocks_enabled"] = false;
        area.proxies[1].proxy["vless_enabled"] = true;
        start();
    }
};

} // namespace

TEST_F(ProxyConnectEndToEndTest, OneTapConnectsThroughVlessAndASecondTapDisconnects)
{
    ASSERT_NO_FATAL_FAILURE(buildStore());
    ASSERT_EQ(service->proxyList().size(), 2);
    ASSERT_EQ(service->currentProxy().id, 101);
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);

    server->clearJournal();
    finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());

    int enableRequests = 0;
    for (const auto &request : server->journal()) {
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
class BrokenSelectedLinkTest : public tervane::testing::SignedInStoreTest {
protected:
    void SetUp() override
    {
        auto &area = backend->area<FakeProxyArea>();
        area.proxies[0].proxy["shadowsocks_enabled"] = false;
        area.proxies[0].proxy["ip"] = "[2001:db8::1";
        start();
    }
};

} // namespace

// The connect ends with a short text of the program's own; the link's technical reason goes to the
// log, its credentials masked, and the daemon is never asked to start anything.
TEST_F(BrokenSelectedLinkTest, TheConnectFailsWithOurTextTheMaskedReasonIsLoggedAndTheDaemonGetsNothing)
{
    ASSERT_NO_FATAL_FAILURE(buildStore());
    ASSERT_EQ(service->currentProxy().id, 101);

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
class LargeAccountConnectTest : public ::testing::Test, protected tervane::testing::SignedInProxyWorld {
protected:
    void TearDown() override
    {
        if (store)
            store->disposeControllers();
        store.reset();
        stop();
    }

    void startWith(int proxies)
    {
        backend->area<FakeProxyArea>().generateProxies(proxies);
        start();
        session = std::make_shared<SessionService>(useCases());
        run(session->setAuthenticated());
        service = std::make_shared<ProxyService>(requests, useCases(), clock);
        run(service->init(false));
        ASSERT_EQ(service->currentProxy().id, 10001);
        auto engine = std::make_shared<ProxyVpnEngine>(
            ProxyVpnCore::create({.client = std::make_shared<SingboxCoreClient>(platform), .clock = clock}), nullptr);
        store = std::make_unique<ProxyStore>(ProxyStore::Dependencies{
            .proxyService = service.get(),
            .session = session.get(),
            .localization = &localization,
            .defaultProtocol = [] { return TypeProxyEnum::http; },
            .engine = engine,
            .clock = clock,
        });
        ASSERT_TRUE(tervane::testing::drive(
            *clock, [&] { return store->stateProxy() == StateProxy::off; }, tervane::testing::Clocked::yes, 180s));
    }

    // Runs a task to its end, given the real time thousands of requests take under the sanitizers.
    void run(QCoro::Task<> task)
    {
        const auto outcome = tervane::testing::start(std::move(task));
        ASSERT_TRUE(tervane::testing::drive(
            *clock, [&] { return outcome->done; }, tervane::testing::Clocked::yes, 180s));
        outcome->rethrow();
    }
    void tap() { run(store->onTapMainButtonAsync()); }

    void useLanguage(shared::LocaleEnum locale) { localization.setLocalizations(shared::AppLocalizations(locale)); }

    shared::LocalizationService localization;
    std::shared_ptr<SessionService> session;
    std::shared_ptr<ProxyService> service;
    std::unique_ptr<ProxyStore> store;
};

} // namespace

TEST_F(LargeAccountConnectTest, EightThousandProxiesConnectWithTheWholeConfigurationWrittenCompact)
{
    startWith(8000);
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
    startWith(12000);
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
