// End to end: a signed-in account on the fake web API, the real data layer, ProxyService and
// ProxyStore, and the real core client against the test daemon. One tap connects through VLESS,
// a second tap disconnects.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
#include "app/logic/proxy/tests/signed_in_proxy_world.h"
#include "app/shell/network_request_handler.h"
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
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/singbox_client.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_api/test_certificate.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"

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

class ProxyConnectEndToEndTest : public ::testing::Test, protected tervane::testing::SignedInProxyWorld {
protected:
    void SetUp() override
    {
        // Two active proxies that offer VLESS only beside HTTP and SOCKS5.
        auto &area = backend->area<FakeProxyArea>();
        area.proxies[0].proxy["shadowsocks_enabled"] = false;
        area.proxies[1].proxy["vless_enabled"] = true;
        start();
    }

    void TearDown() override
    {
        if (store)
            store->disposeControllers();
        store.reset();
        stop();
    }

    std::unique_ptr<ProxyStore> store;
};

} // namespace

TEST_F(ProxyConnectEndToEndTest, OneTapConnectsThroughVlessAndASecondTapDisconnects)
{
    auto session = std::make_shared<SessionService>(useCases());
    finish(session->setAuthenticated());
    auto service = std::make_shared<ProxyService>(useCases(), clock);
    finish(service->init(false));
    ASSERT_EQ(service->proxyList().size(), 2);
    ASSERT_EQ(service->currentProxy().id, 101);

    auto engine = std::make_shared<ProxyVpnEngine>(ProxyVpnCore::create({.client = {}, .clock = clock}), nullptr);
    store = std::make_unique<ProxyStore>(ProxyStore::Dependencies{
        .proxyService = service.get(),
        .session = session.get(),
        .defaultProtocol = [] { return TypeProxyEnum::vless; },
        .engine = engine,
        .clock = clock,
    });
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);

    server->clearJournal();
    finish(store->tapMainButton());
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

    finish(store->tapMainButton());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(daemon.calls(QStringLiteral("StopService")).size(), 1U);
}
