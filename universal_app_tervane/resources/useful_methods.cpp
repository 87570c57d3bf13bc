/*
 * Checks text typed into forms, reads server date-times, and turns counts, durations, dates and
 * byte totals into display text. Every function that takes a date as text goes through
 * parseServerDateTime, so one pattern decides what is readable and each caller picks its own
 * result for the rest. Nothing is kept between calls except constant tables and patterns built
 * once.
 */
#include "resources/useful_methods.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <cstdlib>

namespace tervane::app {

using shared::AppLocalizations;
using shared::TimeUnit;

bool isValidPassword(const QString &text)
{
    static const QRegularExpression emailShape(QStringLiteral(R"(\A[\w.-]+@([\w-]+\.)+[\w-]{2,4}\z)"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression digit(QStringLiteral(R"(\d)"));
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-ЯеЁ]"));
    return text.size() >= 8 && !emailShape.match(text).hasMatch() && upper.match(text).hasMatch()
           && lower.match(text).hasMatch() && digit.match(text).hasMatch() && !text.contains(QLatin1Char(' '))
           && !cyrillic.match(text).hasMatch();
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"re(\A(?=.{1,64}@.{3,255}\z)([a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+)*)@((?:(?!-)[a-zA-Z0-9-]{1,63}(?<!-)\.)+[a-zA-Z]{2,})\z)re"));
    return pattern.match(text).hasMatch();
}

bool isValidProxyHost(const QString &text)
{
    QHostAddress address;
    // A "%" introduces an IPv6 scope, as in "fe80::1%eth0"; such text is refused, since the host
    // name pattern below has no "%" either.
    if (!text.contains(QLatin1Char('%')) && address.setAddress(text))
        return true;
    // A label holds 1 to 63 characters (1 + 61 + 1) with no hyphen at either end. One label is
    // enough, so "localhost" passes.
    static const QRegularExpression hostName(QStringLiteral(
        R"(\A(?=.{1,253}\z)(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)(?:\.(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?))*\z)"));
    return hostName.match(text).hasMatch();
}

bool isValidProxyPort(const QString &text)
{
    // Ten digits fit a qint64, so the conversion below cannot overflow. A sign passes this test:
    // "+80" gives 80, while "-1" falls to the range check.
    static const QRegularExpression integer(QStringLiteral(R"(\A[+-]?\d{1,10}\z)"));
    if (!integer.match(text).hasMatch())
        return false;
    const qint64 port = text.toLongLong();
    return port >= 1 && port <= 65535;
}

QString timePlural(qint64 count, TimeUnit unit, const AppLocalizations &l10n)
{
    struct Words {
        const char *one, *few, *many, *englishOne, *englishMany;
    };
    // Indexed by the unit's numeric value, so the rows must keep the order of TimeUnit's
    // enumerators.
    static const Words words[] = {
        {"час", "часа", "часов", "hour", "hours"},
        {"день", "дня", "дней", "day", "days"},
        {"месяц", "месяца", "месяцев", "month", "months"},
    };
    const Words &w = words[static_cast<int>(unit)];
    if (!l10n.isRussian())
        return QString::fromUtf8(std::llabs(count) == 1 ? w.englishOne : w.englishMany);
    // Russian chooses the form by the last two digits: 21 takes "день", 22 "дня" and 25 "дней".
    const qint64 r100 = ((count % 100) + 100) % 100;
    const qint64 r10 = r100 % 10;
    // Must come before the last-digit tests, or 12 would be treated like 2 and get "дня" instead
    // of "дней".
    if (r100 >= 11 && r100 <= 14)
        return QString::fromUtf8(w.many);
    if (r10 == 1)
        return QString::fromUtf8(w.one);
    if (r10 >= 2 && r10 <= 4)
        return QString::fromUtf8(w.few);
    return QString::fromUtf8(w.many);
}

std::optional<QDateTime> parseServerDateTime(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        R"(\A(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?\z)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = iso.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The digits are a fraction, so they are padded on the right: ".5" is 500 ms, and ".123456" is
    // cut to 123.
    const int ms = match.captured(7).isEmpty() ? 0 : match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    // Groups absent from the match convert to 0, so a bare date means midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), ms);
    // The pattern checks digits only; month 13 or hour 24 is caught here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QStringLiteral("Z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    // Without the colon, "+05:30" and "+0530" both give 5 * 3600 + 30 * 60 = 19800 seconds; "+03"
    // has no minute digits and gives 10800.
    const int offset = sign * (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

std::chrono::milliseconds getRemainingTime(const QString &dateText, const QDateTime &now)
{
    const auto moment = parseServerDateTime(dateText);
    if (!moment)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(now.msecsTo(*moment));
}

QString getStringDyasAndHours(std::chrono::milliseconds duration, const AppLocalizations &l10n)
{
    // Minutes are dropped: 53 h 40 min counts as 53 hours, shown as 2 days and 5 hours.
    const qint64 totalHours = std::chrono::duration_cast<std::chrono::hours>(duration).count();
    const qint64 days = totalHours / 24;
    const qint64 hours = ((totalHours % 24) + 24) % 24;
    return QStringLiteral("%1 %2 %3 %4")
        .arg(days)
        .arg(timePlural(days, TimeUnit::day, l10n))
        .arg(hours)
        .arg(timePlural(hours, TimeUnit::hour, l10n));
}

qint64 getPeriodInDays(const QString &from, const QString &to)
{
    const auto start = parseServerDateTime(from);
    const auto end = parseServerDateTime(to);
    if (!start || !end)
        return 0;
    // A day is 24 elapsed hours, whatever the calendar dates: 47 hours give 1.
    return start->msecsTo(*end) / (24LL * 3600 * 1000);
}

QString formatterDate(const QString &dateText, const QString &pattern, const QLocale &locale)
{
    const auto moment = parseServerDateTime(dateText);
    if (!moment)
        return {};
    // Day-of-week letters differ between the server-side pattern style and Qt's.
    QString qtPattern = pattern;
    // The longer run goes first, otherwise "EEEE" would become "dddE".
    qtPattern.replace(QStringLiteral("EEEE"), QStringLiteral("dddd"));
    qtPattern.replace(QStringLiteral("EEE"), QStringLiteral("ddd"));
    qtPattern.replace(QLatin1Char('a'), QStringLiteral("AP"));
    return locale.toString(*moment, qtPattern);
}

QString formatProxyTraffic(qint64 bytes)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes);
    int divisions = 0;
    // The limit of four keeps the index inside the units table, so larger amounts stay in TB, as
    // in "2048TB".
    while (value >= 1024 && divisions < 4) {
        value /= 1024;
        ++divisions;
    }
    const bool oneDecimal = divisions > 0 && value < 100;
    return QString::number(value, 'f', oneDecimal ? 1 : 0) + QLatin1String(units[divisions]);
}

} // namespace tervane::app
