/*
 * Declares a QObject facade whose properties are read-only: QML reads the flags and reacts to
 * their signals, while the only change it can ask for is a language, through the invokable method.
 * The store owns none of the state except the phone flag.
 */
#pragma once

#include "shared/l10n/locale_enum.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace tervane::app {

class LocaleService;

// The root store of the language and theme flags, mirroring LocaleService for the views.
class LocaleStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool isSystemMode READ isSystemMode NOTIFY isSystemModeChanged)
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY selectLocalizationChanged)
    Q_PROPERTY(QString selectedLanguageCode READ selectedLanguageCode NOTIFY selectedLanguageChanged)
    Q_PROPERTY(bool isLoadingLocale READ isLoadingLocale NOTIFY isLoadingLocaleChanged)
public:
    LocaleStore(LocaleService *service, bool isPhone, QObject *parent = nullptr);

    [[nodiscard]] bool isPhone() const { return _isPhone; }
    [[nodiscard]] bool isDarkMode() const;
    [[nodiscard]] bool isSystemMode() const;
    [[nodiscard]] QString selectLocalization() const;
    // Not a property: QML sees the language as the string of selectedLanguageCode, and the enum is
    // for C++ callers.
    [[nodiscard]] shared::LocaleEnum selectedLanguage() const;
    [[nodiscard]] QString selectedLanguageCode() const;
    [[nodiscard]] bool isLoadingLocale() const;

    // For C++ callers that wait for the change to finish; changeLanguage starts the same work and
    // returns.
    QCoro::Task<> changeLocalization(shared::LocaleEnum value);
    // The language screen's entry: "ru" or "en".
    Q_INVOKABLE void changeLanguage(const QString &languageCode);
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void isDarkModeChanged();
    void isSystemModeChanged();
    void selectLocalizationChanged();
    void selectedLanguageChanged();
    void isLoadingLocaleChanged();

private:
    // Not owned; it turns null by itself when the service is destroyed, which the getters test
    // for.
    QPointer<LocaleService> _service;
    // Set once in the constructor, so its property is CONSTANT and needs no signal.
    bool _isPhone;
};

} // namespace tervane::app
