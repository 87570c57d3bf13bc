/*
 * Sets up and takes down an end-to-end test world: a local fake web API with a sample account, the
 * real proxy data layer on top of it, and the desktop core client on a test daemon. start() builds
 * from the server outwards, because later objects need the address, tokens and preferences made
 * before them. useCases() wraps the shared repositories and needs the one that start() creates.
 * stop() drains pending work on the fake clock before it lets the platform go.
 */
#include "app/logic/proxy/tests/signed_in_proxy_world.h"

#include "app/network/network_request_handler.h"
#include "data/auth/refresh_token_repository_impl.h"
#include "data/local_db/proxy_protocol_store.h"
#include "data/network/api_base_url_switcher.h"
#include "data/network/app_server_api_clients.h"
#include "data/network/http_client_builder.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/preferences/secret_key_storage.h"
#include "data/proxy/proxy_api_service.h"
#include "data/proxy/proxy_remote_data_source.h"
#include "data/proxy/proxy_repository_impl.h"
#include "domain/usecases/local_proxy/fetch_local_proxies_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxy_password_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/save_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/save_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_egress_identity_use_case.h"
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
#include "shared/constants/runtime_flavor.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_api/test_certificate.h"

#include <gtest/gtest.h>

namespace tervane::testing {

using namespace std::chrono_literals;

// A failed ASSERT returns from this function only, leaving the members after it unset. A caller
// that must not continue then has to check for the failure itself.
void SignedInProxyWorld::start()
{
    ASSERT_TRUE(directory.isValid());
    // The server shares `backend` with the world, so the tokens issued below come from the same
    // state the server works on. Routes are registered before it starts, so even a first request
    // finds them.
    server = std::make_unique<FakeWebApi>(backend);
    registerDefaultRoutes(*server);
    ASSERT_TRUE(server->start());
    // The variable belongs to the whole process and stays set until stop() removes it. Two worlds
    // alive at once would overwrite each other's address.
    qputenv("TERVANE_API_BASE_URLS", server->baseUrl().toUtf8());

    preferences = data::AppPreferences::open(directory.path(),
                                             std::make_shared<data::KeyFileStorage>(directory.filePath("key")));
    const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
    // The tokens are written straight to the preferences, so the account counts as signed in
    // without a login request.
    ASSERT_TRUE(runTask(preferences->saveAccessToken(backend->issueAccessToken(email))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(backend->issueRefreshToken(email))));

    // HTTP deadlines run on their own clock: the fake clock jumps while the daemon is driven.
    const auto flavor = std::make_shared<shared::RuntimeFlavor>(shared::Flavor::production);
    httpClients = std::make_shared<data::HttpClientBuilder>(std::make_shared<shared::SystemClock>(), flavor,
                                                            TestCertificate::instance().clientConfiguration());
    const auto builder = httpClients;
    auto switcher = std::make_shared<data::ApiBaseUrlSwitcher>(flavor);
    // The refresh repository, both interceptors and the data source share one preferences object,
    // so they work on the same stored tokens.
    auto refresh = std::make_shared<data::RefreshTokenRepositoryImpl>(preferences, switcher, builder);
    auto client = std::make_shared<data::ProxyAppServerApiClient>(
        std::make_shared<data::AccessTokenInterceptor>(preferences),
        std::make_shared<data::UpdateTokenInterceptor>(preferences, refresh, builder), switcher, builder);
    auto api = std::make_shared<data::ProxyApiService>(client, builder, server->origin());
    repository = std::make_shared<data::ProxyRepositoryImpl>(std::make_shared<data::ProxyRemoteDataSource>(
        api, preferences, std::make_shared<data::InMemoryProxyProtocolStore>()));

    // The platform is given the fake clock, unlike the HTTP clients above, so time passes for it
    // only when a test drives `clock`.
    platform = std::make_shared<tessel::singbox::SingboxDesktop>(environmentFor(daemon, clock));
    // placeProgram() runs first because its result is the argument of install().
    daemon.install(daemon.placeProgram());
}

// Also runs after a start() that stopped early, which is why the HTTP builder is checked for null.
void SignedInProxyWorld::stop()
{
    // Calls already sent to the daemon are answered first, so the coroutines behind them can go on
    // to their next wait before the clock runs out.
    waitForAnswers(*clock);
    // Requests in flight fail as cancelled first: what their coroutines do next (a retry pause)
    // then runs out on the fake clock.
    if (httpClients)
        httpClients->closeClients();
    // EXPECT rather than ASSERT: a failure here is reported, yet the platform is still released
    // and the variable still removed.
    EXPECT_TRUE(clock->runOut());
    // A pause that ran out may have sent one more call to the daemon (a retried selection): it is
    // answered, and what follows it runs out too, before the core client goes.
    for (int round = 0; round < 20 && tessel::singbox::PendingWork::count() > 0; ++round) {
        // With one retried call, round 0 answers it and runs out its waits, the count falls to 0
        // and the loop ends before round 1. Work that keeps renewing itself is given up after 20
        // rounds instead of hanging the test.
        waitForAnswers(*clock);
        clock->runOut();
    }
    // This drops only the world's reference; a store's core client that still holds the platform
    // would keep it alive, hence stores go before stop().
    platform.reset();
    qunsetenv("TERVANE_API_BASE_URLS");
}

// Each call makes new use case objects over the same three repositories, so a selection saved
// through one set is visible through another. Called before start(), it would wrap a null
// `repository`.
tervane::testing::UseCaseSet SignedInProxyWorld::useCases() const
{
    using namespace domain;
    // Designated initialisers must follow the order in which UseCaseSet declares its fields;
    // fields not named here keep their defaults.
    return (tervane::testing::UseCaseSet{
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
        // A local proxy in use learns its exit after connecting with its stored password.
        .updateLocalProxyEgressIdentityUseCase = std::make_shared<UpdateLocalProxyEgressIdentityUseCase>(locals),
        .fetchLocalProxyPasswordUseCase = std::make_shared<FetchLocalProxyPasswordUseCase>(locals),
        .fetchSelectedLocalProxyIdUseCase = std::make_shared<FetchSelectedLocalProxyIdUseCase>(locals),
        .saveSelectedLocalProxyIdUseCase = std::make_shared<SaveSelectedLocalProxyIdUseCase>(locals),
        .fetchSelectedProxySourceUseCase = std::make_shared<FetchSelectedProxySourceUseCase>(locals),
        .saveSelectedProxySourceUseCase = std::make_shared<SaveSelectedProxySourceUseCase>(locals),
    });
}

} // namespace tervane::testing
