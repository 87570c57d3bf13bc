/*
 * Reads the localisation and theme flags from the preferences and writes the localisation back,
 * turning a failed write into a log entry.
 */
#include "data/local_settings/locale_repository_impl.h"

#include "data/preferences/app_preferences.h"
#include "shared/logging/log.h"

namespace tervane::data {

LocaleRepositoryImpl::LocaleRepositoryImpl(std::shared_ptr<AppPreferences> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<QString> LocaleRepositoryImpl::fetchLocalization()
{
    co_return _preferences->localization();
}

QCoro::Task<> LocaleRepositoryImpl::updateLocalization(QString languageCode)
{
    auto preferences = _preferences;
    // The code is passed without a move because the log message still needs it after the write.
    if (!co_await preferences->saveLocalization(languageCode))
        shared::Log::e(QStringLiteral("The localisation \"%1\" was not stored").arg(languageCode),
                       QStringLiteral("LocaleRepository"));
}

QCoro::Task<std::pair<bool, bool>> LocaleRepositoryImpl::fetchIsDarkMode()
{
    co_return _preferences->getIsDarkMode();
}

} // namespace tervane::data
