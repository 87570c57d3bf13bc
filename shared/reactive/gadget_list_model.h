/*
 * Keeps a list of values in two forms: GadgetListModel holds them as QVariant rows for the views,
 * and ListModel<T> holds a typed copy for C++ code. Each change goes to the base rows first, which
 * notifies the views, and then to the typed list, so the two must be edited together. T needs a
 * static meta-object and an equality operator.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

namespace tervane::shared {

// A QML list model over Q_GADGET values: one role per gadget property (from Qt::UserRole + 1)
// plus "modelData" for the whole value. Use the typed ListModel<T> below.
class GadgetListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit GadgetListModel(const QMetaObject &gadget, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(_rows.size()); }
    Q_INVOKABLE [[nodiscard]] QVariant get(int row) const;

Q_SIGNALS:
    void countChanged();

protected:
    void resetRows(QList<QVariant> rows);
    void insertRows(int row, QList<QVariant> rows);
    void removeRowAt(int row);
    void replaceRow(int row, QVariant value);
    [[nodiscard]] const QList<QVariant> &rows() const { return _rows; }

private:
    // Held by reference, so it must outlive the model; the static meta-object that ListModel
    // passes does.
    const QMetaObject &_gadget;
    QList<QVariant> _rows;
};

template<typename T>
class ListModel : public GadgetListModel {
public:
    explicit ListModel(QObject *parent = nullptr)
        : GadgetListModel(T::staticMetaObject, parent)
    {
    }

    void setItems(const QList<T> &items)
    {
        if (items == _items)
            return;
        // Same length: only changed rows are announced, so views keep their state.
        if (items.size() == _items.size()) {
            for (int i = 0; i < items.size(); ++i) {
                if (!(items[i] == _items[i]))
                    replaceRow(i, QVariant::fromValue(items[i]));
            }
        } else {
            // A different length resets the whole model even if a single item was added; append()
            // and removeAt() announce just the rows concerned.
            QList<QVariant> rows;
            rows.reserve(items.size());
            for (const auto &item : items)
                rows << QVariant::fromValue(item);
            resetRows(std::move(rows));
        }
        // Assigned last because the loop above compares with the old items. A slot called directly
        // by the notifications therefore still finds the old list in items().
        _items = items;
    }
    void append(const QList<T> &items)
    {
        if (items.isEmpty())
            return;
        QList<QVariant> rows;
        for (const auto &item : items)
            rows << QVariant::fromValue(item);
        // count() is still the old number of rows here, which places the new ones at the end.
        insertRows(count(), std::move(rows));
        _items.append(items);
    }
    void removeAt(int row)
    {
        removeRowAt(row);
        _items.removeAt(row);
    }
    [[nodiscard]] const QList<T> &items() const { return _items; }

private:
    QList<T> _items;
};

} // namespace tervane::shared
