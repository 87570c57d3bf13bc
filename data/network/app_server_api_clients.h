#pragma once

#include "data/network/rest_api_client.h"

#include <memory>

namespace tervane::data {

class AccessTokenInterceptor;
class UpdateTokenInterceptor;

// A client of the signed-in part of the web API: failover, then re-login on 401, then the access
// token; 90 s timeouts; the active base URL.
class TokenAppServerApiClient : public RestApiClient {
public:
    TokenAppServerApiClient(std::shared_ptr<AccessTokenInterceptor> accessTokenInterceptor,
                            std::shared_ptr<UpdateTokenInterceptor> updateTokenInterceptor,
                            std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                            std::shared_ptr<const HttpClientBuilder> builder);
};

class ProxyAppServerApiClient final : public TokenAppServerApiClient {
public:
    using TokenAppServerApiClient::TokenAppServerApiClient;
};

class OrdersAppServerApiClient final : public TokenAppServerApiClient {
public:
    using TokenAppServerApiClient::TokenAppServerApiClient;
};

// Settings and support-ticket endpoints.
class SettingsAppServerApiClient final : public TokenAppServerApiClient {
public:
    using TokenAppServerApiClient::TokenAppServerApiClient;
};

// Countries and content: served without a token, so only failover.
class DirectoryAppServerApiClient final : public RestApiClient {
public:
    DirectoryAppServerApiClient(std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                std::shared_ptr<const HttpClientBuilder> builder,
                                QList<std::shared_ptr<BaseInterceptor>> interceptors = {});
};

} // namespace tervane::data
