/*
 * Translates between the session state and the name kept in the preferences; a failed write
 * becomes an exception.
 */
#include "data/local_settings/session_repository_impl.h"

#include "data/preferences/app_preferences.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/preferences_write_error.h"
#include "shared/enums/shared_enums.h"

namespace tervane::data {

SessionRepositoryImpl::SessionRepositoryImpl(std::shared_ptr<AppPreferences> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<std::optional<domain::SessionState>> SessionRepositoryImpl::fetchState()
{
    // A missing value and an unknown name both end as nullopt, so a caller cannot tell them apart.
    const auto stored = _preferences->sessionState();
    if (!stored)
        co_return std::nullopt;
    // Names match exactly; "Guest" is no state.
    co_return shared::enumFromName<domain::SessionState>(*stored);
}

QCoro::Task<> SessionRepositoryImpl::saveState(domain::SessionState state)
{
    // Held by the coroutine itself, so the write does not depend on the repository staying alive.
    auto preferences = _preferences;
    if (!co_await preferences->saveSessionState(shared::enumName(state)))
        throw PreferencesWriteError(keys::sessionState);
}

} // namespace tervane::data
