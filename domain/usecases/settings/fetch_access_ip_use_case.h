#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchAccessIpUseCase {
public:
    explicit FetchAccessIpUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<AccessIpModel>>> execute(QueryMap query) const
    {
        return _repository->fetchAccessIp(std::move(query));
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
