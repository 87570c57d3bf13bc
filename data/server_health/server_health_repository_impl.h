#pragma once

#include "domain/repositories/server_health_repository.h"

#include <memory>

namespace tervane::data {

class ApiBaseUrlSwitcher;
class ServerHealthDataSource;

// Probes the flavour's base URLs in order, one at a time, and makes the first healthy one active.
class ServerHealthRepositoryImpl final : public domain::ServerHealthRepository {
public:
    ServerHealthRepositoryImpl(std::shared_ptr<ServerHealthDataSource> dataSource,
                               std::shared_ptr<ApiBaseUrlSwitcher> switcher);

    // True when some URL answered (it is now active); false, with the switcher unchanged, when
    // none did.
    QCoro::Task<shared::Result<bool>> checkServerHealth() override;

private:
    std::shared_ptr<ServerHealthDataSource> _dataSource;
    std::shared_ptr<ApiBaseUrlSwitcher> _switcher;
};

} // namespace tervane::data
