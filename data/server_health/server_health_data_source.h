#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace tervane::data {

class ServerHealthDataSource {
public:
    virtual ~ServerHealthDataSource() = default;
    // True when the base URL answers its health check.
    virtual QCoro::Task<bool> checkServerHealth(QString baseUrl) = 0;
};

} // namespace tervane::data
