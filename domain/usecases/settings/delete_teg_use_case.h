#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class DeleteTegUseCase {
public:
    explicit DeleteTegUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(qint64 tagId) const
    {
        return _repository->deleteTags(tagId);
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
