#pragma once

#include "data/network/base_interceptor.h"

#include <memory>

namespace tervane::domain {
class RefreshTokenRepository;
}

namespace tervane::data {

class AppPreferences;
class HttpClientBuilder;

// Signs in again with the stored e-mail and password when the server answers 401, then sends the
// failed request once more, with the new token, to the base URL it failed on. Runs only in a
// signed-in session (the stored state is signed in and an access token is stored). A refused
// re-login (a 4xx answer, no stored password) ends the request as refreshTokenFailed; a re-login
// that got no answer ends it as that failure, which leaves the session as it is.
class UpdateTokenInterceptor final : public BaseInterceptor {
public:
    UpdateTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                           std::shared_ptr<domain::RefreshTokenRepository> refreshTokenRepository,
                           std::shared_ptr<const HttpClientBuilder> builder);

    QCoro::Task<ErrorAction> onError(HttpError error) override;

    [[nodiscard]] static Reject _rejectAsRefreshFailed(const HttpRequest &request, const QString &reason);
    [[nodiscard]] static Reject _rejectAsUnanswered(const HttpRequest &request, const QString &reason);

private:
    std::shared_ptr<AppPreferences> _preferences;
    std::shared_ptr<domain::RefreshTokenRepository> _refreshTokenRepository;
    std::shared_ptr<const HttpClientBuilder> _builder;
};

} // namespace tervane::data
