#pragma once

#include "shared/logging/app_logger.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace tervane::app {

// The application log as the log screen lists it: newest record first, narrowed by a level
// filter, and following the logger as records arrive. Every text is shown with its secrets
// masked, whatever the code that logged it forgot.
class LogHistoryModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // Which records are shown: all, errors (error, critical, exception), warnings, info, or
    // debug (debug and verbose).
    enum class Filter { all, errors, warnings, info, debug };
    Q_ENUM(Filter)

    enum Role { TimeRole = Qt::UserRole + 1, LevelRole, LevelNameRole, MessageRole, StackTraceRole };

    explicit LogHistoryModel(shared::AppLogger &logger, QObject *parent = nullptr);

    [[nodiscard]] int filter() const { return static_cast<int>(_filter); }
    void setFilter(int filter);
    [[nodiscard]] int count() const { return static_cast<int>(_rows.size()); }
    Q_INVOKABLE [[nodiscard]] QString filterTitle(int filter, const QString &language) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void filterChanged();
    void countChanged();

private:
    struct Row {
        quint64 sequence = 0; // position in the logger's whole history, dropped records included
        shared::LogRecord record;
    };
    [[nodiscard]] bool passes(const shared::LogRecord &record) const;
    void rebuild();
    void onRecordAdded(const shared::LogRecord &record);

    QPointer<shared::AppLogger> _logger;
    Filter _filter = Filter::all;
    // Newest first.
    QList<Row> _rows;
    // Records the logger has ever held; the oldest it still holds is _seen - history().size().
    quint64 _seen = 0;
};

} // namespace tervane::app
