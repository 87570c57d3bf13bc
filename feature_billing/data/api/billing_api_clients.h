#pragma once

#include "data/network/app_server_api_clients.h"

namespace tervane::billing {

// The web-API clients of billing: failover, re-login on 401, the access token, 90 s timeouts,
// the active base URL. One of each for the process.
class BalanceAppServerApiClient final : public data::TokenAppServerApiClient {
public:
    using TokenAppServerApiClient::TokenAppServerApiClient;
};

class ExtendAppServerApiClient final : public data::TokenAppServerApiClient {
public:
    using TokenAppServerApiClient::TokenAppServerApiClient;
};

} // namespace tervane::billing
