/*
 * Builds what an API test runs on: fake servers over one back end, a client builder tied to the
 * fake clock, and preferences in a temporary folder. The base set-up makes the builder and
 * preferences first, because signing in and making a client both use them; the derived fixtures
 * then start servers and pass their addresses to the client side through an environment variable.
 * The fixture owns the servers and hands out plain pointers, which hold until tear-down.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/auth/refresh_token_repository_impl.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_api/test_certificate.h"
#include "testing/support/test_environment.h"

#include <QStringList>

namespace tervane::testing {

void ApiTestFixture::SetUp()
{
    ASSERT_TRUE(_directory.isValid());
    builder =
        std::make_shared<data::HttpClientBuilder>(clock, flavor, TestCertificate::instance().clientConfiguration());
    // The key file lies in the same temporary folder as the preferences, so a test starts with
    // nothing stored and both go when the fixture is destroyed.
    preferences = data::AppPreferences::open(_directory.path(),
                                             std::make_shared<data::KeyFileStorage>(_directory.filePath("key")));
}

void ApiTestFixture::TearDown()
{
    // The variable belongs to the process, not the fixture: left set, it would give the next test
    // the addresses of servers destroyed below.
    tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS");
    servers.clear();
}

std::vector<FakeWebApi *> ApiTestFixture::startServers(int count, Session session)
{
    std::vector<FakeWebApi *> started;
    for (int i = 0; i < count; ++i)
        started.push_back(&addServer());
    // Only the servers started in this call become base URLs; one added earlier through addServer
    // is left out.
    useServers(started);
    if (session == Session::signedIn)
        signIn();
    return started;
}

void OneServerFixture::SetUp()
{
    ApiTestFixture::SetUp();
    server = startServers(1, _session).front();
}

void TwoServerFixture::SetUp()
{
    ApiTestFixture::SetUp();
    const auto started = startServers(2, _session);
    primary = started.at(0);
    fallback = started.at(1);
}

shared::Json jsonObject(std::initializer_list<std::pair<const char *, shared::Json>> fields)
{
    shared::Json json = shared::Json::object();
    for (const auto &[key, value] : fields)
        json[key] = value;
    // A key given twice ends with the later value.
    return json;
}

FakeWebApi &ApiTestFixture::addServer()
{
    auto server = std::make_unique<FakeWebApi>(backend, clock);
    registerDefaultRoutes(*server);
    registerTestRoutes(*server);
    // ASSERT_TRUE would not compile in a function that returns a reference, so a failed start is
    // recorded and the function goes on.
    EXPECT_TRUE(server->start());
    servers.push_back(std::move(server));
    // The server lives on the heap, so this reference stays good when the vector grows.
    return *servers.back();
}

void ApiTestFixture::useServers(const std::vector<FakeWebApi *> &list)
{
    QStringList urls;
    for (const auto *server : list)
        urls << server->baseUrl();
    tervane::testing::setTestEnvironment("TERVANE_API_BASE_URLS", urls.join(QLatin1Char(',')).toUtf8());
}

void ApiTestFixture::signIn()
{
    const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
    // The back end issues the tokens itself, so the servers that share it accept them.
    ASSERT_TRUE(runTask(preferences->saveAccessToken(backend->issueAccessToken(email))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(backend->issueRefreshToken(email))));
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(email, QString::fromLatin1(FakeApiState::samplePassword))));
    // Re-login depends on this state: with "guest" here, a 401 ends the request without a new
    // sign-in.
    ASSERT_TRUE(runTask(preferences->saveSessionState(QStringLiteral("authenticated"))));
}

std::unique_ptr<data::ProxyAppServerApiClient> ApiTestFixture::makeTokenClient()
{
    auto refresh = std::make_shared<data::RefreshTokenRepositoryImpl>(preferences, switcher, builder);
    return std::make_unique<data::ProxyAppServerApiClient>(
        std::make_shared<data::AccessTokenInterceptor>(preferences),
        std::make_shared<data::UpdateTokenInterceptor>(preferences, refresh, builder), switcher, builder);
}

void registerTestRoutes(FakeWebApi &api)
{
    FakeWebApi *server = &api;
    api.route(
        QStringLiteral("GET"), QStringLiteral("/probe"),
        [server](const FakeRequest &) {
            // Servers of one back end differ in their port, which tells a test who answered.
            return FakeResponse::json({{"port", server->port()}});
        },
        FakeWebApi::Access::bearer);
    api.route(
        QStringLiteral("POST"), QStringLiteral("/echo"),
        [](const FakeRequest &request) {
            shared::Json echo = shared::Json::object();
            echo["method"] = request.method;
            // A body that is not JSON comes back as null.
            echo["body"] = request.json().is_discarded() ? shared::Json() : request.json();
            echo["query"] = request.query.toString(QUrl::FullyDecoded);
            return FakeResponse::json(echo);
        },
        FakeWebApi::Access::bearer);
    // No bearer access is asked for here, so a client without a token gets its answer too.
    api.route(QStringLiteral("GET"), QStringLiteral("/items"), [](const FakeRequest &) {
        return FakeResponse::json(shared::Json::array({{{"id", 1}, {"name", "one"}}, {{"id", 2}, {"name", "two"}}}));
    });
}

} // namespace tervane::testing
