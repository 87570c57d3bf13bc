#include "shared/l10n/localization.h"

#include "shared/di/service_locator.h"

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

QString tr2(const QString &russian, const QString &english)
{
    const auto service = ServiceLocator::instance().tryGet<LocalizationService>();
    return service ? service->tr2(russian, english) : english;
}

} // namespace tervane::shared

#include "moc_localization.cpp"
