#pragma once

#include "domain/repositories/server_health_repository.h"

#include <memory>

namespace tervane::domain {

class CheckServerHealthUseCase {
public:
    explicit CheckServerHealthUseCase(std::shared_ptr<ServerHealthRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute() const
    {
        return _repository->checkServerHealth();
    }

private:
    std::shared_ptr<ServerHealthRepository> _repository;
};

} // namespace tervane::domain
