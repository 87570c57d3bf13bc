#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchUserUseCase {
public:
    explicit FetchUserUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<UserModel>> execute() const
    {
        return _repository->fetchUser();
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
