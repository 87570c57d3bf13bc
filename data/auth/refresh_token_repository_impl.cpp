/*
 * Renews the access token by signing in again with the stored credentials. The credentials are
 * read before the request and compared again after it, so an answer for a session that is over is
 * dropped. An empty result means that no token was obtained for this session; other failures are
 * thrown.
 */
#include "data/auth/refresh_token_repository_impl.h"

#include "data/network/api_base_url_switcher.h"
#include "data/network/http_client.h"
#include "data/network/http_client_builder.h"
#include "data/network/http_error.h"
#include "data/network/http_exception_mapper.h"
#include "data/network/wire_json.h"
#include "data/preferences/app_preferences.h"

namespace tervane::data {

// The client is built from _switcher, so that member must stay declared before _client. The
// builder is needed only here.
RefreshTokenRepositoryImpl::RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                                       std::shared_ptr<const HttpClientBuilder> builder)
    : _preferences(std::move(preferences))
    , _switcher(std::move(switcher))
    , _client(builder->createClient(BaseOptions{.baseUrl = _switcher->activeBaseUrl()}))
{
}

QCoro::Task<std::optional<QString>> RefreshTokenRepositoryImpl::refreshToken()
{
    const auto preferences = _preferences;
    const auto switcher = _switcher;
    const auto client = _client;

    const QString email = preferences->emailUser();
    const QString password = co_await preferences->passwordUser();
    if (password.isEmpty())
        co_return std::nullopt;

    // Set anew for each call, as the active address may have changed since construction.
    client->options().baseUrl = switcher->activeBaseUrl();
    HttpRequest request = client->newRequest(QByteArrayLiteral("POST"), QStringLiteral("/user/login"));
    // Built by assignment: g++ 12 mishandles initializer lists inside coroutines.
    shared::Json body = shared::Json::object();
    body["username"] = email;
    body["password"] = password;
    request.body = std::move(body);
    // Stays empty only when the server refused; every other HttpError is rethrown below.
    std::optional<HttpResponse> response;
    try {
        response = co_await client->fetch(std::move(request));
    } catch (const HttpError &error) {
        if (!isRefusal(error))
            throw;
    }
    if (!response)
        co_return std::nullopt;

    // A success without a token is no answer: it refuses nothing.
    const shared::Json &answer = response->body;
    if (!answer.is_object() || !answer.contains("token") || !answer["token"].is_string()
        || answer["token"].get<std::string>().empty())
        throw WireFormatError("The re-login answer holds no token");
    // The answer may come after a sign-out or another account's sign-in: a token is kept only for
    // the session whose credentials were sent.
    const QString passwordNow = co_await preferences->passwordUser();
    // The e-mail alone would not reveal a sign-out, which may leave it stored; the changed or
    // erased password does.
    if (preferences->emailUser() != email || passwordNow != password)
        co_return std::nullopt;
    const QString token = shared::toQString(answer["token"]);
    // Only the access token is replaced; the stored refresh token is left as it was.
    co_await preferences->saveAccessToken(token);
    co_return token;
}

} // namespace tervane::data
