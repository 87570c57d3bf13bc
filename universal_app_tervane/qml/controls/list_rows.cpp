#include "list_rows.h"

#include <QSequentialIterable>

#include <algorithm>

namespace tervane::controls {

namespace {

QVariantList rowsOf(const QVariant &values)
{
    QVariantList rows;
    if (!values.isValid() || values.isNull())
        return rows;
    const QMetaType type = values.metaType();
    if (type.id() == QMetaType::Int || type.id() == QMetaType::Double || type.id() == QMetaType::LongLong) {
        const int count = std::max(0, values.toInt());
        rows.reserve(count);
        for (int i = 0; i < count; ++i)
            rows << i;
        return rows;
    }
    if (values.canConvert<QSequentialIterable>()) {
        for (const QVariant &value : values.value<QSequentialIterable>())
            rows << value;
    }
    return rows;
}

// Whether a delegate made for one row can show the other: values of one type, and for maps that
// name their kind ({kind, ...}, as the proxy list's rows do) the same kind.
bool sameKind(const QVariant &before, const QVariant &after)
{
    if (before.metaType() != after.metaType())
        return false;
    if (before.metaType().id() != QMetaType::QVariantMap)
        return true;
    static const QString kind = QStringLiteral("kind");
    return before.toMap().value(kind) == after.toMap().value(kind);
}

} // namespace

ListRows::ListRows(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ListRows::setValues(const QVariant &values)
{
    _values = values;
    setRows(rowsOf(values));
    Q_EMIT valuesChanged();
}

void ListRows::setRows(const QVariantList &rows)
{
    const qsizetype oldCount = _rows.size();
    const qsizetype newCount = rows.size();
    // The rows both lists share at their start and at their end stay as they are; between them
    // the old rows are changed in place as far as both lists reach, and the rest is inserted or
    // removed there. A page appended at the end is a plain insertion.
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < newCount && _rows[prefix] == rows[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix
           && _rows[oldCount - 1 - suffix] == rows[newCount - 1 - suffix])
        ++suffix;
    const qsizetype oldMiddle = oldCount - prefix - suffix;
    const qsizetype newMiddle = newCount - prefix - suffix;
    const qsizetype replaced = std::min(oldMiddle, newMiddle);

    // A row that keeps its kind changes in place; one that takes another kind is removed and
    // inserted, so its delegate is made afresh instead of being handed a value it cannot show.
    qsizetype row = prefix;
    while (row < prefix + replaced) {
        qsizetype runEnd = row;
        while (runEnd < prefix + replaced && sameKind(_rows[runEnd], rows[runEnd])) {
            _rows[runEnd] = rows[runEnd];
            ++runEnd;
        }
        if (runEnd > row) {
            Q_EMIT dataChanged(index(static_cast<int>(row)), index(static_cast<int>(runEnd - 1)));
            row = runEnd;
            continue;
        }
        beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
        _rows.removeAt(row);
        endRemoveRows();
        beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
        _rows.insert(row, rows[row]);
        endInsertRows();
        ++row;
    }

    const qsizetype at = prefix + replaced;
    if (newMiddle > oldMiddle) {
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + newMiddle - oldMiddle - 1));
        _rows.insert(at, newMiddle - oldMiddle, QVariant());
        for (qsizetype i = at; i < prefix + newMiddle; ++i)
            _rows[i] = rows[i];
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        beginRemoveRows({}, static_cast<int>(at), static_cast<int>(at + oldMiddle - newMiddle - 1));
        _rows.remove(at, oldMiddle - newMiddle);
        endRemoveRows();
    }
    if (oldCount != newCount)
        Q_EMIT countChanged();
}

QVariant ListRows::at(int row) const
{
    return row >= 0 && row < _rows.size() ? _rows[row] : QVariant();
}

int ListRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ListRows::data(const QModelIndex &index, int role) const
{
    // Only the "value" role: a row is any value (a map, a gadget, a number), and the display role
    // promises text to whoever reads it.
    if (role != Qt::UserRole + 1)
        return {};
    return at(index.row());
}

QHash<int, QByteArray> ListRows::roleNames() const
{
    return {{Qt::UserRole + 1, QByteArrayLiteral("value")}};
}

} // namespace tervane::controls

#include "moc_list_rows.cpp"
