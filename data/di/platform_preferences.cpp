#include "data/di/platform_preferences.h"

#include "data/preferences/app_preferences.h"

namespace tervane::data {

namespace {
std::shared_ptr<AppPreferences> &opened()
{
    static std::shared_ptr<AppPreferences> preferences;
    return preferences;
}
} // namespace

QCoro::Task<std::shared_ptr<AppPreferences>> PlatformPreferences::instance(QString directory)
{
    auto &preferences = opened();
    if (!preferences)
        preferences = AppPreferences::open(directory.isEmpty() ? AppPreferences::defaultDirectory() : directory);
    // A copy: g++ 12 moves a named reference out in co_return, which would forget the opened store.
    std::shared_ptr<AppPreferences> result = preferences;
    co_return result;
}

void PlatformPreferences::resetForTesting()
{
    opened().reset();
}

void PlatformPreferences::useForTesting(std::shared_ptr<AppPreferences> preferences)
{
    opened() = std::move(preferences);
}

} // namespace tervane::data
