/*
 * Sends the sign-in requests as POSTs through one shared client. Login and token refresh turn the
 * answer into AuthResponseData; the other calls only wait for the request to end. Each coroutine
 * copies the client pointer into its own frame before it first suspends, so a request under way
 * does not depend on this service still existing.
 */
#include "data/auth/auth_api_service.h"

#include "data/auth/auth_app_server_api_client.h"

namespace tervane::data {

AuthApiService::AuthApiService(std::shared_ptr<AuthAppServerApiClient> client)
    : _client(std::move(client))
{
}

// Bodies are built by assignment: g++ 12 mishandles braced temporaries inside coroutines.

QCoro::Task<AuthResponseData> AuthApiService::requestLogin(shared::Json body)
{
    const auto client = _client;
    co_return co_await client->request<AuthResponseData>(RestMethod::post, QStringLiteral("/auth"),
                                                         &AuthResponseData::fromJson, std::move(body));
}

QCoro::Task<> AuthApiService::requestRegistration(shared::Json body)
{
    const auto client = _client;
    co_await client->request(RestMethod::post, QStringLiteral("/auth/user"), std::move(body));
}

QCoro::Task<> AuthApiService::requestRecoveryPassword(shared::Json body)
{
    const auto client = _client;
    co_await client->request(RestMethod::post, QStringLiteral("/auth/reset-password-email-code"), std::move(body));
}

QCoro::Task<> AuthApiService::requestConfirmationRecoveryPassword(shared::Json body)
{
    const auto client = _client;
    co_await client->request(RestMethod::post, QStringLiteral("/auth/reset-password-code"), std::move(body));
}

// Builds its own body, {"token": ...}, where the other calls pass on the caller's. The token is
// taken by value, so the coroutine owns its text.
QCoro::Task<AuthResponseData> AuthApiService::requestRefreshToken(QString refreshToken)
{
    const auto client = _client;
    shared::Json body = shared::Json::object();
    body["token"] = refreshToken;
    co_return co_await client->request<AuthResponseData>(RestMethod::post, QStringLiteral("/auth/token"),
                                                         &AuthResponseData::fromJson, std::move(body));
}

} // namespace tervane::data
