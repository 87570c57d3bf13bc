/*
 * Joins three lists into one run of row numbers and lets each delegate follow a single row. Every
 * setter goes through assign, which replaces one list, rebuilds the list model and the id map from
 * the stored lists, and then emits changed. A ProxyRow answers that signal by reading its row
 * again, and it notifies its delegate only when the content differs.
 */
#include "qml/proxy/proxy_rows.h"

#include <QSequentialIterable>

#include <algorithm>

namespace tervane::app {

ProxyRows::ProxyRows(QObject *parent)
    : QObject(parent)
{
}

template<typename T>
void ProxyRows::assign(QList<T> &field, const QVariant &value)
{
    // Stays empty when the value converts to neither kind of list, so such a value clears the
    // field.
    QList<T> items;
    if (value.canConvert<QList<T>>()) {
        items = value.value<QList<T>>();
    } else if (value.canConvert<QVariantList>()) {
        // A list built in QML (tests, previews) arrives as a list of variants.
        for (const QVariant &item : value.value<QSequentialIterable>()) {
            if (item.canConvert<T>())
                items << item.value<T>();
        }
    }
    // Setting an equal list again ends here, without touching the model or waking the delegates.
    if (items == field)
        return;
    // Must come before the rebuild, because count() and at() read the stored lists.
    field = std::move(items);
    QVariantList rows;
    rows.reserve(count());
    for (int i = 0; i < count(); ++i)
        rows << at(i);
    _model.setRows(rows);
    _purchasedIds.clear();
    for (const auto &proxy : _purchased)
        _purchasedIds.insert(QString::number(proxy.id), true);
    // Emitted last, so listeners find the model and the ids already matching the new lists.
    Q_EMIT changed();
}

void ProxyRows::setPurchased(const QVariant &value)
{
    assign(_purchased, value);
}

void ProxyRows::setMtProxies(const QVariant &value)
{
    assign(_mtProxies, value);
}

void ProxyRows::setLocals(const QVariant &value)
{
    assign(_locals, value);
}

int ProxyRows::count() const
{
    return static_cast<int>(_purchased.size() + _mtProxies.size() + _locals.size());
}

QVariantMap ProxyRows::at(int index) const
{
    // A ProxyRow starts at -1, which would otherwise pass the first size check and index before
    // the list.
    if (index < 0)
        return {};
    // With 2 purchased and 3 MTProto proxies, index 4 becomes 2, the third MTProto row; index 5
    // becomes 3, then 0, the first local row.
    qsizetype row = index;
    if (row < _purchased.size())
        return {{QStringLiteral("kind"), QStringLiteral("purchased")},
                {QStringLiteral("proxy"), QVariant::fromValue(_purchased[row])}};
    row -= _purchased.size();
    if (row < _mtProxies.size())
        return {{QStringLiteral("kind"), QStringLiteral("mtProto")},
                {QStringLiteral("proxy"), QVariant::fromValue(_mtProxies[row])}};
    row -= _mtProxies.size();
    if (row < _locals.size())
        return {{QStringLiteral("kind"), QStringLiteral("local")},
                {QStringLiteral("proxy"), QVariant::fromValue(_locals[row])}};
    return {};
}

bool ProxyRows::containsPurchased(qint64 id) const
{
    return std::any_of(_purchased.begin(), _purchased.end(),
                       [id](const domain::ProxyModel &proxy) { return proxy.id == id; });
}

ProxyRow::ProxyRow(QObject *parent)
    : QObject(parent)
{
}

void ProxyRow::setSource(ProxyRows *rows)
{
    if (_rows == rows)
        return;
    // Without this, changes in the previous source would still refresh this row.
    QObject::disconnect(_rowsConnection);
    _rows = rows;
    if (rows)
        _rowsConnection = connect(rows, &ProxyRows::changed, this, &ProxyRow::refresh);
    Q_EMIT sourceChanged();
    refresh();
}

void ProxyRow::setIndex(int index)
{
    if (_index == index)
        return;
    _index = index;
    Q_EMIT indexChanged();
    refresh();
}

void ProxyRow::refresh()
{
    // A destroyed source reads as null through the QPointer and gives the empty map.
    QVariantMap row = _rows ? _rows->at(_index) : QVariantMap();
    if (row == _row)
        return;
    _row = std::move(row);
    Q_EMIT rowChanged();
}

} // namespace tervane::app

#include "moc_proxy_rows.cpp"
