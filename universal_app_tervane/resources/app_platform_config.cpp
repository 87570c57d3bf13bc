#include "resources/app_platform_config.h"

namespace tervane::app {

QString toString(AppOS os)
{
    static const char *const names[] = {"linux", "windows", "macos", "android", "ios"};
    return QStringLiteral("AppOS.") + QLatin1String(names[static_cast<int>(os)]);
}

QString toString(AppFormFactor formFactor)
{
    return formFactor == AppFormFactor::desktop ? QStringLiteral("AppFormFactor.desktop")
                                                : QStringLiteral("AppFormFactor.phone");
}

AppPlatformConfig::AppPlatformConfig(const ProgramOptions &options)
    : _os(AppOS::linux)
    , _formFactor(_detectFormFactor(_os, options))
{
}

AppFormFactor AppPlatformConfig::_detectFormFactor(AppOS os, const ProgramOptions &options)
{
    // Only the test entry may ask for the phone layout on this build; users always get the desktop one.
    if (options.phoneFormFactor)
        return AppFormFactor::phone;
    return os == AppOS::android || os == AppOS::ios ? AppFormFactor::phone : AppFormFactor::desktop;
}

} // namespace tervane::app
