#pragma once

#include <QString>

namespace tervane::app {

enum class AppOS { linux, windows, macos, android, ios };
enum class AppFormFactor { desktop, phone };

[[nodiscard]] QString toString(AppOS os);
[[nodiscard]] QString toString(AppFormFactor formFactor);

// The operating system and form factor, fixed once at start-up and only read afterwards.
class AppPlatformConfig {
public:
    AppPlatformConfig() = delete;

    // Fixes both fields; a second call changes nothing.
    static void init();
    [[nodiscard]] static AppOS os();
    [[nodiscard]] static AppFormFactor formFactor();
    [[nodiscard]] static bool isDesktop() { return formFactor() == AppFormFactor::desktop; }
    [[nodiscard]] static bool isInitialized();

private:
    [[nodiscard]] static AppFormFactor _detectFormFactor(AppOS os);
};

} // namespace tervane::app
