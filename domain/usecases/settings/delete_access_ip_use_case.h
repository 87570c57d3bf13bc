/*
 * Forwards an access IP's id to the settings repository for deletion and returns its task. The
 * id's range is not checked here, so zero and negative values pass through.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class DeleteAccessIPUseCase {
public:
    explicit DeleteAccessIPUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(qint64 accessIpId) const
    {
        return _repository->deleteAccessIp(accessIpId);
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
