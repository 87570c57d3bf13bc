#include "data/di/platform_preferences.h"

#include "data/preferences/app_preferences.h"

namespace tervane::data {

PlatformPreferences::PlatformPreferences(QString directory)
    : _opener([directory = std::move(directory)] {
        return AppPreferences::open(directory.isEmpty() ? AppPreferences::defaultDirectory() : directory);
    })
{
}

PlatformPreferences::PlatformPreferences(Opener opener)
    : _opener(std::move(opener))
{
}

QCoro::Task<std::shared_ptr<AppPreferences>> PlatformPreferences::open()
{
    if (!_opened)
        _opened = _opener();
    // A copy: g++ 12 moves a named reference out in co_return, which would forget the opened store.
    std::shared_ptr<AppPreferences> result = _opened;
    co_return result;
}

} // namespace tervane::data
