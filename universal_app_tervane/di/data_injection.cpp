/*
 * Builds the data layer's object graph in the container: preferences and local database at the
 * bottom, then HTTP clients, API services, data sources and the repositories that the domain use
 * cases ask for. The two stores are opened and awaited during the call; nearly everything else is
 * a recipe that runs on first lookup. The exception is the local proxy repository, which is looked
 * up halfway through to schedule a clean-up of leftover passwords, so what it depends on must be
 * registered before that point. Several interfaces have both a mock and a remote source, told
 * apart by registration name.
 */
#include "di/data_injection.h"

#include "data/auth/auth_api_service.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/auth/auth_remote_data_source.h"
#include "data/auth/auth_repository_impl.h"
#include "data/auth/refresh_token_repository_impl.h"
#include "data/checker/proxy_checker.h"
#include "data/checker/speed_test.h"
#include "data/di/platform_preferences.h"
#include "data/directory/directory_api_service.h"
#include "data/directory/directory_remote_data_source.h"
#include "data/directory/directory_repository_impl.h"
#include "data/local_db/app_database.h"
#include "data/local_db/local_proxy_repository_impl.h"
#include "shared/logging/log.h"
#include "data/local_db/object_box_module.h"
#include "data/local_db/proxy_protocol_store.h"
#include "data/local_db/proxy_traffic_repository_impl.h"
#include "data/local_settings/debug_settings_repository_impl.h"
#include "data/local_settings/locale_repository_impl.h"
#include "data/local_settings/session_repository_impl.h"
#include "data/mock/auth_mock_data_source.h"
#include "data/mock/proxy_mock_data_source.h"
#include "data/mock/settings_mock_data_source.h"
#include "data/mock/tickets_mock_data_source.h"
#include "data/network/api_base_url_switcher.h"
#include "data/network/app_server_api_clients.h"
#include "data/network/error_response_mappers.h"
#include "data/network/http_client_builder.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/connectivity_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/network/success_response_mappers.h"
#include "data/orders/orders_api_service.h"
#include "data/orders/orders_remote_data_source.h"
#include "data/orders/orders_repository_impl.h"
#include "data/preferences/app_preferences.h"
#include "data/proxy/proxy_api_service.h"
#include "data/proxy/proxy_remote_data_source.h"
#include "data/proxy/proxy_repository_impl.h"
#include "data/proxy/public_ip_info_url.h"
#include "data/server_health/server_health_remote_data_source.h"
#include "data/server_health/server_health_remote_service.h"
#include "data/server_health/server_health_repository_impl.h"
#include "data/settings/settings_api_service.h"
#include "data/settings/settings_remote_data_source.h"
#include "data/settings/settings_repository_impl.h"
#include "data/tickets/tickets_api_service.h"
#include "data/tickets/tickets_remote_data_source.h"
#include "data/tickets/tickets_repository_impl.h"
#include "domain/repositories/refresh_token_repository.h"
#include "shared/async/clock.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"

#include <QNetworkInformation>

namespace tervane::data {

namespace {

// These names tell apart two registrations of the same interface, such as AuthDataSource. A lookup
// must pass the same name as the registration; the mock sources registered under their own
// concrete type need none.
const QString mock = QStringLiteral("mock");
const QString remote = QStringLiteral("remote");

// For types with a default constructor. Each lookup gives the caller an object of its own, so no
// state is shared between two users of the same mapper.
template<typename T>
void registerPlainFactory(shared::ServiceLocator &locator)
{
    locator.registerFactory<T>([] { return std::make_shared<T>(); });
}

// The object is made on the first lookup and then shared. With the default empty name it is
// registered without one and is looked up by type alone.
template<typename T>
void registerPlainLazy(shared::ServiceLocator &locator, const QString &name = {})
{
    locator.registerLazySingleton<T>([] { return std::make_shared<T>(); }, {}, name);
}

// The clients of the signed-in API: each gets interceptors of its own and the shared switcher.
template<typename Client>
void registerTokenClient(shared::ServiceLocator &locator)
{
    // The interceptors come from factories and the other two from lazy singletons. Settings,
    // orders and proxy clients thus hold three separate interceptor pairs but one switcher and one
    // builder.
    locator.registerLazySingleton<Client>([&locator] {
        return std::make_shared<Client>(locator.get<AccessTokenInterceptor>(), locator.get<UpdateTokenInterceptor>(),
                                        locator.get<ApiBaseUrlSwitcher>(), locator.get<HttpClientBuilder>());
    });
}

// The clock the program was started with (the system's where none is registered): time limits,
// waits and stopwatches all run on it, so that a test's fake clock reaches them all.
std::shared_ptr<shared::Clock> programClock(shared::ServiceLocator &locator)
{
    // The choice is made when a user of the clock is built, not when it is registered. A clock
    // added to the container before the first lookup of the HTTP client builder still counts; one
    // added later does not reach a builder that already exists. Without a registered clock each
    // call returns a new SystemClock.
    return locator.isRegistered<shared::Clock>() ? locator.get<shared::Clock>() : std::make_shared<shared::SystemClock>();
}

// What the proxy checker and the speed test measure with.
ProbeEnvironment probeEnvironment(shared::ServiceLocator &locator)
{
    // Each call returns a separate environment, so the checker and the speed test do not share
    // one, though both get the registered clock if there is one.
    ProbeEnvironment environment;
    environment.clock = programClock(locator);
    environment.endpoints = CheckerEndpoints::fromBuildSettings();
    return environment;
}

// Removes the passwords a killed process left without their local proxy (never a proxy). It runs
// once the key storage has answered: while the keyring is locked or missing, nothing is decided.
QCoro::Task<> sweepLocalProxies(std::shared_ptr<LocalProxyRepositoryImpl> localProxies, AppPreferences *preferences)
{
    // Kept as a named local because a coroutine lambda reads its captures from the closure, not
    // from its own frame; the closure has to stay alive until the sweep below is finished. The
    // repository arrives by value for a similar reason: the coroutine's copy keeps it alive while
    // suspended.
    const LocalProxyRepositoryImpl::KeyStorageAnswers answered = [preferences]() -> QCoro::Task<bool> {
        // Preferences that hold no secrets give true without asking the key storage. If they do
        // hold secrets, the result is true only once the storage has answered, and false while it
        // is still locked.
        co_return !preferences->holdsSecrets() || preferences->keyStorageAnswered();
    };
    // The sweep is housekeeping, so a standard exception from it ends as a log entry here and does
    // not travel on to whoever runs the task.
    try {
        co_await localProxies->sweepOrphans(answered);
    } catch (const std::exception &error) {
        shared::Log::e(QStringLiteral("The local proxies could not be checked: %1").arg(QString::fromUtf8(error.what())),
            QStringLiteral("DataInjection"));
    }
}

} // namespace

// The order matters in three places: preferences are opened first, the object store next, and the
// local proxy repository is registered before the block that looks it up. The other recipes may
// refer to types registered further down, since they run later. If opening either store throws,
// the exception leaves through the task and the remaining registrations are not made. The function
// suspends, so the container must live until the task is finished, not just until the call
// returns.
QCoro::Task<> configureDataInjection(shared::ServiceLocator &locator)
{
    // The platform's key-value store and the encrypting store over it, opened together.
    // No capture that owns anything: g++ 12 destroys a lambda temporary of a co_await twice.
    co_await locator.registerSingletonAsync<AppPreferences>(
        [&locator] { return locator.get<PlatformPreferences>()->open(); });
    // A factory, so reachability is set up anew for each interceptor and the backend is not loaded
    // before one is requested.
    locator.registerFactory<ConnectivityInterceptor>([] {
        // The system's network information lives as long as the application, once a backend is loaded.
        const bool known = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        // Qt keeps a single network information object, which exists only once a backend is
        // loaded. If none offers reachability, a null pointer is passed on, and the interceptor is
        // still created.
        return std::make_shared<ConnectivityInterceptor>(
            ConnectivityInterceptor::reachabilityOf(known ? QNetworkInformation::instance() : nullptr));
    });
    // The mappers are factories too: each lookup makes a new one.
    registerPlainFactory<JsonArrayResponseMapper>(locator);
    registerPlainFactory<JsonObjectResponseMapper>(locator);
    registerPlainFactory<ArrayJsonErrorMapper>(locator);
    registerPlainFactory<LineErrorMapper>(locator);
    registerPlainFactory<JsonArrayErrorMapper>(locator);
    registerPlainFactory<JsonObjectErrorMapper>(locator);
    // The local object database, opened once for the process; a store that cannot be opened stops
    // start-up with its reason.
    co_await locator.registerSingletonAsync<ObjectStore>([] { return ObjectBoxModule::provideStore(); });

    // Every HTTP client of the web API is made by this builder, its time limits on the program's clock.
    locator.registerLazySingleton<HttpClientBuilder>([&locator] {
        // The builder is a lazy singleton, so the clock and flavour found at its first lookup stay
        // with it for the rest of the process.
        return std::make_shared<HttpClientBuilder>(programClock(locator), locator.get<shared::RuntimeFlavor>());
    });
    // One switcher is handed to the API clients, the token refresh, the server health parts and
    // the debug settings. It has to be a singleton: with a factory, the debug settings would hold
    // a different switcher from the one the clients hold.
    locator.registerLazySingleton<ApiBaseUrlSwitcher>(
        [&locator] { return std::make_shared<ApiBaseUrlSwitcher>(locator.get<shared::RuntimeFlavor>()); });
    // Needs the object store opened above. The protocol store registered next returns this same
    // object under a narrower interface, so both lookups lead to one database and not to two
    // wrappers over the store.
    locator.registerLazySingleton<AppDatabase>([&locator] { return std::make_shared<AppDatabase>(locator.get<ObjectStore>()); });
    // The per-proxy protocol choices live in the local database.
    locator.registerLazySingleton<ProxyProtocolStore>([&locator] { return locator.get<AppDatabase>(); });
    // This client takes neither of the token interceptors, unlike those made by
    // registerTokenClient, so looking up directory data does not involve the token refresh.
    locator.registerLazySingleton<DirectoryAppServerApiClient>([&locator] {
        return std::make_shared<DirectoryAppServerApiClient>(locator.get<ApiBaseUrlSwitcher>(),
                                                             locator.get<HttpClientBuilder>());
    });
    // The block below looks this up at once and casts it to LocalProxyRepositoryImpl without a
    // check. Registering another implementation here would make that cast undefined behaviour, so
    // the two places must change together.
    locator.registerLazySingleton<domain::LocalProxyRepository>([&locator] {
        return std::make_shared<LocalProxyRepositoryImpl>(locator.get<AppDatabase>(), locator.get<AppPreferences>());
    });
    {
        // A killed process can leave a password without its local proxy; it goes as soon as the
        // key storage has answered. The preferences are the container's for the life of the
        // process.
        auto localProxies = std::static_pointer_cast<LocalProxyRepositoryImpl>(locator.get<domain::LocalProxyRepository>());
        // A plain pointer is enough for the callback because the container keeps the preferences.
        // The repository, in contrast, is captured as a shared pointer, so it stays alive until
        // the sweep has run.
        AppPreferences *preferences = locator.get<AppPreferences>().get();
        // The sweep deletes, so it is scheduled only over preferences that were read without
        // trouble; otherwise a warning is logged and the leftovers stay. The callback is handed
        // over and not awaited here, so a keyring that stays locked does not hold up the
        // registrations that follow.
        if (preferences->loadedCleanly())
            preferences->whenKeyStorageAnswered(
                [localProxies, preferences] { return sweepLocalProxies(localProxies, preferences); });
        else
            shared::Log::w(QStringLiteral("The preferences did not load cleanly; no local proxy is removed"),
                QStringLiteral("DataInjection"));
    }
    locator.registerLazySingleton<domain::ProxyTrafficRepository>(
        [&locator] { return std::make_shared<ProxyTrafficRepositoryImpl>(locator.get<AppDatabase>()); });
    // The remote counterpart is registered further down under the same interface. Without the name
    // the two could not be told apart.
    locator.registerLazySingleton<TicketsDataSource>([] { return std::make_shared<TicketsMockDataSource>(); }, {}, mock);
    locator.registerLazySingleton<domain::SessionRepository>(
        [&locator] { return std::make_shared<SessionRepositoryImpl>(locator.get<AppPreferences>()); });
    locator.registerLazySingleton<DirectoryApiService>(
        [&locator] { return std::make_shared<DirectoryApiService>(locator.get<DirectoryAppServerApiClient>()); });
    // Gets the very switcher that the API clients hold, which is how a debug setting can concern
    // clients that were built earlier.
    locator.registerLazySingleton<domain::DebugSettingsRepository>([&locator] {
        return std::make_shared<DebugSettingsRepositoryImpl>(locator.get<AppPreferences>(),
                                                             locator.get<ApiBaseUrlSwitcher>(),
                                                             locator.get<shared::RuntimeFlavor>());
    });
    // Built on the client builder directly and not on one of the token clients. Those need an
    // UpdateTokenInterceptor, which itself needs this repository, so going through them would make
    // the lookup run in a circle.
    locator.registerLazySingleton<domain::RefreshTokenRepository>([&locator] {
        return std::make_shared<RefreshTokenRepositoryImpl>(locator.get<AppPreferences>(),
                                                            locator.get<ApiBaseUrlSwitcher>(),
                                                            locator.get<HttpClientBuilder>());
    });
    locator.registerLazySingleton<domain::LocaleRepository>(
        [&locator] { return std::make_shared<LocaleRepositoryImpl>(locator.get<AppPreferences>()); });
    locator.registerLazySingleton<ServerHealthRemoteService>([&locator] {
        return std::make_shared<ServerHealthRemoteService>(locator.get<ApiBaseUrlSwitcher>(),
                                                           locator.get<HttpClientBuilder>());
    });
    // The mock works over the same preferences object as the remote source, not over a store of
    // its own.
    locator.registerLazySingleton<AuthDataSource>(
        [&locator] { return std::make_shared<AuthMockDataSource>(locator.get<AppPreferences>()); }, {}, mock);
    registerPlainLazy<OrdersMockDataSource>(locator);
    registerPlainLazy<ProxyMockDataSource>(locator);
    registerPlainLazy<DirectoryMockDataSource>(locator);
    // Every interceptor is a new object, but all of them are given the one preferences store, so
    // there is a single place the clients' interceptors share.
    locator.registerFactory<AccessTokenInterceptor>(
        [&locator] { return std::make_shared<AccessTokenInterceptor>(locator.get<AppPreferences>()); });
    locator.registerLazySingleton<SettingsDataSource>(
        [&locator] { return std::make_shared<SettingsMockDataSource>(locator.get<AppPreferences>()); }, {}, mock);
    locator.registerLazySingleton<ServerHealthDataSource>(
        [&locator] { return std::make_shared<ServerHealthRemoteDataSource>(locator.get<ServerHealthRemoteService>()); });
    // Each client has its own interceptor, while the refresh repository behind them is one object.
    // Calls from different clients for a new token therefore meet in the same place.
    locator.registerFactory<UpdateTokenInterceptor>([&locator] {
        return std::make_shared<UpdateTokenInterceptor>(locator.get<AppPreferences>(),
                                                        locator.get<domain::RefreshTokenRepository>(),
                                                        locator.get<HttpClientBuilder>());
    });
    locator.registerLazySingleton<DirectoryRemoteDataSource>(
        [&locator] { return std::make_shared<DirectoryRemoteDataSource>(locator.get<DirectoryApiService>()); });
    // Takes the access token interceptor but not the updating one, so it is registered by hand and
    // not through registerTokenClient.
    locator.registerLazySingleton<AuthAppServerApiClient>([&locator] {
        return std::make_shared<AuthAppServerApiClient>(locator.get<AccessTokenInterceptor>(),
                                                        locator.get<ApiBaseUrlSwitcher>(),
                                                        locator.get<HttpClientBuilder>());
    });
    // A first lookup of the orders repository shows the whole path: remote source, API service,
    // this client, then its two interceptors, the switcher and the builder. A second lookup
    // returns the finished repository and builds nothing.
    registerTokenClient<SettingsAppServerApiClient>(locator);
    registerTokenClient<OrdersAppServerApiClient>(locator);
    registerTokenClient<ProxyAppServerApiClient>(locator);
    // The switcher reaches server health twice, here and through the remote service under the data
    // source. Both are the same object.
    locator.registerLazySingleton<domain::ServerHealthRepository>([&locator] {
        return std::make_shared<ServerHealthRepositoryImpl>(locator.get<ServerHealthDataSource>(),
                                                            locator.get<ApiBaseUrlSwitcher>());
    });
    locator.registerLazySingleton<OrdersApiService>(
        [&locator] { return std::make_shared<OrdersApiService>(locator.get<OrdersAppServerApiClient>()); });
    // Each repository over the web API also builds its mock source (which prepares its data) but
    // does not keep it.
    locator.registerLazySingleton<domain::DirectoryRepository>([&locator] {
        (void)locator.get<DirectoryMockDataSource>();
        // The discarded lookup is made for its effect alone: the container keeps the mock, the
        // repository does not. If building the mock throws, the lookup of the repository fails
        // with it.
        return std::make_shared<DirectoryRepositoryImpl>(locator.get<DirectoryRemoteDataSource>());
    });
    // The proxy checker and the speed test measure on the device, for the settings API.
    locator.registerLazySingleton<ProxyChecker>(
        [&locator] { return std::make_shared<ProxyChecker>(probeEnvironment(locator)); });
    locator.registerLazySingleton<SpeedTest>(
        [&locator] { return std::make_shared<SpeedTest>(probeEnvironment(locator)); });
    // Holds the local measuring tools next to the HTTP client, so the first lookup of the settings
    // API also builds the checker and the speed test.
    locator.registerLazySingleton<SettingsApiService>([&locator] {
        return std::make_shared<SettingsApiService>(locator.get<SettingsAppServerApiClient>(),
                                                    locator.get<ProxyChecker>(), locator.get<SpeedTest>());
    });
    // Ticket requests go out through the settings client.
    locator.registerLazySingleton<TicketsApiService>(
        [&locator] { return std::make_shared<TicketsApiService>(locator.get<SettingsAppServerApiClient>()); });
    // Same interface as the mock settings source above, so a lookup has to name one of them. The
    // empty argument keeps its default and is there only to reach the name.
    locator.registerLazySingleton<SettingsDataSource>(
        [&locator] {
            return std::make_shared<SettingsRemoteDataSource>(locator.get<SettingsApiService>(),
                                                              locator.get<AppPreferences>());
        },
        {}, remote);
    // Takes the client builder besides its own client, together with the public IP address
    // service's URL, which is read when the service is first built.
    locator.registerLazySingleton<ProxyApiService>([&locator] {
        return std::make_shared<ProxyApiService>(locator.get<ProxyAppServerApiClient>(), locator.get<HttpClientBuilder>(),
                                                 publicIpInfoUrl());
    });
    locator.registerLazySingleton<AuthApiService>(
        [&locator] { return std::make_shared<AuthApiService>(locator.get<AuthAppServerApiClient>()); });
    locator.registerLazySingleton<OrdersRemoteDataSource>(
        [&locator] { return std::make_shared<OrdersRemoteDataSource>(locator.get<OrdersApiService>()); });
    locator.registerLazySingleton<TicketsDataSource>(
        [&locator] { return std::make_shared<TicketsRemoteDataSource>(locator.get<TicketsApiService>()); }, {}, remote);
    locator.registerLazySingleton<AuthDataSource>(
        [&locator] {
            // Sign-out forgets the per-proxy protocol choices.
            const auto protocols = locator.get<ProxyProtocolStore>();
            // The function owns a share of the protocol store, looked up when this source is
            // built, so sign-out needs no access to the container.
            return std::make_shared<AuthRemoteDataSource>(locator.get<AuthApiService>(), locator.get<AppPreferences>(),
                                                          [protocols] { return protocols->deleteAllProxyTypes(); });
        },
        {}, remote);
    // Uses the same protocol store that sign-out empties, so no second set of choices is left
    // behind after a user has gone.
    locator.registerLazySingleton<ProxyRemoteDataSource>([&locator] {
        return std::make_shared<ProxyRemoteDataSource>(locator.get<ProxyApiService>(), locator.get<AppPreferences>(),
                                                       locator.get<ProxyProtocolStore>());
    });
    locator.registerLazySingleton<domain::AuthRepository>([&locator] {
        (void)locator.get<AuthDataSource>(mock);
        // Only the remote source is passed on. The unnamed lookup would not find either of the
        // two, as both were registered with a name.
        return std::make_shared<AuthRepositoryImpl>(locator.get<AuthDataSource>(remote));
    });
    // The one repository here that keeps both of its sources. They have the same type, so swapping
    // the arguments would still compile: the remote one goes first, the mock second.
    locator.registerLazySingleton<domain::SettingsRepository>([&locator] {
        return std::make_shared<SettingsRepositoryImpl>(locator.get<SettingsDataSource>(remote),
                                                        locator.get<SettingsDataSource>(mock));
    });
    locator.registerLazySingleton<domain::OrdersRepository>([&locator] {
        (void)locator.get<OrdersMockDataSource>();
        return std::make_shared<OrdersRepositoryImpl>(locator.get<OrdersRemoteDataSource>());
    });
    locator.registerLazySingleton<domain::TicketsRepository>([&locator] {
        (void)locator.get<TicketsDataSource>(mock);
        // As with sign-in, the mock is built first and dropped, and the repository works over the
        // remote source.
        return std::make_shared<TicketsRepositoryImpl>(locator.get<TicketsDataSource>(remote));
    });
    // Its source combines the proxy API, the preferences and the local protocol choices, so the
    // first lookup reaches both the network client and the database.
    locator.registerLazySingleton<domain::ProxyRepository>([&locator] {
        (void)locator.get<ProxyMockDataSource>();
        return std::make_shared<ProxyRepositoryImpl>(locator.get<ProxyRemoteDataSource>());
    });
}

} // namespace tervane::data
