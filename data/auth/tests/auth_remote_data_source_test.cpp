/*
 * Runs the auth repository, data source and API service against a fake server, with the fixture's
 * preferences as storage. Most tests call the repository, then check three places: the returned
 * result, what the preferences now hold, and the requests in the server's journal. The fake
 * numbers access and refresh tokens from one shared counter, so the first sign-in gives access-1
 * and refresh-2 and a refresh after it gives access-3 and refresh-4. Two plain tests at the end
 * cover the error codes and the token JSON without a server.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/auth/auth_api_service.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/auth/auth_error_code.h"
#include "data/auth/auth_remote_data_source.h"
#include "data/auth/auth_repository_impl.h"
#include "data/auth/auth_response_data.h"
#include "data/local_db/proxy_protocol_store.h"
#include "data/network/http_exception_mapper.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/wire_json.h"
#include "testing/fake_api/routes/auth_routes.h"

#include <QFileInfo>

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;
using namespace std::chrono_literals;

// An account that the fake server already knows, so signing in with this pair succeeds and
// registering this e-mail fails.
const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
const QString password = QString::fromLatin1(FakeApiState::samplePassword);

// The sign-in body. Tests use it both as the request and as the expected journal entry, so the two
// cannot drift apart.
Json credentials(const QString &mail, const QString &secret)
{
    Json body = Json::object();
    body["email"] = mail;
    body["password"] = secret;
    body["p"] = 1;
    return body;
}

// Builds the auth objects by hand on top of the base fixture, which supplies the server, clock,
// preferences, address switcher and client builder.
class AuthTest : public OneServerFixture {
protected:
    void SetUp() override
    {
        OneServerFixture::SetUp();
        // The base SetUp must have run by now, since the preferences, switcher and builder used
        // here belong to it.
        auto api = std::make_shared<data::AuthApiService>(std::make_shared<data::AuthAppServerApiClient>(
            std::make_shared<data::AccessTokenInterceptor>(preferences), switcher, builder));
        // The lambda holds its own reference to the store and merely returns the store's task. It
        // is not a coroutine itself, so its captures are not needed once the call has returned.
        remote = std::make_shared<data::AuthRemoteDataSource>(api, preferences,
                                                              [store = protocols] { return store->deleteAllProxyTypes(); });
        repository = std::make_shared<data::AuthRepositoryImpl>(remote);
    }

    std::shared_ptr<data::AuthRemoteDataSource> remote;
    std::shared_ptr<data::AuthRepositoryImpl> repository;
    // Created with the fixture object, before SetUp captures it. Tests use it to plant protocol
    // choices and to see whether sign-out removed them.
    std::shared_ptr<data::InMemoryProxyProtocolStore> protocols = std::make_shared<data::InMemoryProxyProtocolStore>();
};

TEST_F(AuthTest, SignInStoresTheSessionAndTheCredentialsForReLogin)
{
    const auto result = runTask(repository->requestLogin(credentials(email, password)));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    // Entry 0 is the sign-in, the first request of the test; its body must arrive exactly as the
    // caller gave it.
    EXPECT_EQ(server->journal().at(0).json(), credentials(email, password));

    EXPECT_TRUE(runTask(repository->fetchIsAuth()));
    EXPECT_EQ(runTask(preferences->accessToken()), "access-1");
    EXPECT_EQ(runTask(preferences->refreshToken()), "refresh-2");
    EXPECT_EQ(preferences->emailUser(), email);
    EXPECT_EQ(runTask(preferences->passwordUser()), password);

    // The re-login finds them: an expired token of the signed-in session is renewed without the user.
    ASSERT_TRUE(runTask(preferences->saveSessionState(QStringLiteral("authenticated"))));
    // The server now rejects access-1, so the probe can return an object only if the client
    // obtained a new token on its own.
    backend->expireAccessTokens();
    EXPECT_TRUE(runTask(makeTokenClient()->request(data::RestMethod::get, QStringLiteral("/probe"))).is_object());
}

// An empty object leaves both tokens missing, which the mapper turns into empty text. The call
// still counts as a success, yet no access token is there to make fetchIsAuth true.
TEST_F(AuthTest, AnAnswerWithoutTokensStillSignsIn)
{
    server->addFault(FakeFault::answer(FakeResponse::json(Json::object())).on("POST", "/auth"));
    const auto result = runTask(repository->requestLogin(credentials(email, password)));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(runTask(repository->fetchIsAuth()));
}

TEST_F(AuthTest, FailedCallsReturnTheServersCodesAndStoreNothing)
{
    // Each row holds a call, the status it should fail with and the messages expected in the
    // error. The calls are lambdas so that a request is sent only when its row is reached.
    const struct {
        const char *name;
        std::function<QCoro::Task<shared::Result<bool>>()> call;
        int status;
        // Either a single code under "error" or one text per rejected field, as the blank sign-in
        // shows with two entries.
        QVariantMap messages;
    } cases[] = {
        {"wrong password", [&] { return repository->requestLogin(credentials(email, "wrong")); }, 400,
         {{"error", "invalid_credentials"}}},
        {"blank fields", [&] { return repository->requestLogin(credentials("", "")); }, 422,
         {{"email", "This field may not be blank."}, {"password", "This field may not be blank."}}},
        {"existing account",
         [&] {
             Json body = Json::object();
             body["email"] = email;
             body["p"] = 1;
             return repository->requestRegistration(body);
         },
         400, {{"error", "user_exists_email"}}},
        {"wrong recovery code",
         [&] {
             Json body = Json::object();
             body["code"] = "000000";
             body["email"] = email;
             body["password"] = "new-password";
             return repository->requestConfirmationRecoveryPassword(body);
         },
         400, {{"error", "password_reset_invalid_code"}}},
    };
    // All rows share one fixture, so the storage checks after the loop cover every failed call
    // together.
    for (const auto &c : cases) {
        const auto result = runTask(c.call());
        // Asserted before error() is read, which is valid only on a failed result.
        ASSERT_FALSE(result.has_value()) << c.name;
        EXPECT_EQ(result.error().kind(), RemoteExceptionKind::serverDefined) << c.name;
        EXPECT_EQ(result.error().httpErrorCode(), c.status) << c.name;
        EXPECT_EQ(result.error().generalMessages(), c.messages) << c.name;
    }
    EXPECT_FALSE(runTask(repository->fetchIsAuth()));
    // The e-mail is checked too, because a sign-in that stored the credentials before it knew the
    // outcome would leave it behind.
    EXPECT_TRUE(preferences->emailUser().isEmpty());
}

TEST_F(AuthTest, RegistrationAndPasswordRecoverySucceedWithoutStoringAnything)
{
    Json registration = Json::object();
    registration["email"] = "new@tervane.test";
    registration["p"] = 1;
    // Comparing the whole result with true fails both on false and on an error.
    EXPECT_EQ(runTask(repository->requestRegistration(registration)), true);

    Json recovery = Json::object();
    recovery["email"] = email;
    recovery["p"] = 1;
    EXPECT_EQ(runTask(repository->requestRecoveryPassword(recovery)), true);

    Json confirmation = Json::object();
    // Read from the fake's own state, in place of the message a real user would get. It is taken
    // after the recovery request, so a code set by that request would be seen.
    confirmation["code"] = backend->area<FakeAuthArea>().recoveryCode;
    confirmation["email"] = email;
    confirmation["password"] = "brand-new-password";
    EXPECT_EQ(runTask(repository->requestConfirmationRecoveryPassword(confirmation)), true);
    // Looks at the server's account, which shows that the new password arrived and was not just
    // acknowledged.
    EXPECT_EQ(backend->findAccount(email)->password, "brand-new-password");

    // None of the three calls signs the user in; the new password has to be used in a sign-in
    // before a session exists.
    EXPECT_FALSE(runTask(repository->fetchIsAuth()));
    EXPECT_TRUE(preferences->emailUser().isEmpty());
}

TEST_F(AuthTest, ARefreshRotatesTheStoredTokens)
{
    ASSERT_TRUE(runTask(repository->requestLogin(credentials(email, password))).has_value());
    const auto result = runTask(repository->requestRefreshToken());
    ASSERT_TRUE(result.has_value());
    // Entry 1 follows the sign-in at 0. It must carry refresh-2, the token that the sign-in
    // stored.
    EXPECT_EQ(server->journal().at(1).json(), (Json{{"token", "refresh-2"}}));
    // Both tokens are replaced: keeping refresh-2 would leave a token of the previous pair in the
    // store.
    EXPECT_EQ(runTask(preferences->accessToken()), "access-3");
    EXPECT_EQ(runTask(preferences->refreshToken()), "refresh-4");
}

// A failed refresh changes nothing stored: only a 4xx answer is a refusal, and the session end
// that follows one erases the secrets; a time-out or a 5xx (whatever its body) is no answer.
TEST_F(AuthTest, AFailedRefreshKeepsTheStoredSessionAndTellsARefusalFromNoAnswer)
{
    ASSERT_TRUE(runTask(repository->requestLogin(credentials(email, password))).has_value());

    // The server withholds its answer to one refresh only, so the later cases in this test are
    // answered again.
    server->addFault(FakeFault::held().on("POST", "/auth/token").count(1));
    // The task starts running at this call, before anything awaits it, which lets the test act
    // while the request is pending.
    auto slow = repository->requestRefreshToken();
    // Sign-in and refresh make two requests. Waiting for the second ensures that the refresh has
    // reached the server before the clock moves.
    ASSERT_TRUE(server->waitForRequests(2));
    // Moves the test clock instead of sleeping, so the time-out comes without a real wait of ten
    // seconds.
    clock->advance(10s);
    const auto timedOut = runTask(std::move(slow));
    ASSERT_FALSE(timedOut.has_value());
    EXPECT_EQ(timedOut.error().kind(), RemoteExceptionKind::timeout);
    EXPECT_FALSE(data::isRefusal(timedOut.error()));

    struct Case {
        int status;
        Json body;
        bool refusal;
    };
    // The status alone decides: 503 and 502 are no refusal, while 401, 400 and 403 are. Bodies are
    // mixed on purpose, with null for 502 and 400, to show that a missing or unknown body does not
    // change the outcome.
    for (const Case &c : {Case{503, Json{{"detail", "Maintenance"}}, false}, Case{502, nullptr, false},
                          Case{401, Json{{"error", "password_reset_invalid_token"}}, true}, Case{400, nullptr, true},
                          Case{403, Json{{"detail", "Forbidden"}}, true}}) {
        SCOPED_TRACE(c.status);
        // Each fault serves one request, so no case can receive the answer meant for the case
        // before it.
        server->addFault(FakeFault::status(c.status, c.body).on("POST", "/auth/token").count(1));
        const auto failed = runTask(repository->requestRefreshToken());
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(data::isRefusal(failed.error()), c.refusal);
        // The values of the first sign-in must survive every round, refusals included, as erasing
        // them is not the task of the refresh.
        EXPECT_EQ(runTask(preferences->accessToken()), "access-1");
        EXPECT_EQ(runTask(preferences->refreshToken()), "refresh-2");
        EXPECT_EQ(runTask(preferences->passwordUser()), password);
    }
}

TEST_F(AuthTest, SignOutForgetsTheSessionLocallyAndKeepsTheEmail)
{
    ASSERT_TRUE(runTask(repository->requestLogin(credentials(email, password))).has_value());
    // One choice is stored first; otherwise the check for an empty store would pass without any
    // deletion.
    runTask(protocols->saveProxyType(7, QStringLiteral("VLESS")));
    // The request count before sign-out; an equal count at the end shows that the server was not
    // contacted.
    const auto sent = server->journal().size();
    EXPECT_TRUE(runTask(repository->requestLogout()));
    EXPECT_TRUE(protocols->choices().isEmpty());
    EXPECT_FALSE(runTask(repository->fetchIsAuth()));
    EXPECT_TRUE(runTask(preferences->refreshToken()).isEmpty());
    // The password goes with the session, so nothing can sign in silently after sign-out.
    EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty());
    EXPECT_EQ(preferences->emailUser(), email);
    EXPECT_EQ(server->journal().size(), sent);
}

TEST_F(AuthTest, FiftySignInsAndSignOutsDoNotGrowThePreferencesFile)
{
    // The first cycle sets the file's shape: the key's vectors and the e-mail stay after it.
    ASSERT_TRUE(runTask(repository->requestLogin(credentials(email, password))).has_value());
    ASSERT_TRUE(runTask(repository->requestLogout()));
    // Measured after a full cycle, so that entries which outlive a sign-out are already part of
    // the baseline.
    const qint64 sizeAfterFirst = QFileInfo(preferencesFile()).size();
    ASSERT_GT(sizeAfterFirst, 0);

    // The 49 further cycles are each held to the first size, so even a few bytes left behind per
    // cycle fail at once rather than at the end.
    for (int cycle = 2; cycle <= 50; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(runTask(repository->requestLogin(credentials(email, password))).has_value());
        // Guards against a cycle that stores nothing, which would keep the file small for the
        // wrong reason.
        ASSERT_FALSE(runTask(preferences->accessToken()).isEmpty());
        ASSERT_TRUE(runTask(repository->requestLogout()));
        ASSERT_LE(QFileInfo(preferencesFile()).size(), sizeAfterFirst);
    }
    // Signed in once more, every secret still reads back.
    ASSERT_TRUE(runTask(repository->requestLogin(credentials(email, password))).has_value());
    EXPECT_EQ(runTask(preferences->passwordUser()), password);
    EXPECT_FALSE(runTask(preferences->refreshToken()).isEmpty());
}

TEST_F(AuthTest, ASignOutThatCannotForgetTheProxyChoicesReportsFalse)
{
    // A separate source is built here, because the fixture's own one is tied to the in-memory
    // store that does not fail.
    auto api = std::make_shared<data::AuthApiService>(std::make_shared<data::AuthAppServerApiClient>(
        std::make_shared<data::AccessTokenInterceptor>(preferences), switcher, builder));
    class LockedStore final : public data::ProxyProtocolStore {
    public:
        QCoro::Task<> saveProxyType(qint64, QString) override { co_return; }
        QCoro::Task<QList<data::ProxyProtocolChoice>> getAllProxyTypes() override { co_return {}; }
        QCoro::Task<> deleteAllProxyTypes() override
        {
            // The co_return after the throw makes this function a coroutine. The exception is
            // therefore kept in the task and appears where it is awaited, as with a real database
            // failure, not at the call.
            throw std::runtime_error("database is locked");
            co_return;
        }
    };
    data::AuthRemoteDataSource failing(api, preferences,
                                       [store = std::make_shared<LockedStore>()] { return store->deleteAllProxyTypes(); });
    // The secrets are written directly, since only the sign-out is under test and no request is
    // needed.
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("access"))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
    ASSERT_TRUE(runTask(preferences->savePassword(QStringLiteral("Secret1A"))));
    // The store's exception must come out as false and not escape from the task.
    EXPECT_FALSE(runTask(failing.requestLogout()));
    // The secrets go first, so the database's failure keeps none of them.
    EXPECT_TRUE(runTask(preferences->accessToken()).isEmpty());
    EXPECT_TRUE(runTask(preferences->refreshToken()).isEmpty());
    EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty());
}

TEST_F(AuthTest, TermsAreAcceptedOnce)
{
    // Expects a successful answer that holds false, which differs from a failed call. The order
    // matters: the same question is asked before and after acceptance.
    EXPECT_EQ(runTask(repository->fetchAcceptTerms()), false);
    EXPECT_EQ(runTask(repository->acceptTerms()), true);
    EXPECT_EQ(runTask(repository->fetchAcceptTerms()), true);
}

TEST(AuthErrorCode, ReadsOnlyExactCodes)
{
    using data::AuthErrorCode;
    EXPECT_EQ(data::authErrorCodeFromCode(QStringLiteral("user_exists_email")), AuthErrorCode::userExistsEmail);
    EXPECT_EQ(data::authErrorCodeFromCode(QStringLiteral("invalid_credentials")), AuthErrorCode::invalidCredentials);
    // This code begins with another valid one, so a match on the beginning alone would give the
    // wrong value.
    EXPECT_EQ(data::authErrorCodeFromCode(QStringLiteral("password_reset_invalid_code_final")),
              AuthErrorCode::passwordResetInvalidCodeFinal);
    // Other letter case, no value, a number and a trailing space must all give nothing.
    for (const QVariant &other : {QVariant(QStringLiteral("USER_EXISTS_EMAIL")), QVariant(), QVariant(401),
                                  QVariant(QStringLiteral("user_exists_email "))})
        EXPECT_EQ(data::authErrorCodeFromCode(other), std::nullopt) << other.toString().toStdString();
    // Turns each enumerator into its code and back. The loop relies on values that run from 0
    // without gaps and on invalidCredentials being the last; an enumerator added after it would
    // not be covered.
    for (int i = 0; i <= int(AuthErrorCode::invalidCredentials); ++i)
        EXPECT_EQ(data::authErrorCodeFromCode(data::code(AuthErrorCode(i))), AuthErrorCode(i));
}

TEST(AuthResponseData, ReadsTextTokensAndRejectsOtherTypes)
{
    // A null refresh token reads the same as an absent one.
    EXPECT_EQ(data::AuthResponseData::fromJson(Json{{"access_token", "a"}, {"refresh_token", nullptr}}),
              (data::AuthResponseData{QStringLiteral("a"), std::nullopt}));
    EXPECT_EQ(data::AuthResponseData::fromJson(Json::object()), data::AuthResponseData{});
    // A number is rejected, not converted to the text "12". The cast discards the nodiscard
    // result.
    EXPECT_THROW((void)data::AuthResponseData::fromJson(Json{{"access_token", 12}}), data::WireFormatError);
}

} // namespace
} // namespace tervane::testing
