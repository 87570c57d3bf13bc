#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tervane::data {

class ApiBaseUrlSwitcher;
class HttpClientBuilder;

class ServerHealthRemoteService {
public:
    ServerHealthRemoteService(std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                              std::shared_ptr<const HttpClientBuilder> builder);
    virtual ~ServerHealthRemoteService() = default;

    // True when GET "/health-check" on the URL answers with a success status; never throws.
    virtual QCoro::Task<bool> checkServerHealth(QString baseUrl);

private:
    std::shared_ptr<ApiBaseUrlSwitcher> _switcher;
    std::shared_ptr<const HttpClientBuilder> _builder;
};

} // namespace tervane::data
