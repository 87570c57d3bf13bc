/*
 * Passes the developer settings through to the preferences and keeps the stored server flavour in
 * step with the active base URL. Reading a known flavour or saving one sends the URL switcher back
 * to its primary address. A save runs in a fixed order: store the name, reset the URL, then erase
 * the session data if the servers change.
 */
#include "data/local_settings/debug_settings_repository_impl.h"

#include "data/network/api_base_url_switcher.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/preferences_write_error.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/logging/log.h"

namespace tervane::data {

namespace {
const QString debugSettingsLog = QStringLiteral("DebugSettingsRepository");
}

DebugSettingsRepositoryImpl::DebugSettingsRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                                         std::shared_ptr<ApiBaseUrlSwitcher> baseUrlSwitcher,
                                                         std::shared_ptr<const shared::RuntimeFlavor> flavor)
    : _preferences(std::move(preferences))
    , _baseUrlSwitcher(std::move(baseUrlSwitcher))
    , _flavor(std::move(flavor))
{
}

QCoro::Task<domain::DebugSettingsModel> DebugSettingsRepositoryImpl::fetchDebugSettings()
{
    // The local copy lives in the coroutine frame, so the preferences outlive a repository
    // destroyed while the call is suspended.
    auto preferences = _preferences;
    co_return co_await preferences->debugSettings();
}

QCoro::Task<> DebugSettingsRepositoryImpl::updateDebugSettings(domain::DebugSettingsModel settings)
{
    auto preferences = _preferences;
    if (!co_await preferences->saveDebugSettings(std::move(settings)))
        throw PreferencesWriteError(QStringLiteral("TervaneDebug*"));
}

std::optional<shared::Flavor> DebugSettingsRepositoryImpl::fetchServerFlavor()
{
    const auto stored = _preferences->debugServerFlavor();
    if (!stored)
        return std::nullopt;
    for (const auto flavor : {shared::Flavor::develop, shared::Flavor::production}) {
        if (*stored == shared::flavorName(flavor)) {
            _baseUrlSwitcher->resetToPrimary();
            return flavor;
        }
    }
    // An unknown name reads like nothing stored and leaves the active URL alone.
    return std::nullopt;
}

QCoro::Task<bool> DebugSettingsRepositoryImpl::updateServerFlavor(shared::Flavor flavor)
{
    auto preferences = _preferences;
    auto switcher = _baseUrlSwitcher;
    // Compared before the first suspension, because the shared runtime flavour can change while
    // the save is pending.
    const bool changesServers = flavor != _flavor->flavor();
    const bool saved = co_await preferences->saveDebugServerFlavor(shared::flavorName(flavor));
    if (!saved)
        co_return false;
    switcher->resetToPrimary();
    // The flavour is already stored here, so a failed erase is logged and the result stays true.
    if (changesServers && !co_await preferences->clearCurrentUserData())
        shared::Log::e(QStringLiteral("The session data of the previous servers was not fully erased"), debugSettingsLog);
    co_return true;
}

} // namespace tervane::data
