#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// The working list of a filter sheet: a copy of the owner's choice made when the sheet opens,
// changed by taps, handed out only on confirm. Items are compared by value (numbers across their
// JavaScript and C++ types, gadgets by their own equality).
class FilterChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    // Optional function (a, b) => bool that replaces value equality.
    Q_PROPERTY(QJSValue sameItem READ sameItem WRITE setSameItem NOTIFY sameItemChanged)
public:
    explicit FilterChoices(QObject *parent = nullptr);

    [[nodiscard]] const QVariantList &items() const { return _items; }
    [[nodiscard]] int count() const { return static_cast<int>(_items.size()); }

    [[nodiscard]] QJSValue sameItem() const { return _sameItem; }
    void setSameItem(const QJSValue &function);

    // Value equality.
    [[nodiscard]] static bool same(const QVariant &left, const QVariant &right);
    Q_INVOKABLE [[nodiscard]] bool contains(const QVariant &item) const;

    Q_INVOKABLE void reset(const QVariantList &items);
    // One choice: the item replaces whatever was chosen (a chosen item stays chosen).
    Q_INVOKABLE void chooseOne(const QVariant &item);
    // Several choices: a chosen item goes; another joins, pushing out the oldest at maxCount
    // (0: no limit).
    Q_INVOKABLE void toggle(const QVariant &item, int maxCount = 0);
    // Joins unless already chosen or maxCount items are chosen; true when it joined.
    Q_INVOKABLE bool addUnique(const QVariant &item, int maxCount);
    // Joins even when an equal item is listed (typed values may repeat).
    Q_INVOKABLE void append(const QVariant &item);
    // Removes every item equal to this one.
    Q_INVOKABLE void removeAll(const QVariant &item);

    // Countries (CountryModel) by English name, each as { country, letter }: the letter is the
    // name's first character where it differs from the row before, else empty.
    Q_INVOKABLE [[nodiscard]] QVariantList countryRows(const QVariantList &countries) const;

Q_SIGNALS:
    void itemsChanged();
    void sameItemChanged();

private:
    [[nodiscard]] bool equal(const QVariant &left, const QVariant &right) const;

    QJSValue _sameItem;
    QVariantList _items;
};

} // namespace tervane::app
