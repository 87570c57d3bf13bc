#pragma once

#include "domain/repositories/session_repository.h"

#include <memory>

namespace tervane::data {

class AppPreferences;

// The session state, stored by name under "TervaneSessionState".
class SessionRepositoryImpl final : public domain::SessionRepository {
public:
    explicit SessionRepositoryImpl(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<std::optional<domain::SessionState>> fetchState() override;
    // Throws PreferencesWriteError when the state was not stored, so nobody publishes a state
    // that would be lost at the next start.
    QCoro::Task<> saveState(domain::SessionState state) override;

private:
    std::shared_ptr<AppPreferences> _preferences;
};

} // namespace tervane::data
