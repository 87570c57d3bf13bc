#pragma once

namespace tervane::data {
class AppPreferences;
}

namespace tervane::shared {
class AppLocalizations;
}

namespace tervane::app {

class NavigationService;

// Tells the user, once the window shows, that this start found the preferences file damaged and
// moved it aside (the settings start afresh; the copy keeps what it held). Only the start that
// moved the file tells; a later one has nothing to say.
void tellAboutDamagedPreferences(const data::AppPreferences &preferences, NavigationService &navigation,
                                 const shared::AppLocalizations &l10n);

} // namespace tervane::app
