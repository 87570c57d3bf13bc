#include "connect_world.h"

#include "app/logic/tests/use_case_set.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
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
#include "shared/async/clock.h"
#include "shared/constants/runtime_flavor.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/singbox_client.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace tervane::bench {

namespace {

// Awaits a task on the event loop.
template<typename T>
T await(QCoro::Task<T> task)
{
    return testing::runTask(std::move(task));
}

} // namespace

// One event loop for the whole wait, looking every 2 ms: the benchmark's own polling stays out of
// the client's CPU figure.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    if (done())
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() >= limitMs)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}

// HTTPS, as the program speaks to the service: Qt reads a plain HTTP answer's head one system
// call a byte, a cost the program never pays.
ConnectWorld::ConnectWorld(int proxies)
    : _api(proxies, FakeApiProcess::Transport::https)
{
    _ready = start();
}

ConnectWorld::~ConnectWorld()
{
    if (_store)
        _store->disposeControllers();
    _store.reset();
    _service.reset();
    _session.reset();
    runUntil([] { return false; }, 50);
    qunsetenv("TERVANE_API_BASE_URLS");
}

bool ConnectWorld::start()
{
    using namespace domain;
    const auto tokens = _api.baseUrl().isEmpty() ? std::nullopt : _api.signIn();
    if (!tokens) {
        std::fprintf(stderr, "the fake web API did not start or sign in\n");
        return false;
    }
    qputenv("TERVANE_API_BASE_URLS", _api.baseUrl().toUtf8());
    auto preferences = data::AppPreferences::open(
        _directory.path(), std::make_shared<data::KeyFileStorage>(_directory.filePath(QStringLiteral("key"))));
    if (!await(preferences->saveAccessToken(tokens->access)) || !await(preferences->saveRefreshToken(tokens->refresh)))
        return false;

    auto clock = std::make_shared<shared::SystemClock>();
    // Trusted through the platform's default configuration, as the program's requests are made.
    QSslConfiguration::setDefaultConfiguration(_api.clientConfiguration());
    const auto flavor = std::make_shared<shared::RuntimeFlavor>(shared::Flavor::production);
    auto builder = std::make_shared<data::HttpClientBuilder>(clock, flavor);
    auto switcher = std::make_shared<data::ApiBaseUrlSwitcher>(flavor);
    auto refresh = std::make_shared<data::RefreshTokenRepositoryImpl>(preferences, switcher, builder);
    auto client = std::make_shared<data::ProxyAppServerApiClient>(
        std::make_shared<data::AccessTokenInterceptor>(preferences),
        std::make_shared<data::UpdateTokenInterceptor>(preferences, refresh, builder), switcher, builder);
    const QString origin = QUrl(_api.baseUrl()).adjusted(QUrl::RemovePath).toString();
    auto api = std::make_shared<data::ProxyApiService>(client, builder, origin);
    std::shared_ptr<ProxyRepository> repository = std::make_shared<data::ProxyRepositoryImpl>(
        std::make_shared<data::ProxyRemoteDataSource>(api, preferences,
                                                      std::make_shared<data::InMemoryProxyProtocolStore>()));
    auto locals = std::make_shared<testing::FakeLocalProxyRepository>();
    auto sessions = std::make_shared<testing::MemorySessionRepository>();
    auto useCases = (tervane::testing::UseCaseSet{
        .saveSessionStateUseCase = std::make_shared<SaveSessionStateUseCase>(sessions),
        .fetchPublicIpInfoUseCase = std::make_shared<FetchPublicIpInfoUseCase>(repository),
        .fetchTodaysProxyTrafficUseCase = std::make_shared<FetchTodaysProxyTrafficUseCase>(repository),
        .fetchProxyUseCase = std::make_shared<FetchProxyUseCase>(repository),
        .fetchMtProxiesUseCase = std::make_shared<FetchMtProxiesUseCase>(repository),
        .getIdSelectedProxyUseCase = std::make_shared<GetIdSelectedProxyUseCase>(repository),
        .putIdSelectedProxyUseCase = std::make_shared<PutIdSelectedProxyUseCase>(repository),
        .changeTypeProxyUseCase = std::make_shared<ChangeTypeProxyUseCase>(repository),
        .fetchProxyIdsUseCase = std::make_shared<FetchProxyIdsUseCase>(repository),
        .fetchProxyIpsUseCase = std::make_shared<FetchProxyIpsUseCase>(repository),
        .enableProtocolUseCase = std::make_shared<EnableProtocolUseCase>(repository),
        .fetchLocalProxiesUseCase = std::make_shared<FetchLocalProxiesUseCase>(locals),
        .fetchSelectedLocalProxyIdUseCase = std::make_shared<FetchSelectedLocalProxyIdUseCase>(locals),
        .saveSelectedLocalProxyIdUseCase = std::make_shared<SaveSelectedLocalProxyIdUseCase>(locals),
        .fetchSelectedProxySourceUseCase = std::make_shared<FetchSelectedProxySourceUseCase>(locals),
        .saveSelectedProxySourceUseCase = std::make_shared<SaveSelectedProxySourceUseCase>(locals),
    });

    tessel::singbox::DesktopEnvironment environment;
    environment.clock = clock;
    environment.programDirectory = _daemon.programDirectory();
    environment.executableSearchPaths = {testing::FakeDaemon::pkexecDirectory()};
    environment.daemonPort = _daemon.port();
    const auto platform = std::make_shared<tessel::singbox::SingboxDesktop>(environment);
    _daemon.install(_daemon.placeProgram());

    _session = std::make_shared<app::SessionService>(useCases);
    await(_session->setAuthenticated());
    _service = std::make_shared<app::ProxyService>(
        std::make_shared<app::NetworkRequestHandler>(app::NetworkRequestHandler::Dependencies{}), useCases, clock);
    await(_service->init(false));
    auto engine = std::make_shared<app::ProxyVpnEngine>(
        app::ProxyVpnCore::create({.client = std::make_shared<app::SingboxCoreClient>(platform), .clock = clock}),
        nullptr);
    _store = std::make_unique<app::ProxyStore>(app::ProxyStore::Dependencies{
        .proxyService = _service.get(),
        .session = _session.get(),
        .defaultProtocol = [] { return shared::TypeProxyEnum::http; },
        .engine = engine,
        .clock = clock,
    });
    if (!runUntil([this] { return _store->stateProxy() == shared::StateProxy::off; }, 30'000)) {
        std::fprintf(stderr, "the proxy store did not reach off\n");
        return false;
    }
    return true;
}

} // namespace tervane::bench
