/*
 * Reverses a list by sorting a proxy on the source's row numbers, so the data itself is never
 * compared.
 */
#include "qml/support/reversed_list_model.h"

namespace tervane::app {

ReversedListModel::ReversedListModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void ReversedListModel::setSource(QAbstractItemModel *source)
{
    if (source == sourceModel())
        return;
    setSourceModel(source);
    // Until a sort column is set the proxy keeps the source's order; column 0 brings lessThan into
    // play.
    sort(0);
    Q_EMIT sourceChanged();
}

bool ReversedListModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return left.row() > right.row();
}

} // namespace tervane::app

#include "moc_reversed_list_model.cpp"
