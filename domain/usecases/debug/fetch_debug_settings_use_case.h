/*
 * Reads debug settings through the DebugSettingsRepository. The settings come as a task to be
 * awaited, while the server flavor is returned at once as an optional, so callers must handle its
 * absence.
 */
#pragma once

#include "domain/repositories/debug_settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchDebugSettingsUseCase {
public:
    explicit FetchDebugSettingsUseCase(std::shared_ptr<DebugSettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<DebugSettingsModel> execute() const { return _repository->fetchDebugSettings(); }
    [[nodiscard]] std::optional<shared::Flavor> fetchServerFlavor() const { return _repository->fetchServerFlavor(); }

private:
    std::shared_ptr<DebugSettingsRepository> _repository;
};

} // namespace tervane::domain
