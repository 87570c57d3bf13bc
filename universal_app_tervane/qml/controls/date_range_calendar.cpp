/*
 * Turns dates into month grids and range text, and keeps the range a user is choosing. The
 * date_range functions work on plain QDate values and hold no state; RangeCalendar wraps them for
 * QML, reducing each date-time to its local day and packing cells into maps. DateRangeDraft holds
 * the two ends and the field's text, and its begin, tapDate and textEdited methods all write
 * through setRange and setFieldText, which signal real changes only. Formatting and parsing share
 * one layout, so text written after a tap can be read back by the next edit.
 */
#include "date_range_calendar.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTime>

namespace tervane::app::date_range {

namespace {

// parseRangeText must keep accepting this dash, or a range the draft wrote itself would be
// rejected on the next edit.
const QString separator = QStringLiteral(" \u2014 ");

[[nodiscard]] QDate firstOfMonth(QDate date) { return QDate(date.year(), date.month(), 1); }

} // namespace

QString formatDate(QDate date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString formatRange(QDate start, QDate end) { return formatDate(start) + separator + formatDate(end); }

std::optional<QDate> parseDate(const QString &text)
{
    // Anchoring makes the whole text match, so "01.02.2024x" or a single-digit day is refused.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{2})\\.(\\d{2})\\.(\\d{4})")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks digits alone; 31.02.2024 gets this far and is rejected as an invalid
    // date.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<std::pair<QDate, QDate>> parseRangeText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The spaces around the dash belong to the separator, so each piece reaches the strict
    // parseDate bare.
    static const QRegularExpression dash(QStringLiteral("\\s*[-\u2013\u2014]\\s*"));
    const QStringList pieces = trimmed.split(dash);
    // A lone date gives one piece and a second dash gives three. A half-typed "01.02.2024 -" gives
    // two, but its empty second piece fails in parseDate.
    if (pieces.size() != 2)
        return std::nullopt;
    const std::optional<QDate> start = parseDate(pieces[0]);
    const std::optional<QDate> end = parseDate(pieces[1]);
    // Equal dates pass: a range may be a single day.
    if (!start || !end || *end < *start)
        return std::nullopt;
    return std::pair{*start, *end};
}

int monthCount(QDate firstDate, QDate lastDate)
{
    // November 2023 to February 2024 is 12 + 2 - 11 + 1 = 4 months; days of the month play no
    // part.
    return (lastDate.year() - firstDate.year()) * 12 + lastDate.month() - firstDate.month() + 1;
}

int monthIndex(QDate firstDate, QDate lastDate, QDate month)
{
    const int index = (month.year() - firstDate.year()) * 12 + month.month() - firstDate.month();
    // std::clamp needs its upper limit not below its lower one. The inner max ensures that when
    // lastDate lies in an earlier month than firstDate, and the index is then 0.
    return std::clamp(index, 0, std::max(0, monthCount(firstDate, lastDate) - 1));
}

QDate monthAt(QDate firstDate, int index)
{
    const int zeroBased = firstDate.month() - 1 + index;
    // C++ division rounds toward zero, so negative values are shifted by 11 to round down instead.
    // From November, index 3 gives 13, a step of 1 and February of the next year; index -11 gives
    // -1, a step of -1 and December of the year before.
    const int yearStep = zeroBased >= 0 ? zeroBased / 12 : (zeroBased - 11) / 12;
    return QDate(firstDate.year() + yearStep, zeroBased - yearStep * 12 + 1, 1);
}

QString monthTitle(QDate month, const QLocale &locale)
{
    QString name = locale.standaloneMonthName(month.month(), QLocale::LongFormat);
    // Indexing an empty name would be out of range.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name + QStringLiteral(", ") + QString::number(month.year());
}

QStringList weekdayLabels(const QLocale &locale)
{
    QStringList labels;
    // Qt::Monday to Qt::Sunday are 1 to 7, the same numbering QLocale::dayName takes.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        labels << locale.dayName(day, QLocale::ShortFormat).left(2);
    return labels;
}

QList<DayCell> monthCells(QDate month, std::optional<QDate> rangeStart, std::optional<QDate> rangeEnd)
{
    const QDate first = firstOfMonth(month);
    // Cells before the 1st in a Monday-first week: 0 when the month starts on a Monday, 6 on a
    // Sunday.
    const int leading = first.dayOfWeek() - 1;
    const int days = first.daysInMonth();
    // Adding 6 rounds up to whole weeks. A 31-day month starting on Sunday gives (6 + 31 + 6) / 7
    // = 6 weeks; a 28-day one starting on Monday gives 4.
    const int weeks = (leading + days + 6) / 7;
    QList<DayCell> cells;
    cells.reserve(weeks * 7);
    for (int i = 0; i < weeks * 7; ++i) {
        DayCell cell;
        cell.date = first.addDays(i - leading);
        cell.inMonth = i >= leading && i < leading + days;
        cell.isWeekend = cell.date.dayOfWeek() >= Qt::Saturday;
        // Days of neighbouring months keep their marks false, so a range crossing a month boundary
        // is not drawn on the filler cells.
        if (cell.inMonth) {
            cell.isStart = rangeStart && cell.date == *rangeStart;
            cell.isEnd = rangeEnd && cell.date == *rangeEnd;
            cell.inRange = rangeStart && rangeEnd && *rangeStart <= cell.date && cell.date <= *rangeEnd;
        }
        cells << cell;
    }
    // A second pass, because bandRight needs the next cell's inRange. The column checks stop the
    // band from wrapping between rows. Both flags describe the neighbour alone: the cell just
    // after the range's end has bandLeft set although it is outside the range, so readers must
    // check inRange too.
    for (int i = 0; i < cells.size(); ++i) {
        const int column = i % 7;
        cells[i].bandLeft = column > 0 && cells[i - 1].inRange;
        cells[i].bandRight = column < 6 && cells[i + 1].inRange;
    }
    return cells;
}

} // namespace tervane::app::date_range

namespace tervane::app {

using namespace date_range;

namespace {

// Converting first matters for values in another zone: late evening in UTC can already be the next
// day locally.
[[nodiscard]] QDate localDay(const QDateTime &value) { return value.toLocalTime().date(); }

[[nodiscard]] QDateTime startOfDay(QDate date) { return QDateTime(date, QTime(0, 0)); }

[[nodiscard]] std::optional<QDateTime> dateTimeOf(const QVariant &value)
{
    // An end left unset in QML becomes an empty optional here, as does a value that does not
    // convert to a valid date-time.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    QDateTime dateTime = value.toDateTime();
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
}

} // namespace

RangeCalendar::RangeCalendar(QObject *parent)
    : QObject(parent)
{
}

QVariantMap RangeCalendar::bounds(const QDateTime &now) const
{
    const int year = now.toLocalTime().date().year();
    // For any moment in 2024 this gives 1 January 2019 to 31 December 2029.
    return {{QStringLiteral("firstDate"), startOfDay(QDate(year - 5, 1, 1))},
            {QStringLiteral("lastDate"), startOfDay(QDate(year + 5, 12, 31))}};
}

int RangeCalendar::monthCount(const QDateTime &firstDate, const QDateTime &lastDate) const
{
    return date_range::monthCount(localDay(firstDate), localDay(lastDate));
}

int RangeCalendar::monthIndex(const QDateTime &firstDate, const QDateTime &lastDate, const QDateTime &month) const
{
    return date_range::monthIndex(localDay(firstDate), localDay(lastDate), localDay(month));
}

QString RangeCalendar::monthTitle(const QDateTime &firstDate, int index, const QString &localeName) const
{
    return date_range::monthTitle(monthAt(localDay(firstDate), index), QLocale(localeName));
}

QStringList RangeCalendar::weekdayLabels(const QString &localeName) const
{
    return date_range::weekdayLabels(QLocale(localeName));
}

QVariantList RangeCalendar::cells(const QDateTime &firstDate, int index, const QVariant &rangeStart,
                                  const QVariant &rangeEnd) const
{
    // The ends are tested separately, so a range with just its start still marks that day, while
    // inRange stays false until both exist.
    const auto start = dateTimeOf(rangeStart);
    const auto end = dateTimeOf(rangeEnd);
    const QList<DayCell> grid = monthCells(monthAt(localDay(firstDate), index),
                                           start ? std::optional(localDay(*start)) : std::nullopt,
                                           end ? std::optional(localDay(*end)) : std::nullopt);
    QVariantList result;
    result.reserve(grid.size());
    for (const DayCell &cell : grid) {
        result << QVariantMap{{QStringLiteral("day"), cell.date.day()},
                              {QStringLiteral("date"), startOfDay(cell.date)},
                              {QStringLiteral("inMonth"), cell.inMonth},
                              {QStringLiteral("isStart"), cell.isStart},
                              {QStringLiteral("isEnd"), cell.isEnd},
                              {QStringLiteral("inRange"), cell.inRange},
                              {QStringLiteral("bandLeft"), cell.bandLeft},
                              {QStringLiteral("bandRight"), cell.bandRight},
                              {QStringLiteral("isWeekend"), cell.isWeekend}};
    }
    return result;
}

DateRangeDraft::DateRangeDraft(QObject *parent)
    : QObject(parent)
{
}

void DateRangeDraft::setFirstDate(const QDateTime &value)
{
    // Both setters share boundsChanged. A new bound does not re-examine the chosen range;
    // textEdited reads the bounds at each edit.
    if (_firstDate == value)
        return;
    _firstDate = value;
    Q_EMIT boundsChanged();
}

void DateRangeDraft::setLastDate(const QDateTime &value)
{
    if (_lastDate == value)
        return;
    _lastDate = value;
    Q_EMIT boundsChanged();
}

QVariant DateRangeDraft::rangeStart() const { return _start ? QVariant(*_start) : QVariant(); }

QVariant DateRangeDraft::rangeEnd() const { return _end ? QVariant(*_end) : QVariant(); }

void DateRangeDraft::begin(const QVariant &initialStart, const QVariant &initialEnd)
{
    const auto start = dateTimeOf(initialStart);
    const auto end = dateTimeOf(initialEnd);
    setRange(start, end);
    // With a single end given, that end is stored but the field stays empty, as there is no
    // complete range to show.
    setFieldText(start && end ? formatRange(localDay(*start), localDay(*end)) : QString());
}

void DateRangeDraft::tapDate(const QDateTime &date)
{
    const QDate day = localDay(date);
    // A new range starts when none is open, when the last one is complete, or when the tap falls
    // before the start. With the start on the 10th, tapping the 5th restarts there, tapping the
    // 15th ends the range, and tapping the 10th again makes a one-day range.
    if (!_start || _end || day < localDay(*_start)) {
        setRange(startOfDay(day), std::nullopt);
        setFieldText(formatDate(day));
        return;
    }
    const QDate startDay = localDay(*_start);
    // The start is passed on unchanged, so one supplied through begin keeps its time of day.
    setRange(_start, startOfDay(day));
    setFieldText(formatRange(startDay, day));
}

void DateRangeDraft::textEdited(const QString &text)
{
    if (!text.contains(u'-') && !text.contains(u'\u2014') && text.size() == 10) {
        // A complete first date: offer the separator so the end can be typed straight away.
        setFieldText(text + QStringLiteral(" \u2014 "));
        return;
    }
    // Stored before parsing, so unfinished text stays in the field even though it clears the range
    // below.
    setFieldText(text);
    const std::optional<std::pair<QDate, QDate>> parsed = parseRangeText(text);
    // An unset bound is invalid and sets no limit. Both limits are inclusive and compared by local
    // day.
    if (!parsed || (_firstDate.isValid() && parsed->first < localDay(_firstDate))
        || (_lastDate.isValid() && parsed->second > localDay(_lastDate))) {
        // Dropping both ends turns canApply false, so an earlier range cannot be applied under
        // text that no longer describes it.
        setRange(std::nullopt, std::nullopt);
        return;
    }
    setRange(startOfDay(parsed->first), startOfDay(parsed->second));
}

void DateRangeDraft::setRange(std::optional<QDateTime> start, std::optional<QDateTime> end)
{
    if (_start == start && _end == end)
        return;
    // Both ends are in place before the single signal, so listeners reading rangeStart, rangeEnd
    // or canApply never see half an update.
    _start = std::move(start);
    _end = std::move(end);
    Q_EMIT rangeChanged();
}

void DateRangeDraft::setFieldText(const QString &text)
{
    if (_fieldText == text)
        return;
    _fieldText = text;
    Q_EMIT fieldTextChanged();
}

} // namespace tervane::app

#include "moc_date_range_calendar.cpp"
