/*
 * Passes language and theme state from LocaleService to the views without keeping a copy: the
 * getters here ask the service on each call, and its change signals are re-emitted as the store's
 * own, so a binding that re-reads after a signal gets the current value. The service is held
 * weakly, and once it is destroyed the getters return fixed fallbacks. A change goes the other
 * way, from a language code through the enum to the service.
 */
#include "app/logic/locale/locale_store.h"

#include "app/logic/locale/locale_service.h"
#include "shared/async/spawn.h"

namespace tervane::app {

LocaleStore::LocaleStore(LocaleService *service, bool isPhone, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _isPhone(isPhone)
{
    connect(service, &LocaleService::isDarkModeChanged, this, &LocaleStore::isDarkModeChanged);
    connect(service, &LocaleService::isSystemModeChanged, this, &LocaleStore::isSystemModeChanged);
    connect(service, &LocaleService::selectLocalizationChanged, this, &LocaleStore::selectLocalizationChanged);
    // This one signal serves the selectedLanguageCode property too, since the code is computed
    // from selectedLanguage() and has no signal of its own.
    connect(service, &LocaleService::selectedLanguageChanged, this, &LocaleStore::selectedLanguageChanged);
    connect(service, &LocaleService::isLoadingLocaleChanged, this, &LocaleStore::isLoadingLocaleChanged);
}

bool LocaleStore::isDarkMode() const
{
    return _service && _service->isDarkMode();
}

bool LocaleStore::isSystemMode() const
{
    return _service && _service->isSystemMode();
}

QString LocaleStore::selectLocalization() const
{
    return _service ? _service->selectLocalization() : QStringLiteral("ru");
}

shared::LocaleEnum LocaleStore::selectedLanguage() const
{
    return _service ? _service->selectedLanguage() : shared::LocaleEnum::en;
}

QString LocaleStore::selectedLanguageCode() const
{
    return shared::languageCode(selectedLanguage());
}

bool LocaleStore::isLoadingLocale() const
{
    return _service && _service->isLoadingLocale();
}

QCoro::Task<> LocaleStore::changeLocalization(shared::LocaleEnum value)
{
    // The weak pointer is copied into the coroutine, and no member is touched after the wait
    // begins, so the store may be destroyed while the change is running.
    QPointer<LocaleService> service = _service;
    if (service)
        co_await service->changeLocalization(value);
}

void LocaleStore::changeLanguage(const QString &languageCode)
{
    // The code becomes an enum value before the coroutine is created, so nothing in the coroutine
    // refers to the caller's string.
    shared::spawn(changeLocalization(shared::localeFromLanguageCode(languageCode)));
}

QString LocaleStore::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // One arg() call with all five strings substitutes in a single pass, so a value that itself
    // contains "%1" is not expanded again.
    return QStringLiteral("isDarkMode: %1,\nisSystemMode: %2,\nselectLocalization: %3,\nselectedLanguage: %4,\n"
                          "isLoadingLocale: %5\n    ")
        .arg(flag(isDarkMode()), flag(isSystemMode()), selectLocalization(), shared::toString(selectedLanguage()),
             flag(isLoadingLocale()));
}

} // namespace tervane::app

#include "moc_locale_store.cpp"
