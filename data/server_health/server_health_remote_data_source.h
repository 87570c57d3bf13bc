/*
 * Puts the remote service behind the data source interface.
 */
#pragma once

#include "data/server_health/server_health_data_source.h"

#include <memory>

namespace tervane::data {

// Enough for the shared_ptr member; the .cpp includes the full type to call it.
class ServerHealthRemoteService;

class ServerHealthRemoteDataSource final : public ServerHealthDataSource {
public:
    explicit ServerHealthRemoteDataSource(std::shared_ptr<ServerHealthRemoteService> service);

    QCoro::Task<bool> checkServerHealth(QString baseUrl) override;

private:
    std::shared_ptr<ServerHealthRemoteService> _service;
};

} // namespace tervane::data
