/*
 * Follows a request that is answered 401 through the silent sign-in that renews its token, and
 * checks what was sent, what stays stored and which failure the caller gets. The servers' journals
 * serve as evidence: a renewal shows as the request, "POST /user/login" and the request again.
 * Single tests cover the renewal and its mix with failover. Three parameterised groups then cover
 * a re-login that is refused or not allowed, one that brings no usable answer, and a repeated
 * request that fails for its own reason.
 */
#include "data/network/tests/api_test_fixture.h"

namespace tervane::testing {
namespace {

using data::RestMethod;
using shared::RemoteExceptionKind;

// Gives method and path in order of arrival and leaves out the query: the echo request with page=2
// is listed as "POST /echo".
QStringList paths(const FakeWebApi &server)
{
    QStringList list;
    for (const auto &request : server.journal())
        list << request.method + QLatin1Char(' ') + request.path;
    return list;
}

// The servers start without a session, so each test signs in itself or leaves the user signed out.
class ReloginTest : public TwoServerFixture {};

TEST_F(ReloginTest, AnExpiredTokenIsRenewedAndTheSameRequestSentAgain)
{
    signIn();
    // This must follow signIn: it ends tokens already issued, while one issued later by the
    // re-login is accepted.
    backend->expireAccessTokens();
    const auto client = makeTokenClient();

    // The request has both a body and a query, so that losing either on the second sending would
    // show.
    const auto answer = runTask(client->request(RestMethod::post, QStringLiteral("/echo"),
                                                shared::Json{{"note", "keep me"}}, shared::Json{{"page", 2}}));
    EXPECT_EQ(answer["body"]["note"], "keep me");
    EXPECT_EQ(answer["query"], "page=2");

    EXPECT_EQ(paths(*primary), (QStringList{"POST /echo", "POST /user/login", "POST /echo"}));
    const FakeRequest &login = primary->journal().at(1);
    // The renewal signs in with the stored e-mail and password; the stored refresh token is not
    // sent in its body.
    EXPECT_EQ(login.json(), (shared::Json{{"username", FakeApiState::sampleEmail}, {"password", FakeApiState::samplePassword}}));
    // The new token is already stored when the request goes out again, and the third journal entry
    // carries that same token.
    const QString renewed = runTask(preferences->accessToken());
    EXPECT_NE(renewed, "access-1");
    EXPECT_EQ(primary->journal().at(2).bearerToken(), renewed);
}

TEST_F(ReloginTest, ARenewalAnsweredAfterTheSessionEndedIsNotKept)
{
    signIn();
    backend->expireAccessTokens();
    // Only the login is held; the probe itself still gets its 401 at once.
    primary->addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/user/login")).count(1));
    const auto client = makeTokenClient();
    auto request = client->request(RestMethod::get, QStringLiteral("/probe"));
    // The two requests are the probe and the login, so from here on the renewal is known to be
    // under way.
    ASSERT_TRUE(primary->waitForRequests(2));

    // Sign-out, then another account signs in, while the renewal waits for its answer.
    ASSERT_TRUE(runTask(preferences->clearCurrentUserData()));
    // If the late answer were stored, it would replace this token and mix two accounts.
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("other-token"))));
    ASSERT_TRUE(runTask(
        preferences->saveLoginInformation(QStringLiteral("other@example.test"), QStringLiteral("other-pw"))));
    // Only now is the login answered, for a session that is no longer the stored one.
    primary->releaseHeld();

    EXPECT_EQ(remoteFailure(std::move(request)).kind(), RemoteExceptionKind::refreshTokenFailed);
    EXPECT_EQ(runTask(preferences->accessToken()), QStringLiteral("other-token"));
    // There is no third entry: without a kept token the probe is not repeated.
    EXPECT_EQ(paths(*primary), (QStringList{"GET /probe", "POST /user/login"}));
}

TEST_F(ReloginTest, TheRequestIsSentAgainToTheUrlItFailedOn)
{
    signIn();
    // The token is good for one more request: the first probe passes, the second gets the 401.
    // That gives the journal two probes, the login and the repeated probe.
    backend->expireAccessTokensAfter(1);
    // With the fallback active, a login or repetition that went to the first URL would show in the
    // primary's journal, which must stay empty.
    switcher->setActiveUrl(fallback->baseUrl());
    const auto client = makeTokenClient();

    EXPECT_EQ(runTask(client->request(RestMethod::get, QStringLiteral("/probe")))["port"], fallback->port());
    EXPECT_EQ(runTask(client->request(RestMethod::get, QStringLiteral("/probe")))["port"], fallback->port());
    EXPECT_TRUE(primary->journal().isEmpty());
    EXPECT_EQ(paths(*fallback), (QStringList{"GET /probe", "GET /probe", "POST /user/login", "GET /probe"}));
}

TEST_F(ReloginTest, ARequestSentAgainByFailoverSignsInAgainOnTheFallback)
{
    signIn();
    backend->expireAccessTokens();
    // The fault answers before the expired token matters, so the primary gives 503 and not 401.
    // The request moves to the fallback, meets its 401 there, and both the login and the
    // repetition stay on that server.
    primary->addFault(FakeFault::status(503).count(1));
    const auto client = makeTokenClient();

    EXPECT_EQ(runTask(client->request(RestMethod::get, QStringLiteral("/probe")))["port"], fallback->port());
    EXPECT_EQ(paths(*primary), (QStringList{"GET /probe"}));
    EXPECT_EQ(paths(*fallback), (QStringList{"GET /probe", "POST /user/login", "GET /probe"}));
}

// What a failure case may touch before the request.
struct Arrangement {
    data::AppPreferences &preferences;
    FakeApiState &backend;
    FakeWebApi &primary;
    // Passed as a function because signIn is a protected member of the fixture, which the lambdas
    // in the parameter list cannot call.
    std::function<void()> signIn;
};

struct FailureCase {
    const char *name;
    // Runs before the client is made and prepares the stored session, the back end and the faults.
    std::function<void(Arrangement &)> arrange;
    // What the primary must have received, in order; its length shows how far the re-login got.
    QStringList sent;
};

// Parameters print by name (their raw bytes would show padding).
void PrintTo(const FailureCase &value, std::ostream *out)
{
    *out << value.name;
}


class ReloginFailureTest : public ReloginTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReloginFailureTest, EndsAsRefreshTokenFailed)
{
    Arrangement arrangement{*preferences, *backend, *primary, [this] { signIn(); }};
    GetParam().arrange(arrangement);
    const auto client = makeTokenClient();

    const auto exception = remoteFailure(client->request(RestMethod::get, QStringLiteral("/probe")));
    // The cases differ in how far they get, but the caller sees one kind for them all.
    EXPECT_EQ(exception.kind(), RemoteExceptionKind::refreshTokenFailed);
    EXPECT_EQ(paths(*primary), GetParam().sent);
}

// These stand at namespace scope so that the lambdas below can use them without a capture.
const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
const QString password = QString::fromLatin1(FakeApiState::samplePassword);

// One entry in the expected list means that no login was tried, two that the login was refused,
// and three that the login worked but the repeated probe got another 401.
INSTANTIATE_TEST_SUITE_P(
    EveryFailureOnTheWay, ReloginFailureTest,
    ::testing::Values(
        FailureCase{"NoStoredPassword",
                    [](Arrangement &a) { ASSERT_TRUE(runTask(a.preferences.saveAccessToken(QStringLiteral("stale")))); },
                    {"GET /probe"}},
        // Signed out: stored credentials alone never sign the user in again.
        FailureCase{"NoSession",
                    [](Arrangement &a) { ASSERT_TRUE(runTask(a.preferences.saveLoginInformation(email, password))); },
                    {"GET /probe"}},
        // A token and a password stored, but the session is a guest's or has ended: no re-login.
        FailureCase{"GuestSession",
                    [](Arrangement &a) {
                        a.signIn();
                        // This must come after signIn, which stores "authenticated" and would
                        // overwrite it.
                        ASSERT_TRUE(runTask(a.preferences.saveSessionState(QStringLiteral("guest"))));
                        a.backend.expireAccessTokens();
                    },
                    {"GET /probe"}},
        FailureCase{"UnauthorizedSession",
                    [](Arrangement &a) {
                        a.signIn();
                        ASSERT_TRUE(runTask(a.preferences.saveSessionState(QStringLiteral("unauthorized"))));
                        a.backend.expireAccessTokens();
                    },
                    {"GET /probe"}},
        FailureCase{"ReloginRefused",
                    [](Arrangement &a) {
                        a.signIn();
                        // The account changes on the server while the old password stays stored,
                        // so the login is sent and refused.
                        a.backend.findAccount(email)->password = QStringLiteral("changed elsewhere");
                        a.backend.expireAccessTokens();
                    },
                    {"GET /probe", "POST /user/login"}},
        FailureCase{"ReloginForbidden",
                    [](Arrangement &a) {
                        a.signIn();
                        a.backend.expireAccessTokens();
                        // A 403 on the login counts as a refusal, just as a wrong password does.
                        a.primary.addFault(FakeFault::status(403, nullptr).on("POST", "/user/login"));
                    },
                    {"GET /probe", "POST /user/login"}},
        FailureCase{"SecondUnauthorized",
                    [](Arrangement &a) {
                        a.signIn();
                        // The fault has no count, so it answers the first probe and the repeated
                        // one alike; no token needs to expire. The second 401 ends the request
                        // instead of starting another login, which could go on without end.
                        a.primary.addFault(FakeFault::status(401).on("GET", "/probe"));
                    },
                    {"GET /probe", "POST /user/login", "GET /probe"}}),
    [](const auto &info) { return info.param.name; });

// A re-login that gets no answer refuses nothing: the request fails as that failure, the session
// (tokens and password) stays, and the next request signs in again.
struct UnansweredCase {
    const char *name;
    // Applied to the login only; the probe fails because its token has expired.
    FakeFault fault;
    // The fault holds the answer until the client's time limit runs out on the clock.
    bool timesOut;
    // The kind of the login's failure, which the probe is expected to report as its own.
    RemoteExceptionKind kind;
};

void PrintTo(const UnansweredCase &value, std::ostream *out)
{
    *out << value.name;
}

class UnansweredReloginTest : public ReloginTest, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredReloginTest, FailsTheRequestAsItsOwnFailureAndKeepsTheSession)
{
    signIn();
    backend->expireAccessTokens();
    // This is the expired token. Finding it unchanged later shows that the failed login neither
    // cleared nor replaced it.
    const QString tokenBefore = runTask(preferences->accessToken());
    // Every re-login meets the fault: the network stack may send a dropped request again.
    primary->addFault(GetParam().fault.on("POST", "/user/login"));
    const auto client = makeTokenClient();

    auto request = client->request(RestMethod::get, QStringLiteral("/probe"));
    if (GetParam().timesOut) {
        // The login must be on its way before time moves; otherwise the probe's own limit could
        // run out instead.
        ASSERT_TRUE(primary->waitForRequests(2));
        // One second more than the 90 seconds after which the failover tests see a request time
        // out.
        clock->advance(std::chrono::seconds(91));
    }
    const auto exception = remoteFailure(std::move(request));
    EXPECT_EQ(exception.kind(), GetParam().kind);
    EXPECT_EQ(runTask(preferences->accessToken()), tokenBefore);
    EXPECT_EQ(runTask(preferences->passwordUser()), password);
    // The state must survive too, since a session that is not "authenticated" gets no re-login.
    EXPECT_EQ(preferences->sessionState(), QStringLiteral("authenticated"));

    // The fault goes first, so that the next login is not caught by it.
    primary->clearFaults();
    primary->releaseHeld();
    // The stored token is still the expired one, so an object as the answer means that a new login
    // went through.
    EXPECT_TRUE(runTask(client->request(RestMethod::get, QStringLiteral("/probe"))).is_object())
        << "the server answers again: the same session signs in again";
}

// With a 503 the body decides the kind: a detail text gives serverDefined, null gives
// serverUndefined. An answer whose token is absent or empty counts as unknown, not as a refusal,
// so the session stays.
INSTANTIATE_TEST_SUITE_P(
    NoAnswerIsNoRefusal, UnansweredReloginTest,
    ::testing::Values(
        UnansweredCase{"UnavailableWithBody", FakeFault::status(503, {{"detail", "Maintenance"}}), false,
                       RemoteExceptionKind::serverDefined},
        UnansweredCase{"UnavailableWithoutBody", FakeFault::status(503, nullptr), false,
                       RemoteExceptionKind::serverUndefined},
        UnansweredCase{"DroppedConnection", FakeFault::dropConnection(), false, RemoteExceptionKind::network},
        UnansweredCase{"TimedOut", FakeFault::held(), true, RemoteExceptionKind::timeout},
        UnansweredCase{"AnswerWithoutToken", FakeFault::answer(FakeResponse::json({{"detail", "ok"}})), false,
                       RemoteExceptionKind::unknown},
        UnansweredCase{"EmptyToken", FakeFault::answer(FakeResponse::json({{"token", ""}})), false,
                       RemoteExceptionKind::unknown}),
    [](const auto &info) { return info.param.name; });

// After a successful re-login, the repeated request's own failure reaches the caller as it is:
// only a second 401 means the session has expired.
struct RepeatedFailureCase {
    const char *name;
    // Answers the repeated request, and is also the code the caller must see.
    int status;
    shared::Json body;
    RemoteExceptionKind kind;
};

void PrintTo(const RepeatedFailureCase &value, std::ostream *out)
{
    *out << value.name;
}

class RepeatedRequestFailureTest : public ReloginTest, public ::testing::WithParamInterface<RepeatedFailureCase> {};

TEST_P(RepeatedRequestFailureTest, ReachesTheCallerAsItsOwnKindAndTheSessionStays)
{
    signIn();
    const QString tokenBefore = runTask(preferences->accessToken());
    // The token is still valid here; the 401 comes from this fault. Each fault is used up by one
    // probe, in the order added: the first gets 401, the repeated one the status of the case, for
    // instance 422.
    primary->addFault(FakeFault::status(401).on("GET", "/probe").count(1));
    primary->addFault(FakeFault::status(GetParam().status, GetParam().body).on("GET", "/probe").count(1));
    const auto client = makeTokenClient();

    const auto exception = remoteFailure(client->request(RestMethod::get, QStringLiteral("/probe")));
    EXPECT_EQ(exception.kind(), GetParam().kind);
    EXPECT_EQ(exception.httpErrorCode(), GetParam().status);
    // Only the original request, the re-login and one repetition: the failover of the repeated
    // request's client does not run, and nothing signs in a second time.
    EXPECT_EQ(paths(*primary), (QStringList{"GET /probe", "POST /user/login", "GET /probe"}));
    // A 503 on the first sending would have moved the request to the fallback, so an empty journal
    // here shows that the repetition is treated differently.
    EXPECT_TRUE(fallback->journal().isEmpty());
    // The renewed session and the stored password stay.
    const QString tokenAfter = runTask(preferences->accessToken());
    EXPECT_FALSE(tokenAfter.isEmpty());
    // A different token shows that the renewal was stored and that the later failure did not undo
    // it.
    EXPECT_NE(tokenAfter, tokenBefore);
    EXPECT_EQ(runTask(preferences->passwordUser()), password);
}

// Two cases share status 503 and differ in the body alone, which changes the kind but not the
// code.
INSTANTIATE_TEST_SUITE_P(
    AfterARenewal, RepeatedRequestFailureTest,
    ::testing::Values(RepeatedFailureCase{"Unprocessable", 422, {{"email", {"This field may not be blank."}}},
                                          RemoteExceptionKind::serverDefined},
                      RepeatedFailureCase{"Unavailable", 503, {{"detail", "Maintenance"}}, RemoteExceptionKind::serverDefined},
                      RepeatedFailureCase{"UnavailableWithoutBody", 503, nullptr, RemoteExceptionKind::serverUndefined}),
    [](const auto &info) { return info.param.name; });

TEST_F(ReloginTest, NoStoredTokenMeansNoAuthorizationHeader)
{
    const auto client = makeTokenClient();
    // This route asks for no token, so the signed-out client gets an answer; "/probe" would give a
    // 401 and end in refreshTokenFailed.
    runTask(client->request(RestMethod::get, QStringLiteral("/items")));
    // The header must be absent altogether, not present with an empty token.
    EXPECT_FALSE(primary->journal().at(0).hasHeader("Authorization"));
}

} // namespace
} // namespace tervane::testing
