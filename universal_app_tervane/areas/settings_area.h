#pragma once

#include "areas/area.h"

namespace tervane::app {

class SettingsStore;

// Settings: the hub tab (the desktop's side panel), the account, the user's preferences, and
// the settings store.
[[nodiscard]] Area settingsArea();

// The caller owns what it returns.
[[nodiscard]] SettingsStore *makeSettingsStore(const ShellWiring &wiring);

} // namespace tervane::app
