/*
 * Serves a list of gadget values to Qt views, turning role numbers into property indexes through
 * the gadget's meta-object. The methods that change rows wrap each edit in the begin and end
 * calls, or follow it with dataChanged, because attached views rely on these to stay in step.
 */
#include "shared/reactive/gadget_list_model.h"

#include <QMetaProperty>

namespace tervane::shared {

namespace {
constexpr int modelDataRole = Qt::UserRole + 1;
constexpr int firstPropertyRole = Qt::UserRole + 2;
} // namespace

GadgetListModel::GadgetListModel(const QMetaObject &gadget, QObject *parent)
    : QAbstractListModel(parent)
    , _gadget(gadget)
{
}

int GadgetListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant GadgetListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant &row = _rows.at(index.row());
    if (role == modelDataRole)
        return row;
    // Roles count from the gadget's own first property, so inherited properties have none. With an
    // offset of 0, role Qt::UserRole + 3 reads property 1; a built-in role such as Qt::DisplayRole
    // falls below the offset and gives an empty variant.
    const int property = role - firstPropertyRole + _gadget.propertyOffset();
    if (property < _gadget.propertyOffset() || property >= _gadget.propertyCount())
        return {};
    return _gadget.property(property).readOnGadget(row.constData());
}

QHash<int, QByteArray> GadgetListModel::roleNames() const
{
    QHash<int, QByteArray> names{{modelDataRole, "modelData"}};
    for (int i = _gadget.propertyOffset(); i < _gadget.propertyCount(); ++i)
        names.insert(firstPropertyRole + i - _gadget.propertyOffset(), _gadget.property(i).name());
    return names;
}

QVariant GadgetListModel::get(int row) const
{
    return row >= 0 && row < count() ? _rows.at(row) : QVariant();
}

void GadgetListModel::resetRows(QList<QVariant> rows)
{
    // Compared before the move below replaces the old rows and their size.
    const bool countChanges = rows.size() != _rows.size();
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void GadgetListModel::insertRows(int row, QList<QVariant> rows)
{
    // The last index is inclusive: three rows inserted at 5 are announced as 5 to 7. An empty list
    // would put the last index before the first, so callers must pass at least one row.
    beginInsertRows({}, row, row + static_cast<int>(rows.size()) - 1);
    for (qsizetype i = 0; i < rows.size(); ++i)
        _rows.insert(row + i, rows.at(i));
    endInsertRows();
    Q_EMIT countChanged();
}

void GadgetListModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    _rows.removeAt(row);
    endRemoveRows();
    Q_EMIT countChanged();
}

void GadgetListModel::replaceRow(int row, QVariant value)
{
    _rows[row] = std::move(value);
    const auto changed = index(row);
    Q_EMIT dataChanged(changed, changed);
}

} // namespace tervane::shared

#include "moc_gadget_list_model.cpp"
