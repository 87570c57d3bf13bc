#pragma once

#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// Validation and formatting rules that forms and screens share.
namespace tervane::app {

[[nodiscard]] bool isValidPassword(const QString &text);
[[nodiscard]] bool isValidEmail(const QString &text);
[[nodiscard]] bool isValidProxyHost(const QString &text);
[[nodiscard]] bool isValidProxyPort(const QString &text);

// The word to put after a count of hours, days or months.
[[nodiscard]] QString timePlural(qint64 count, shared::TimeUnit unit, const shared::AppLocalizations &l10n);

// A date-time as the server writes it (ISO 8601, "T" or a blank between date and time, optional
// fraction and zone; without a zone it is local time). Nothing when the text is not one.
[[nodiscard]] std::optional<QDateTime> parseServerDateTime(const QString &text);

// From now to the moment in the text; zero when the text is empty or unreadable, negative when past.
[[nodiscard]] std::chrono::milliseconds getRemainingTime(const QString &dateText, const QDateTime &now);
// "D day-word H hour-word", e.g. "2 days 5 hours".
[[nodiscard]] QString getStringDyasAndHours(std::chrono::milliseconds duration, const shared::AppLocalizations &l10n);
// Whole days from the first date-time to the second, truncated toward zero; 0 when unreadable.
[[nodiscard]] qint64 getPeriodInDays(const QString &from, const QString &to);
// The date-time formatted with a date pattern ("dd.MM.yyyy", "HH:mm", "d MMMM", "EEE"); empty
// when the text cannot be read, so an unknown date never shows as today.
[[nodiscard]] QString formatterDate(const QString &dateText, const QString &pattern, const QLocale &locale = QLocale());

// 512B, 1.5KB, 150KB, 1.0GB: up to four divisions by 1024, one decimal below 100 after a division.
[[nodiscard]] QString formatProxyTraffic(qint64 bytes);

} // namespace tervane::app
