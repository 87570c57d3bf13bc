#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// A list model's rows in reverse order, kept up to date as the source changes. A conversation
// drawn from the bottom up shows its newest message first this way, and older pages that the
// source adds at its start appear at the far end without moving what is on screen.
class ReversedListModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ sourceModel WRITE setSource NOTIFY sourceChanged)
public:
    explicit ReversedListModel(QObject *parent = nullptr);

    void setSource(QAbstractItemModel *source);

Q_SIGNALS:
    void sourceChanged();

protected:
    [[nodiscard]] bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace tervane::app
