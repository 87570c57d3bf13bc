#pragma once

#include "domain/repositories/refresh_token_repository.h"

#include <memory>

namespace tervane::data {

class ApiBaseUrlSwitcher;
class AppPreferences;
class HttpClient;
class HttpClientBuilder;

// The silent re-login: POST "/user/login" with the stored e-mail and password on the active
// base URL, through its own client (request logger only, 90 s timeouts). The new access token is
// stored. A 4xx answer refuses the re-login; any other failure of the request (a time-out, a
// dropped connection, a 5xx answer, an answer without a token) reaches the caller as thrown.
class RefreshTokenRepositoryImpl final : public domain::RefreshTokenRepository {
public:
    RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences, std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                               std::shared_ptr<const HttpClientBuilder> builder);

    // Nothing when the re-login was refused (a 4xx answer, no stored password) or answered for a
    // session that has ended meanwhile.
    QCoro::Task<std::optional<QString>> refreshToken() override;

private:
    std::shared_ptr<AppPreferences> _preferences;
    std::shared_ptr<ApiBaseUrlSwitcher> _switcher;
    std::shared_ptr<HttpClient> _client;
};

} // namespace tervane::data
