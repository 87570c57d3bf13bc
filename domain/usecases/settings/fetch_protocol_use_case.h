/*
 * Reads the protocol through the settings repository and returns its task. The value is a plain
 * string that is neither parsed nor checked here.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchProtocolUseCase {
public:
    explicit FetchProtocolUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<QString>> execute() const
    {
        return _repository->fetchProtocol();
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
