#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tervane::controls {

// The rows of a list view as a model that is never reset: a new list of values is compared with
// the old one and only the rows that differ are announced (inserted, removed or changed), so a
// view keeps its place and its row items when a page is added or a row changes.
//
// `values` takes any list (a QList of gadgets, a JavaScript array) or a number n, which stands
// for the rows 0 .. n-1. Row i is exposed as the role "value" and through at(i).
class ListRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit ListRows(QObject *parent = nullptr);

    [[nodiscard]] QVariant values() const { return _values; }
    void setValues(const QVariant &values);
    // The same from C++, for owners that build the rows themselves.
    void setRows(const QVariantList &rows);

    [[nodiscard]] int count() const { return static_cast<int>(_rows.size()); }
    Q_INVOKABLE [[nodiscard]] QVariant at(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void valuesChanged();
    void countChanged();

private:
    QVariant _values;
    QVariantList _rows;
};

} // namespace tervane::controls
