/*
 * Shows an error snack bar naming the kept copy of a damaged preferences file; without such a copy
 * it returns and leaves the navigation alone.
 */
#include "app/shell/preferences_notice.h"

#include "app/navigation/navigation_service.h"
#include "data/preferences/app_preferences.h"
#include "shared/l10n/localization.h"

namespace tervane::app {

namespace {
// Long enough to read a file's path.
constexpr int noticeSeconds = 12;
} // namespace

void tellAboutDamagedPreferences(const data::AppPreferences &preferences, NavigationService &navigation,
                                 const shared::AppLocalizations &l10n)
{
    const auto copy = preferences.damagedCopy();
    if (!copy)
        return;
    // Both texts are built with the copy's name filled in, and pick then chooses between them by
    // language.
    navigation.showSnackBar(
        l10n.pick(QStringLiteral("Файл настроек был повреждён и сохранён как «%1». Настройки начаты заново.")
                      .arg(*copy),
                  QStringLiteral("The preferences file was damaged and was kept as “%1”. The settings start afresh.")
                      .arg(*copy)),
        noticeSeconds, SnackBarType::error);
}

} // namespace tervane::app
