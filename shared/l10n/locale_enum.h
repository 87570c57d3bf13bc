#pragma once

#include <QString>

namespace tervane::shared {

enum class LocaleEnum { ru, en };

[[nodiscard]] QString languageCode(LocaleEnum value);
[[nodiscard]] QString secondCode(LocaleEnum value);
[[nodiscard]] QString countryCode(LocaleEnum value);
[[nodiscard]] QString toString(LocaleEnum value);
// The first value whose language code equals the code in lower case; en when none does.
[[nodiscard]] LocaleEnum localeFromLanguageCode(const QString &code);
// Replaces the platform's deprecated language codes ("iw" -> "he", ...) by their current ones.
[[nodiscard]] QString canonicalLanguageCode(const QString &code);

} // namespace tervane::shared
