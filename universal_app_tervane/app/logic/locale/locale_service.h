#pragma once

#include "shared/l10n/locale_enum.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::domain {
class FetchIsDarkModeUseCase;
class FetchLocalizationUseCase;
class UpdateLocalizationUseCase;
} // namespace tervane::domain

namespace tervane::app {

// The language in force (chosen by the user, else the platform's, kept in preferences) and the two
// stored theme flags. One per process.
class LocaleService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool isSystemMode READ isSystemMode NOTIFY isSystemModeChanged)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY selectLocalizationChanged)
    Q_PROPERTY(QString selectedLanguageCode READ selectedLanguageCode NOTIFY selectedLanguageChanged)
    Q_PROPERTY(bool isLoadingLocale READ isLoadingLocale NOTIFY isLoadingLocaleChanged)
public:
    // The platform locale's language code ("de", "ru", ...).
    using PlatformLanguage = std::function<QString()>;

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::FetchLocalizationUseCase> fetchLocalizationUseCase;
        std::shared_ptr<domain::UpdateLocalizationUseCase> updateLocalizationUseCase;
        std::shared_ptr<domain::FetchIsDarkModeUseCase> fetchIsDarkModeUseCase;
    };

    // Starts reading the theme flags and the stored language.
    explicit LocaleService(UseCases useCases, PlatformLanguage platformLanguage = {},
                           QObject *parent = nullptr);
    ~LocaleService() override;

    [[nodiscard]] bool isDarkMode() const { return _isDarkMode; }
    [[nodiscard]] bool isSystemMode() const { return _isSystemMode; }
    [[nodiscard]] QString selectLocalization() const { return _selectLocalization; }
    [[nodiscard]] shared::LocaleEnum selectedLanguage() const { return _selectedLanguage; }
    [[nodiscard]] QString selectedLanguageCode() const { return shared::languageCode(_selectedLanguage); }
    [[nodiscard]] bool isLoadingLocale() const { return _isLoadingLocale; }

    // The stored language; without one the platform's, which is then stored.
    QCoro::Task<> fetchLocalization();
    // Publishes the language at once, then stores it; a storage error reaches the caller.
    QCoro::Task<> changeLocalization(shared::LocaleEnum value);
    QCoro::Task<> fetchIsDarkMode();

    [[nodiscard]] static QString systemLanguage();

Q_SIGNALS:
    void isDarkModeChanged();
    void isSystemModeChanged();
    void selectLocalizationChanged();
    void selectedLanguageChanged();
    void isLoadingLocaleChanged();

private:
    void publishLanguage(const QString &code, shared::LocaleEnum value);
    void setIsLoadingLocale(bool value);

    UseCases _useCases;
    PlatformLanguage _platformLanguage;
    bool _isDarkMode = false;
    bool _isSystemMode = false;
    QString _selectLocalization = QStringLiteral("ru");
    shared::LocaleEnum _selectedLanguage = shared::LocaleEnum::en;
    bool _isLoadingLocale = true;
};

} // namespace tervane::app
