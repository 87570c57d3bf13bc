/*
 * Writes debug settings through the DebugSettingsRepository. The settings and the server flavor
 * are saved by separate calls: the first finishes without a value, the second gives a bool that
 * the caller has to check.
 */
#pragma once

#include "domain/repositories/debug_settings_repository.h"

#include <memory>

namespace tervane::domain {

class UpdateDebugSettingsUseCase {
public:
    explicit UpdateDebugSettingsUseCase(std::shared_ptr<DebugSettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<> execute(DebugSettingsModel settings) const
    {
        return _repository->updateDebugSettings(std::move(settings));
    }
    [[nodiscard]] QCoro::Task<bool> updateServerFlavor(shared::Flavor flavor) const
    {
        return _repository->updateServerFlavor(flavor);
    }

private:
    std::shared_ptr<DebugSettingsRepository> _repository;
};

} // namespace tervane::domain
