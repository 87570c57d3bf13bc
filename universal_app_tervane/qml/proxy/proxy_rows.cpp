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
    if (items == field)
        return;
    field = std::move(items);
    ++_revision;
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
    if (index < 0)
        return {};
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

} // namespace tervane::app
