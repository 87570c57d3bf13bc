/*
 * Stores the localisation handed in and emits localizationChanged after storing it, but only when
 * it differs from the current one.
 */
#include "shared/l10n/localization.h"

namespace tervane::shared {

LocalizationService::LocalizationService(QObject *parent)
    : QObject(parent)
{
}

void LocalizationService::setLocalizations(AppLocalizations value)
{
    if (_current == value)
        return;
    _current = value;
    Q_EMIT localizationChanged();
}

} // namespace tervane::shared

#include "moc_localization.cpp"
