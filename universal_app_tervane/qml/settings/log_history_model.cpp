/*
 * Copies the logger's records that pass the current filter into rows, newest first, and tags each
 * with a running sequence number. The constructor and every filter change build the rows afresh
 * from the history, while each arriving record only trims the tail and may add one row at the
 * front. The sequence numbers tie the two paths together: they tell which rows belong to records
 * the logger has since dropped. Secrets are masked when a view reads a row, so the rows themselves
 * hold the raw text.
 */
#include "qml/settings/log_history_model.h"

#include "shared/l10n/localization.h"
#include "shared/logging/log.h"

#include <algorithm>

namespace tervane::app {

using shared::LogLevel;

LogHistoryModel::LogHistoryModel(shared::AppLogger &logger, QObject *parent)
    : QAbstractListModel(parent)
    , _logger(&logger)
{
    // Must be set before rebuild(), which subtracts the history size from it to number the rows.
    // Numbering thus starts at 0 with the oldest record held now.
    _seen = static_cast<quint64>(logger.history().size());
    rebuild();
    connect(&logger, &shared::AppLogger::recordAdded, this, &LogHistoryModel::onRecordAdded);
}

void LogHistoryModel::setFilter(int filter)
{
    // Out-of-range values are pulled to the nearest filter: -1 becomes all, 9 becomes debug.
    const auto value = static_cast<Filter>(std::clamp(filter, 0, static_cast<int>(Filter::debug)));
    if (value == _filter)
        return;
    _filter = value;
    beginResetModel();
    rebuild();
    endResetModel();
    Q_EMIT filterChanged();
    Q_EMIT countChanged();
}

QString LogHistoryModel::filterTitle(int filter, const QString &language) const
{
    const auto texts = shared::AppLocalizations::forLanguageCode(language);
    switch (static_cast<Filter>(filter)) {
    case Filter::all: return texts.pick(QStringLiteral("Все"), QStringLiteral("All"));
    case Filter::errors: return texts.pick(QStringLiteral("Ошибки"), QStringLiteral("Errors"));
    case Filter::warnings: return texts.pick(QStringLiteral("Предупреждения"), QStringLiteral("Warnings"));
    case Filter::info: return texts.pick(QStringLiteral("Инфо"), QStringLiteral("Info"));
    case Filter::debug: return texts.pick(QStringLiteral("Отладка"), QStringLiteral("Debug"));
    }
    // Unlike setFilter, nothing is clamped here, so an unknown number gets an empty title.
    return {};
}

bool LogHistoryModel::passes(const shared::LogRecord &record) const
{
    switch (_filter) {
    case Filter::all: return true;
    case Filter::errors:
        return record.level == LogLevel::error || record.level == LogLevel::critical
               || record.level == LogLevel::exception;
    case Filter::warnings: return record.level == LogLevel::warning;
    case Filter::info: return record.level == LogLevel::info;
    case Filter::debug: return record.level == LogLevel::debug || record.level == LogLevel::verbose;
    }
    return true;
}

void LogHistoryModel::rebuild()
{
    _rows.clear();
    if (!_logger)
        return;
    const QList<shared::LogRecord> &history = _logger->history();
    // With _seen at 5 and three records held, first is 2 and the rows are numbered 4, 3, 2.
    const quint64 first = _seen - static_cast<quint64>(history.size());
    for (qsizetype i = history.size() - 1; i >= 0; --i) {
        if (passes(history[i]))
            _rows.append({first + static_cast<quint64>(i), history[i]});
    }
}

void LogHistoryModel::onRecordAdded(const shared::LogRecord &record)
{
    // The new record must already be in the history when the signal arrives, or oldestHeld comes
    // out one too high.
    const qsizetype held = _logger ? _logger->history().size() : 0;
    const quint64 sequence = _seen++;
    // At its limit the logger dropped its oldest record to take this one.
    const quint64 oldestHeld = _seen - static_cast<quint64>(held);
    const int before = count();
    // Sequences fall towards the end, so checking the last row is enough. A dropped record that
    // the filter hid has no row to remove.
    while (!_rows.isEmpty() && _rows.constLast().sequence < oldestHeld) {
        const int last = count() - 1;
        beginRemoveRows({}, last, last);
        _rows.removeLast();
        endRemoveRows();
    }
    if (passes(record)) {
        beginInsertRows({}, 0, 0);
        _rows.prepend({sequence, record});
        endInsertRows();
    }
    // One row dropped and one added leave the count as it was, so no signal is sent.
    if (count() != before)
        Q_EMIT countChanged();
}

int LogHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant LogHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const shared::LogRecord &record = _rows[index.row()].record;
    switch (role) {
    case TimeRole: return record.time.toString(QStringLiteral("HH:mm:ss.zzz"));
    case LevelRole: return shared::levelTitle(record.level);
    case LevelNameRole: return shared::levelTitle(record.level).toLower();
    case Qt::DisplayRole:
    case MessageRole: return shared::maskSecrets(record.text);
    case StackTraceRole: return shared::maskSecrets(record.stackTrace);
    default: break;
    }
    return {};
}

QHash<int, QByteArray> LogHistoryModel::roleNames() const
{
    return {{TimeRole, "time"},
            {LevelRole, "level"},
            {LevelNameRole, "levelName"},
            {MessageRole, "message"},
            {StackTraceRole, "stackTrace"}};
}

} // namespace tervane::app

#include "moc_log_history_model.cpp"
