#pragma once

#include "data/network/rest_api_client.h"

namespace tervane::data {

class AccessTokenInterceptor;

// Sign-in, registration, recovery and token refresh: failover and the access token, no re-login
// (a 401 here is the answer itself), 10 s timeouts.
class AuthAppServerApiClient final : public RestApiClient {
public:
    static constexpr std::chrono::milliseconds timeout{10000};

    AuthAppServerApiClient(std::shared_ptr<AccessTokenInterceptor> accessTokenInterceptor,
                           std::shared_ptr<ApiBaseUrlSwitcher> switcher, std::shared_ptr<const HttpClientBuilder> builder);
};

} // namespace tervane::data
