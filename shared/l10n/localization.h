#pragma once

#include "shared/l10n/locale_enum.h"

#include <QObject>
#include <QString>

namespace tervane::shared {

// The localisation in effect: Russian texts when Russian, English otherwise.
class AppLocalizations {
public:
    explicit AppLocalizations(LocaleEnum locale = LocaleEnum::en)
        : _locale(locale)
    {
    }
    // The localisation a view names by its language code ("ru" or "en").
    [[nodiscard]] static AppLocalizations forLanguageCode(const QString &code)
    {
        return AppLocalizations(localeFromLanguageCode(code));
    }

    [[nodiscard]] LocaleEnum locale() const { return _locale; }
    [[nodiscard]] QString localeName() const { return languageCode(_locale); }
    [[nodiscard]] bool isRussian() const { return _locale == LocaleEnum::ru; }
    [[nodiscard]] QString pick(const QString &russian, const QString &english) const
    {
        return isRussian() ? russian : english;
    }
    bool operator==(const AppLocalizations &) const = default;

private:
    LocaleEnum _locale;
};

// Holds the localisation of the latest root-view build, for code that has no view context.
class LocalizationService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName NOTIFY localizationChanged)
public:
    explicit LocalizationService(QObject *parent = nullptr);

    [[nodiscard]] const AppLocalizations &localizations() const { return _current; }
    [[nodiscard]] QString localeName() const { return _current.localeName(); }
    void setLocalizations(AppLocalizations value);

    // The text pair chosen for the current localisation; usable from QML.
    Q_INVOKABLE [[nodiscard]] QString tr2(const QString &russian, const QString &english) const
    {
        return _current.pick(russian, english);
    }

Q_SIGNALS:
    void localizationChanged();

private:
    AppLocalizations _current;
};

} // namespace tervane::shared
