#pragma once

#include "domain/entities/debug_settings_model.h"
#include "shared/constants/env_constants.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tervane::domain {

class DebugSettingsRepository {
public:
    virtual ~DebugSettingsRepository() = default;

    // Every value that was never stored is replaced by its default.
    virtual QCoro::Task<DebugSettingsModel> fetchDebugSettings() = 0;
    virtual QCoro::Task<> updateDebugSettings(DebugSettingsModel settings) = 0;
    // The developer override of the server flavour; immediate.
    [[nodiscard]] virtual std::optional<shared::Flavor> fetchServerFlavor() = 0;
    // Whether the override was stored.
    virtual QCoro::Task<bool> updateServerFlavor(shared::Flavor flavor) = 0;
};

} // namespace tervane::domain
