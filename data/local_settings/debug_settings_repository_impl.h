#pragma once

#include "domain/repositories/debug_settings_repository.h"

#include <memory>

namespace tervane::shared {
class RuntimeFlavor;
}

namespace tervane::data {

class AppPreferences;
class ApiBaseUrlSwitcher;

// The developer settings and the developer override of the server flavour.
class DebugSettingsRepositoryImpl final : public domain::DebugSettingsRepository {
public:
    DebugSettingsRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                std::shared_ptr<ApiBaseUrlSwitcher> baseUrlSwitcher,
                                std::shared_ptr<const shared::RuntimeFlavor> flavor);

    QCoro::Task<domain::DebugSettingsModel> fetchDebugSettings() override;
    // Throws PreferencesWriteError when not every value was stored.
    QCoro::Task<> updateDebugSettings(domain::DebugSettingsModel settings) override;
    // A stored flavour also puts the REST client back on its first base URL.
    [[nodiscard]] std::optional<shared::Flavor> fetchServerFlavor() override;
    // On success the REST client goes back to its first base URL. Moving to another flavour
    // also erases the tokens and the account password: they belong to the other servers.
    QCoro::Task<bool> updateServerFlavor(shared::Flavor flavor) override;

private:
    std::shared_ptr<AppPreferences> _preferences;
    std::shared_ptr<ApiBaseUrlSwitcher> _baseUrlSwitcher;
    std::shared_ptr<const shared::RuntimeFlavor> _flavor;
};

} // namespace tervane::data
