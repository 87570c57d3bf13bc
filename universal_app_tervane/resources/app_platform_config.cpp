#include "resources/app_platform_config.h"

#include <stdexcept>

namespace tervane::app {

namespace {
struct PlatformState {
    bool initialized = false;
    AppOS os = AppOS::linux;
    AppFormFactor formFactor = AppFormFactor::desktop;
};

PlatformState &state()
{
    static PlatformState value;
    return value;
}
} // namespace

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

void AppPlatformConfig::init()
{
    auto &current = state();
    if (current.initialized)
        return;
    current.initialized = true;
    current.os = AppOS::linux;
    current.formFactor = _detectFormFactor(current.os);
}

AppFormFactor AppPlatformConfig::_detectFormFactor(AppOS os)
{
    // Only tests may look at the phone layout on this build; users always get the desktop one.
    if (qEnvironmentVariableIsSet("TERVANE_TEST") && qEnvironmentVariable("TERVANE_FORM_FACTOR") == u"phone")
        return AppFormFactor::phone;
    return os == AppOS::android || os == AppOS::ios ? AppFormFactor::phone : AppFormFactor::desktop;
}

AppOS AppPlatformConfig::os()
{
    if (!state().initialized)
        throw std::logic_error("AppPlatformConfig.os read before init");
    return state().os;
}

AppFormFactor AppPlatformConfig::formFactor()
{
    if (!state().initialized)
        throw std::logic_error("AppPlatformConfig.formFactor read before init");
    return state().formFactor;
}

bool AppPlatformConfig::isInitialized()
{
    return state().initialized;
}

} // namespace tervane::app
