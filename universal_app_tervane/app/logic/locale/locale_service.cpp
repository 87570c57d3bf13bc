/*
 * Keeps the current language and the two theme flags, reading both from storage as soon as it is
 * constructed. Language changes, whether loaded, taken from the platform or chosen, pass through
 * publishLanguage(), which updates the code and the enum together and signals only what differs.
 */
#include "app/logic/locale/locale_service.h"

#include "domain/usecases/locale/fetch_is_dark_mode_use_case.h"
#include "domain/usecases/locale/fetch_localization_use_case.h"
#include "domain/usecases/locale/update_localization_use_case.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"

#include <QLocale>
#include <QPointer>

namespace tervane::app {

LocaleService::LocaleService(UseCases useCases, PlatformLanguage platformLanguage, QObject *parent)
    : QObject(parent)
    , _useCases(std::move(useCases))
    , _platformLanguage(platformLanguage ? std::move(platformLanguage) : PlatformLanguage(&LocaleService::systemLanguage))
{
    shared::spawn(fetchIsDarkMode());
    shared::spawn(fetchLocalization());
}

LocaleService::~LocaleService() = default;

QString LocaleService::systemLanguage()
{
    // Keeps the part before the underscore: "de_DE" gives "de", and a name without one, such as
    // "C", comes back whole.
    return QLocale::system().name().section(QLatin1Char('_'), 0, 0);
}

QCoro::Task<> LocaleService::fetchLocalization()
{
    QPointer<LocaleService> self(this);
    // Copying the shared pointers keeps the use case alive through the wait even if this service
    // is destroyed.
    auto useCases = _useCases;
    QString code = co_await useCases.fetchLocalizationUseCase->execute();
    if (!self)
        co_return;
    // Nothing stored yet: the platform's code is reduced to a supported enum value, and
    // changeLocalization() publishes and stores it, so the next start finds a stored code.
    if (code.isEmpty()) {
        const auto value = shared::localeFromLanguageCode(shared::canonicalLanguageCode(self->_platformLanguage()));
        co_await self->changeLocalization(value);
        if (!self)
            co_return;
        code = shared::languageCode(value);
    }
    self->publishLanguage(code, shared::localeFromLanguageCode(code));
}

QCoro::Task<> LocaleService::changeLocalization(shared::LocaleEnum value)
{
    // Members are used only before the wait, so no guard on "this" is needed afterwards.
    publishLanguage(shared::languageCode(value), value);
    auto useCases = _useCases;
    co_await useCases.updateLocalizationUseCase->execute(shared::languageCode(value));
}

QCoro::Task<> LocaleService::fetchIsDarkMode()
{
    QPointer<LocaleService> self(this);
    auto useCases = _useCases;
    const auto [isDark, isSystem] = co_await useCases.fetchIsDarkModeUseCase->execute();
    if (!self)
        co_return;
    shared::Action action;
    if (self->_isDarkMode != isDark) {
        self->_isDarkMode = isDark;
        shared::notify(self.data(), &LocaleService::isDarkModeChanged);
    }
    if (self->_isSystemMode != isSystem) {
        self->_isSystemMode = isSystem;
        shared::notify(self.data(), &LocaleService::isSystemModeChanged);
    }
}

void LocaleService::publishLanguage(const QString &code, shared::LocaleEnum value)
{
    // With the starting values "ru" and LocaleEnum::en, publishing "en" changes the code but not
    // the enum, so only selectLocalizationChanged fires for the language. The loading flag starts
    // true, and the first publication clears it.
    shared::Action action;
    setIsLoadingLocale(true);
    if (_selectLocalization != code) {
        _selectLocalization = code;
        shared::notify(this, &LocaleService::selectLocalizationChanged);
    }
    if (_selectedLanguage != value) {
        _selectedLanguage = value;
        shared::notify(this, &LocaleService::selectedLanguageChanged);
    }
    setIsLoadingLocale(false);
}

void LocaleService::setIsLoadingLocale(bool value)
{
    if (_isLoadingLocale == value)
        return;
    _isLoadingLocale = value;
    shared::notify(this, &LocaleService::isLoadingLocaleChanged);
}

} // namespace tervane::app

#include "moc_locale_service.cpp"
