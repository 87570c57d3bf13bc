/*
 * Passes a protocol label to the settings repository and returns the repository's own task, so its
 * Result reaches the caller unchanged. The repository pointer must not be null.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class ChangeProtocolUseCase {
public:
    explicit ChangeProtocolUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(QString protocolLabel) const
    {
        return _repository->changeProtokol(std::move(protocolLabel));
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
