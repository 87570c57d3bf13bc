#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace tervane::app::date_range {

// A date as typed and shown in the filters: "dd.MM.yyyy".
[[nodiscard]] QString formatDate(QDate date);
// Start and end joined by " — " (em dash), as the range field shows them.
[[nodiscard]] QString formatRange(QDate start, QDate end);
// "dd.MM.yyyy" read strictly: two-digit day and month, four-digit year, nothing else, a real day.
[[nodiscard]] std::optional<QDate> parseDate(const QString &text);
// Two dates joined by a hyphen-minus, en dash or em dash (spaces allowed around it); none when
// the text is anything else or the end comes before the start.
[[nodiscard]] std::optional<std::pair<QDate, QDate>> parseRangeText(const QString &text);

// The months from firstDate's month to lastDate's, both included.
[[nodiscard]] int monthCount(QDate firstDate, QDate lastDate);
// Index of month's month in that list, clamped to it.
[[nodiscard]] int monthIndex(QDate firstDate, QDate lastDate, QDate month);
// The first day of the index-th month after firstDate's month.
[[nodiscard]] QDate monthAt(QDate firstDate, int index);
// "LLLL, yyyy": the stand-alone month name, upper-cased first character.
[[nodiscard]] QString monthTitle(QDate month, const QLocale &locale);
// Monday to Sunday, each the short day name cut to two characters.
[[nodiscard]] QStringList weekdayLabels(const QLocale &locale);

// One cell of a month's grid. Only cells of the month itself are marked or tappable.
struct DayCell {
    QDate date;
    bool inMonth = false;
    bool isStart = false;
    bool isEnd = false;
    bool inRange = false;
    // The range band continues into the neighbouring cell of the same week row.
    bool bandLeft = false;
    bool bandRight = false;
    bool isWeekend = false;
};

// The month's weeks, Monday first: the previous month's trailing days, the month, the next
// month's leading days, 28 to 42 cells.
[[nodiscard]] QList<DayCell> monthCells(QDate month, std::optional<QDate> rangeStart, std::optional<QDate> rangeEnd);

} // namespace tervane::app::date_range

namespace tervane::app {

// The calendar's arithmetic for the views. Dates cross as date-times; only their local day counts.
class RangeCalendar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit RangeCalendar(QObject *parent = nullptr);

    // The sheet's span around that moment: 1 January five years before, 31 December five years
    // after (both 00:00 local), as { firstDate, lastDate }.
    Q_INVOKABLE [[nodiscard]] QVariantMap bounds(const QDateTime &now) const;
    Q_INVOKABLE [[nodiscard]] int monthCount(const QDateTime &firstDate, const QDateTime &lastDate) const;
    Q_INVOKABLE [[nodiscard]] int monthIndex(const QDateTime &firstDate, const QDateTime &lastDate,
                                             const QDateTime &month) const;
    // The month's title in the locale ("ru" or "en" style names).
    Q_INVOKABLE [[nodiscard]] QString monthTitle(const QDateTime &firstDate, int index, const QString &localeName) const;
    Q_INVOKABLE [[nodiscard]] QStringList weekdayLabels(const QString &localeName) const;
    // The index-th month's cells as maps: day, date, inMonth, isStart, isEnd, inRange, bandLeft,
    // bandRight, isWeekend. rangeStart and rangeEnd are date-times or null.
    Q_INVOKABLE [[nodiscard]] QVariantList cells(const QDateTime &firstDate, int index, const QVariant &rangeStart,
                                                 const QVariant &rangeEnd) const;
};

// The working range of the date-range sheet: the two ends and the field's text, changed by taps
// on days and by typing. Every end it sets is 00:00 of a local day.
class DateRangeDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime firstDate READ firstDate WRITE setFirstDate NOTIFY boundsChanged)
    Q_PROPERTY(QDateTime lastDate READ lastDate WRITE setLastDate NOTIFY boundsChanged)
    // Date-times, or null.
    Q_PROPERTY(QVariant rangeStart READ rangeStart NOTIFY rangeChanged)
    Q_PROPERTY(QVariant rangeEnd READ rangeEnd NOTIFY rangeChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY rangeChanged)
    // What the range field shows; typing reports through textEdited.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
public:
    explicit DateRangeDraft(QObject *parent = nullptr);

    [[nodiscard]] QDateTime firstDate() const { return _firstDate; }
    void setFirstDate(const QDateTime &value);
    [[nodiscard]] QDateTime lastDate() const { return _lastDate; }
    void setLastDate(const QDateTime &value);
    [[nodiscard]] QVariant rangeStart() const;
    [[nodiscard]] QVariant rangeEnd() const;
    [[nodiscard]] std::optional<QDateTime> start() const { return _start; }
    [[nodiscard]] std::optional<QDateTime> end() const { return _end; }
    [[nodiscard]] bool canApply() const { return _start && _end; }
    [[nodiscard]] const QString &fieldText() const { return _fieldText; }

    // The range shown on opening, kept exactly as given until the user changes it.
    Q_INVOKABLE void begin(const QVariant &initialStart, const QVariant &initialEnd);
    // A tap on a day: starts a range, restarts it before its start, or ends it.
    Q_INVOKABLE void tapDate(const QDateTime &date);
    // Every edit the user makes in the field.
    Q_INVOKABLE void textEdited(const QString &text);

Q_SIGNALS:
    void boundsChanged();
    void rangeChanged();
    void fieldTextChanged();

private:
    void setRange(std::optional<QDateTime> start, std::optional<QDateTime> end);
    void setFieldText(const QString &text);

    QDateTime _firstDate;
    QDateTime _lastDate;
    std::optional<QDateTime> _start;
    std::optional<QDateTime> _end;
    QString _fieldText;
};

} // namespace tervane::app
