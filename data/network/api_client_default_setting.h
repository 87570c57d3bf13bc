#pragma once

#include <QList>

#include <memory>

namespace tervane::data {

class ApiBaseUrlSwitcher;
class BaseInterceptor;
class HttpClient;

// What every web-API client carries first.
class ApiClientDefaultSetting {
public:
    [[nodiscard]] static QList<std::shared_ptr<BaseInterceptor>>
    requiredInterceptors(const std::shared_ptr<HttpClient> &client, const std::shared_ptr<ApiBaseUrlSwitcher> &switcher);
};

} // namespace tervane::data
