#pragma once

#include "data/network/base_interceptor.h"

#include <memory>

namespace tervane::data {

class AppPreferences;

// Adds "Authorization: Bearer <token>" when an access token is stored.
class AccessTokenInterceptor final : public BaseInterceptor {
public:
    explicit AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<RequestAction> onRequest(HttpRequest request) override;

private:
    std::shared_ptr<AppPreferences> _preferences;
};

} // namespace tervane::data
