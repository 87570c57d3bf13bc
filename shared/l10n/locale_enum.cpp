/*
 * Maps the two supported interface languages to their codes, and language codes back to a locale.
 * English is the fallback in both directions. The last function stands apart: it replaces
 * deprecated language codes for any language, not just these two.
 */
#include "shared/l10n/locale_enum.h"

#include <QHash>

namespace tervane::shared {

QString languageCode(LocaleEnum value)
{
    return value == LocaleEnum::ru ? QStringLiteral("ru") : QStringLiteral("en");
}

QString secondCode(LocaleEnum value)
{
    return value == LocaleEnum::ru ? QStringLiteral("RU") : QStringLiteral("EN");
}

QString countryCode(LocaleEnum value)
{
    return value == LocaleEnum::ru ? QStringLiteral("RU") : QStringLiteral("US");
}

QString toString(LocaleEnum value)
{
    return QStringLiteral("LocaleEnum.") + languageCode(value);
}

LocaleEnum localeFromLanguageCode(const QString &code)
{
    // Only the bare code matches, in any letter case: "RU" gives ru, but "ru-RU" gives en.
    return code.toLower() == QStringLiteral("ru") ? LocaleEnum::ru : LocaleEnum::en;
}

QString canonicalLanguageCode(const QString &code)
{
    static const QHash<QString, QString> deprecated{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")}, {QStringLiteral("sh"), QStringLiteral("sr")},
        {QStringLiteral("tl"), QStringLiteral("fil")},
    };
    // The input doubles as the default, so "iw" becomes "he" while "de" passes through unchanged.
    // Keys are lower case and matched exactly, so "IW" is also returned as it came.
    return deprecated.value(code, code);
}

} // namespace tervane::shared
