/*
 * Runs real exchanges against a fake server and reads what they left in the shared logger's
 * history, then calls the masking functions directly on bodies and URLs. The logger outlives each
 * test, so the fixture marks where the history stood after set-up and reads entries from there on.
 * The traffic helper collects each password and token it meets, and the develop test then searches
 * the log for them. The flavor has to be set before a request starts, because the request decides
 * at its start whether it is logged. The LogMasking tests need neither server nor logger.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/auth/auth_api_service.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/log_masking.h"
#include "shared/logging/log.h"

namespace tervane::testing {
namespace {

using data::RestMethod;

class RequestLoggerTest : public OneServerFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the history is measured last, so entries written while
        // the fixture is being built do not count as the test's own.
        OneServerFixture::SetUp();
        shared::Log::logger().setConsoleOutput(false);
        historyBefore = shared::Log::logger().history().size();
    }
    void TearDown() override
    {
        // The logger is shared by the whole process, so later tests would stay silent on the
        // console without this.
        shared::Log::logger().setConsoleOutput(true);
        ApiTestFixture::TearDown();
    }

    // Request-log entries written since the test began.
    QStringList requestLog() const
    {
        QStringList entries;
        const auto &history = shared::Log::logger().history();
        for (qsizetype i = historyBefore; i < history.size(); ++i) {
            // The common prefix matches the request, response and error tags alike and skips
            // unrelated entries.
            if (history.at(i).text.contains(QLatin1String("[http-")))
                entries << history.at(i).text;
        }
        return entries;
    }

    // A sign-in, a token refresh, a request with the bearer token and a re-login after a 401.
    void talkWithSecrets()
    {
        data::AuthApiService auth(std::make_shared<data::AuthAppServerApiClient>(
            std::make_shared<data::AccessTokenInterceptor>(preferences), switcher, builder));
        const auto tokens = runTask(auth.requestLogin(
            shared::Json{{"email", FakeApiState::sampleEmail}, {"password", FakeApiState::samplePassword}, {"p", 1}}));
        // Both tokens are dereferenced unchecked, so the fake sign-in has to return an access and
        // a refresh token.
        secrets << *tokens.accessToken << *tokens.refreshToken;
        secrets << *runTask(auth.requestRefreshToken(*tokens.refreshToken)).accessToken;
        signIn();
        // The token is noted before it expires: the re-login below can replace it in the
        // preferences, and the old one must not show up in the log either.
        secrets << runTask(preferences->accessToken());
        // From here the stored token is refused, so the next request gets a 401, which supplies
        // the log's error entry and sets off the re-login.
        backend->expireAccessTokens();
        runTask(makeTokenClient()->request(RestMethod::get, QStringLiteral("/probe")));
        secrets << runTask(preferences->accessToken());
    }

    qsizetype historyBefore = 0;
    // Starts with the password, which is sent but not returned by any call, so nothing else would
    // add it.
    QStringList secrets{QString::fromLatin1(FakeApiState::samplePassword)};
};

TEST_F(RequestLoggerTest, TheDevelopLogShowsTheTrafficButNoPasswordOrToken)
{
    flavor->setFlavor(shared::Flavor::develop);
    talkWithSecrets();

    const QString log = requestLog().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QLatin1String("[http-request]")));
    EXPECT_TRUE(log.contains(QLatin1String("[http-response]")));
    EXPECT_TRUE(log.contains(QLatin1String("[http-error]")));
    EXPECT_TRUE(log.contains(QLatin1String("/auth/token")));
    EXPECT_TRUE(log.contains(QLatin1String("Authorization: ***")));
    for (const QString &secret : std::as_const(secrets)) {
        // An empty text is contained in any string, so a token that was not obtained would look
        // like a leak below.
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    }
}

TEST_F(RequestLoggerTest, TheProductionFlavourLogsNoRequests)
{
    // The flavor is left as the fixture set it; the traffic is the same that fills the log in the
    // develop test.
    talkWithSecrets();
    EXPECT_TRUE(requestLog().isEmpty());
}

TEST_F(RequestLoggerTest, ARequestKeepsTheDecisionItStartedWith)
{
    flavor->setFlavor(shared::Flavor::develop);
    server->addFault(FakeFault::held().count(1));
    data::RestApiClient client(switcher, builder, {.useDefaultInterceptors = false});
    auto request = client.request(RestMethod::get, QStringLiteral("/items"));
    // The flavor may change only once the request has started, and its arrival at the server
    // proves that. The held answer then comes back under the production flavor.
    ASSERT_TRUE(server->waitForRequests(1));
    flavor->setFlavor(shared::Flavor::production);
    server->releaseHeld();
    runTask(std::move(request));
    const QString log = requestLog().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QLatin1String("[http-response]")));
}

TEST(LogMasking, SecretFieldsAreMaskedAtAnyDepthAndOthersKept)
{
    // The capital in "Password" shows that case does not matter, and the token lies in an object
    // in a list in an object. A null secret stays null, so the log still tells a missing value
    // from a masked one.
    const shared::Json body{{"email", "a@b.c"},
                            {"Password", "p1"},
                            {"data", {{"refresh_token", "r"}, {"items", {{{"token", "t"}, {"id", 3}}}}}},
                            {"access_token", nullptr}};
    EXPECT_EQ(data::maskSecretFields(body),
              (shared::Json{{"email", "a@b.c"},
                            {"Password", "***"},
                            {"data", {{"refresh_token", "***"}, {"items", {{{"token", "***"}, {"id", 3}}}}}},
                            {"access_token", nullptr}}));
    EXPECT_EQ(data::maskedBodyText(shared::Json("password=hunter2&x=1")), "password=***&x=1");
    // The user and password before the host are dropped altogether, while a secret query value is
    // replaced and its name kept.
    EXPECT_EQ(data::maskedUrlText(QUrl("https://u:p@h.test/a?token=abc&page=2")), "https://h.test/a?token=***&page=2");
}

// The request log masks secrets by the field that holds them: a password holding an escaped
// quote, an MTProxy secret (as a field and in its link), the e-mail confirmation code; a
// country's code stays readable.
TEST(LogMasking, EverySecretFieldIsMaskedInJsonAndInTextBodies)
{
    struct Case {
        const char *name;
        shared::Json body;
        // For the escaped quote this is the part behind it: masking that stopped at the first
        // quote character would leave cd;ef in the log.
        const char *hidden;
        const char *kept;
    };
    const Case cases[] = {
        {"password with an escaped quote", shared::Json::parse(R"({"email":"a@b.c","password":"ab\"cd;ef"})"), "cd;ef",
         "a@b.c"},
        {"password with an escaped quote, as text", shared::Json(R"({"email":"a@b.c","password":"ab\"cd;ef")"), "cd;ef",
         "a@b.c"},
        {"MTProxy secret",
         shared::Json::parse(R"({"results":[{"server":"mt.example","secret":"ee0123456789abcdef"}]})"),
         "0123456789abcdef", "mt.example"},
        {"MTProxy link",
         shared::Json::parse(R"({"link":"tg://proxy?server=mt.example&port=443&secret=ee0123456789abcdef"})"),
         "0123456789abcdef", "server=mt.example"},
        {"confirmation code", shared::Json::parse(R"({"code":"482913","email":"a@b.c","password":"N3w-pass"})"),
         "482913", "a@b.c"},
        {"confirmation code, as text", shared::Json("code=482913&email=a@b.c"), "482913", "a@b.c"},
        {"a country's code", shared::Json::parse(R"([{"id":1,"code":"RU"}])"), "\x01", R"("code":"RU")"},
    };
    for (const auto &c : cases) {
        const QString logged = data::maskedBodyText(c.body);
        // An empty text would be found in any log and fail the row, so such a row would check its
        // kept text alone.
        if (*c.hidden != '\0') {
            EXPECT_FALSE(logged.contains(QString::fromUtf8(c.hidden))) << c.name << ": " << logged.toStdString();
        }
        EXPECT_TRUE(logged.contains(QString::fromUtf8(c.kept))) << c.name << ": " << logged.toStdString();
    }
}

TEST(LogMasking, ShareLinksLoseTheirCredentialsWhereverTheyAppear)
{
    struct Case {
        const char *body;
        const char *logged;
    };
    // With an @ only the part before it is replaced, so host, port, query and fragment stay.
    // Without one the whole text after the scheme is replaced, up to a # if there is one.
    const Case cases[] = {
        {R"({"link":"vless://8b1a9f0e-3c4d@198.51.100.11:443?security=tls#v"})",
         R"({"link":"vless://***@198.51.100.11:443?security=tls#v"})"},
        {R"({"items":[{"link":"ss://Y2hhY2hhMjA6c2VjcmV0@h.test:8388#s"}]})",
         R"({"items":[{"link":"ss://***@h.test:8388#s"}]})"},
        {R"({"link":"trojan://pass-word@h.test:443"})", R"({"link":"trojan://***@h.test:443"})"},
        {R"({"link":"vmess://eyJhZGQiOiJoLnRlc3QiLCJpZCI6InV1aWQifQ=="})", R"({"link":"vmess://***"})"},
        {R"({"link":"ss://YWVzLTEyOC1nY206c2VjcmV0QGgudGVzdDo4Mzg4#legacy"})", R"({"link":"ss://***#legacy"})"},
        // Addresses and links without credentials stay readable.
        {R"({"email":"a@b.c","url":"https://h.test/a@b"})", R"({"email":"a@b.c","url":"https://h.test/a@b"})"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(data::maskedBodyText(shared::parseJson(QByteArray(c.body))), QString::fromUtf8(c.logged)) << c.body;
    }
    EXPECT_EQ(data::maskedBodyText(shared::Json("see vless://uuid-1@h.test:443 now")), "see vless://***@h.test:443 now");
}

} // namespace
} // namespace tervane::testing
