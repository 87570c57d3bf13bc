/*
 * Wires a full sign-in stack for tests, from a running fake server up to the services that stores
 * read. The constructor does it in dependency order: server address, preferences, HTTP client,
 * repositories, navigation, request handler, then services built from the filled container. One
 * preferences object is shared by the token interceptor, the remote data source and the session
 * repository, so a token saved by a helper is the one requests and services see. The helpers run
 * tasks to completion, while waitUntil spins the event loop for work that is still in flight.
 */
#include "app/logic/auth/tests/sign_in_world.h"

#include "app/network/network_request_handler.h"
#include "data/auth/auth_api_service.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/auth/auth_remote_data_source.h"
#include "data/auth/auth_repository_impl.h"
#include "data/local_settings/session_repository_impl.h"
#include "data/network/api_base_url_switcher.h"
#include "data/network/http_client_builder.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/secret_key_storage.h"
#include "data/server_health/server_health_remote_data_source.h"
#include "data/server_health/server_health_remote_service.h"
#include "data/server_health/server_health_repository_impl.h"
#include "di/service_use_cases.h"
#include "router/app_routes.h"
#include "shared/constants/runtime_flavor.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_api/test_certificate.h"
#include "testing/support/run_task.h"
#include "testing/support/test_environment.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace tervane::testing {

SignInWorld::SignInWorld(shared::LocaleEnum locale)
    : l10n(locale)
{
    // ASSERT_ macros return from the function and so cannot be used in a constructor; a failed
    // EXPECT_ here is recorded and construction goes on.
    EXPECT_TRUE(_directory.isValid());
    server = std::make_unique<FakeWebApi>(backend, clock);
    registerDefaultRoutes(*server);
    EXPECT_TRUE(server->start());
    // The address is taken after start() and published before the switcher and the clients that
    // depend on it are built.
    tervane::testing::setTestEnvironment("TERVANE_API_BASE_URLS", server->baseUrl().toUtf8());

    preferences = data::AppPreferences::open(_directory.path(),
                                             std::make_shared<data::KeyFileStorage>(_directory.filePath("key")));
    const auto flavor = std::make_shared<shared::RuntimeFlavor>(shared::Flavor::production);
    builder =
        std::make_shared<data::HttpClientBuilder>(clock, flavor, TestCertificate::instance().clientConfiguration());
    switcher = std::make_shared<data::ApiBaseUrlSwitcher>(flavor);
    auto client = std::make_shared<data::AuthAppServerApiClient>(
        std::make_shared<data::AccessTokenInterceptor>(preferences), switcher, builder);
    // The last argument is a task that finishes at once, so this callback adds no work of its own
    // in tests.
    auto remote = std::make_shared<data::AuthRemoteDataSource>(std::make_shared<data::AuthApiService>(client),
                                                               preferences, []() -> QCoro::Task<> { co_return; });
    authRepository = std::make_shared<data::AuthRepositoryImpl>(remote);
    sessionRepository = std::make_shared<data::SessionRepositoryImpl>(preferences);
    serverHealthRepository = std::make_shared<data::ServerHealthRepositoryImpl>(
        std::make_shared<data::ServerHealthRemoteDataSource>(
            std::make_shared<data::ServerHealthRemoteService>(switcher, builder)),
        switcher);

    app::RouteContext context;
    router = std::make_unique<app::Router>(app::appRoutes(context), app::Router::Options{});
    // Navigation gets a plain pointer. The router is declared before it in the class, so it is
    // destroyed after navigation.
    navigation.setRouter(router.get());
    navigation.setRootViewAttached(true);
    router->go(QStringLiteral("/splash"));

    app::NetworkRequestHandler::Dependencies parts;
    parts.clock = clock.get();
    // Reads l10n at every call, so a test that replaces it changes the texts of later messages.
    parts.localizations = [this] { return l10n; };
    parts.showErrorSnackBar = [this](const QString &text, int seconds) {
        navigation.showSnackBar(text, seconds, app::SnackBarType::error);
    };
    requests = std::make_shared<app::NetworkRequestHandler>(parts);

    // The repositories have to be registered before the use case factories below are given the
    // container.
    container.registerSingleton<domain::AuthRepository>(authRepository);
    container.registerSingleton<domain::SessionRepository>(sessionRepository);
    container.registerSingleton<domain::ServerHealthRepository>(serverHealthRepository);
    session = std::make_shared<app::SessionService>(app::sessionServiceUseCases(container));
    auth = std::make_shared<app::AuthService>(requests, app::authServiceUseCases(container));
    main = std::make_shared<app::MainService>(app::mainServiceUseCases(container));
    container.registerSingleton<app::SessionService>(session);
    container.registerSingleton<app::AuthService>(auth);
    container.registerSingleton<app::MainService>(main);
    auto localization = std::make_shared<shared::LocalizationService>();
    localization->setLocalizations(l10n);
    container.registerSingleton<shared::LocalizationService>(localization);
}

// Removes the variable so that a test running later in the same process does not pick up the
// address of this stopped server.
SignInWorld::~SignInWorld()
{
    tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS");
}

// All four pointers are borrowed from this world, so the wiring must not outlive it.
app::ShellWiring SignInWorld::shellWiring()
{
    return {.locator = &container, .navigation = &navigation, .router = router.get(), .clock = clock.get()};
}

bool SignInWorld::waitUntil(const std::function<bool()> &predicate)
{
    // A condition that already holds returns without running the event loop, so pending events
    // stay unprocessed.
    if (predicate())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate())
            loop.quit();
    });
    // A zero interval fires on each pass of the event loop, so the predicate is called many times
    // and must be cheap and repeatable.
    poll.start(0);
    // This limit runs on real time, not on the fake clock. With the loop as context, the shot is
    // dropped if the loop is gone first.
    QTimer::singleShot(std::chrono::seconds(20), &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more because the loop may have ended by the time limit; false then means the
    // condition never came true.
    return predicate();
}

// The tokens come from the same backend state that the fake server answers from. A failed ASSERT_
// leaves only this function, so the later steps, including the signed-in state, are skipped while
// the calling test goes on.
void SignInWorld::storeSignedInSession()
{
    const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
    ASSERT_TRUE(runTask(preferences->saveAccessToken(backend->issueAccessToken(email))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(backend->issueRefreshToken(email))));
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(email, QString::fromLatin1(FakeApiState::samplePassword))));
    runTask(session->setAuthenticated());
}

void SignInWorld::storeAcceptedTerms()
{
    ASSERT_TRUE(runTask(preferences->saveIsAcceptTerms()));
}

QString SignInWorld::storedAccessToken() const
{
    return runTask(preferences->accessToken());
}

bool SignInWorld::termsAccepted() const
{
    return preferences->isAcceptTerms();
}

} // namespace tervane::testing
