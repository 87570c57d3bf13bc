/*
 * Answers sign-in, registration, password recovery and token refresh for the fake web API, working
 * on the accounts and tokens in the state the FakeWebApi hands out. Handlers read body fields
 * through text(), so a missing field, a non-string and a blank one look the same to them. Recovery
 * needs two requests in order: the first marks the address as having asked for a code, the second
 * requires that mark and clears it once the new password is set.
 */
#include "testing/fake_api/routes/auth_routes.h"

#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"

namespace tervane::testing {

namespace {

using shared::Json;

// The type checks run before body[key] is read, so any JSON at all gives a string, at worst an
// empty one. Passwords are trimmed like other fields: " secret " compares as "secret".
QString text(const Json &body, const char *key)
{
    if (!body.is_object() || !body.contains(key) || !body[key].is_string())
        return {};
    return shared::toQString(body[key]).trimmed();
}

// {"field": ["This field may not be blank."]} for every blank field, or nothing.
std::optional<FakeResponse> blankFields(const Json &body, std::initializer_list<const char *> fields)
{
    Json errors = Json::object();
    // The loop goes on after a blank field so that one 422 names them all: with {"email": "a@b",
    // "password": "  "} only password is listed, with {} both are.
    for (const char *field : fields) {
        if (text(body, field).isEmpty())
            errors[field] = Json::array({"This field may not be blank."});
    }
    if (errors.empty())
        return std::nullopt;
    return FakeResponse::json(errors, 422);
}

// The body is one short code under "error", unlike the per-field lists of blankFields().
FakeResponse codeError(const char *code, int status = 400)
{
    return FakeResponse::json({{"error", code}}, status);
}

FakeResponse tokenPair(FakeApiState &state, const QString &email)
{
    const QString access = state.issueAccessToken(email);
    const QString refresh = state.issueRefreshToken(email);
    return FakeResponse::json({{"access_token", access}, {"refresh_token", refresh}});
}

} // namespace

void registerAuthRoutes(FakeWebApi &api)
{
    // The handlers keep this reference after the function returns, so the state must live as long
    // as the routes can be called.
    FakeApiState &state = api.state();

    api.route(QStringLiteral("POST"), QStringLiteral("/auth"), [&state](const FakeRequest &request) {
        const Json body = request.json();
        if (auto blank = blankFields(body, {"email", "password"}))
            return *blank;
        FakeAccount *account = state.findAccount(text(body, "email"));
        // An unknown address and a wrong password get the same answer.
        if (!account || account->password != text(body, "password"))
            return codeError("invalid_credentials");
        // Checked after the password, so a wrong password on an inactive account still gives
        // invalid_credentials.
        if (!account->active)
            return codeError("user_inactive", 403);
        return tokenPair(state, account->email);
    });

    api.route(QStringLiteral("POST"), QStringLiteral("/auth/user"), [&state](const FakeRequest &request) {
        const Json body = request.json();
        if (auto blank = blankFields(body, {"email"}))
            return *blank;
        const QString email = text(body, "email");
        // An @ anywhere is enough, so "a@b" passes and "ab" does not.
        if (!email.contains(QLatin1Char('@')))
            return codeError("email_invalid");
        if (state.findAccount(email))
            return codeError("user_exists_email");
        // The request brings no password; a later sign-in has to use registeredPassword.
        state.accounts.append(FakeAccount{email, state.area<FakeAuthArea>().registeredPassword, true});
        return FakeResponse::json(Json::object(), 201);
    });

    api.route(QStringLiteral("POST"), QStringLiteral("/auth/reset-password-email-code"),
              [&state](const FakeRequest &request) {
                  const Json body = request.json();
                  if (auto blank = blankFields(body, {"email"}))
                      return *blank;
                  const QString email = text(body, "email");
                  if (!state.findAccount(email))
                      return codeError("email_invalid");
                  state.area<FakeAuthArea>().recoveryRequested.insert(email.toLower(), true);
                  return FakeResponse::json(Json::object());
              });

    api.route(QStringLiteral("POST"), QStringLiteral("/auth/reset-password-code"), [&state](const FakeRequest &request) {
        const Json body = request.json();
        const QString email = text(body, "email");
        FakeAccount *account = state.findAccount(email);
        if (!account)
            return codeError("email_invalid");
        auto &area = state.area<FakeAuthArea>();
        // value() gives false for an address that never asked, so the right code alone is not
        // enough.
        if (!area.recoveryRequested.value(email.toLower()) || text(body, "code") != area.recoveryCode)
            return codeError("password_reset_invalid_code");
        const QString password = text(body, "password");
        // Counted after trimming, so " abcde " has 5 characters and is refused. The mark stays,
        // and the same code can be sent again with a longer password.
        if (password.size() < 6)
            return codeError("password_reset_invalid_password");
        account->password = password;
        // Another reset needs a new request for a code.
        area.recoveryRequested.remove(email.toLower());
        return FakeResponse::json(Json::object());
    });

    api.route(QStringLiteral("POST"), QStringLiteral("/auth/token"), [&state](const FakeRequest &request) {
        const std::optional<QString> email = state.takeRefreshToken(text(request.json(), "token"));
        if (!email)
            return FakeResponse::json({{"detail", "Token is invalid or expired"}, {"code", "token_not_valid"}}, 401);
        // A refresh hands out a new refresh token along with the access token.
        return tokenPair(state, *email);
    });

    // The silent re-login after a 401.
    api.route(QStringLiteral("POST"), QStringLiteral("/user/login"), [&state](const FakeRequest &request) {
        // Here the e-mail arrives as "username", and the answer holds an access token only.
        const Json body = request.json();
        FakeAccount *account = state.findAccount(text(body, "username"));
        if (!account || account->password != text(body, "password"))
            return codeError("invalid_credentials");
        return FakeResponse::json({{"token", state.issueAccessToken(account->email)}});
    });
}

} // namespace tervane::testing
