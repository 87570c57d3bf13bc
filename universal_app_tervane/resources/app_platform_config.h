#pragma once

#include "resources/program_options.h"

#include <QString>

namespace tervane::app {

enum class AppOS { linux, windows, macos, android, ios };
enum class AppFormFactor { desktop, phone };

[[nodiscard]] QString toString(AppOS os);
[[nodiscard]] QString toString(AppFormFactor formFactor);

// The operating system and form factor, fixed once at start-up and handed to what reads them.
class AppPlatformConfig {
public:
    // The platform this build runs on; the test entry may ask for the phone layout.
    explicit AppPlatformConfig(const ProgramOptions &options = {});

    [[nodiscard]] AppOS os() const { return _os; }
    [[nodiscard]] AppFormFactor formFactor() const { return _formFactor; }
    [[nodiscard]] bool isDesktop() const { return _formFactor == AppFormFactor::desktop; }

private:
    [[nodiscard]] static AppFormFactor _detectFormFactor(AppOS os, const ProgramOptions &options);

    AppOS _os;
    AppFormFactor _formFactor;
};

} // namespace tervane::app
