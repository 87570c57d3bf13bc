#pragma once

#include "data/network/rest_api_client.h"

namespace tervane::data {

// One probe of one base URL: no failover, no token, 5 s timeouts, no redirects.
class ServerHealthAppServerApiClient final : public RestApiClient {
public:
    static constexpr std::chrono::milliseconds timeout{5000};

    ServerHealthAppServerApiClient(QString baseUrl, std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                   std::shared_ptr<const HttpClientBuilder> builder);
};

} // namespace tervane::data
