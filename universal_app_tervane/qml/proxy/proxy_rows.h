#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "qml/controls/list_rows.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// The rows of a proxy list in the order the list shows them: the purchased proxies, then the
// MTProto proxies, then the local ones. The view binds the store's lists to it; each delegate
// follows its row through a ProxyRow. `model` is the same rows as a list model for the list
// view: a page that lands is inserted, so the view keeps its place.
class ProxyRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // QList<ProxyModel>, QList<MtProxyModel> and QList<LocalProxyModel>, as the store gives them.
    Q_PROPERTY(QVariant purchased READ purchased WRITE setPurchased NOTIFY changed)
    Q_PROPERTY(QVariant mtProxies READ mtProxies WRITE setMtProxies NOTIFY changed)
    Q_PROPERTY(QVariant locals READ locals WRITE setLocals NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(tervane::controls::ListRows *model READ model CONSTANT)
    // The ids of the purchased rows, each mapped to true: `purchasedIds[id]` tells whether a
    // proxy is among them.
    Q_PROPERTY(QVariantMap purchasedIds READ purchasedIds NOTIFY changed)
public:
    explicit ProxyRows(QObject *parent = nullptr);

    [[nodiscard]] QVariant purchased() const { return QVariant::fromValue(_purchased); }
    void setPurchased(const QVariant &value);
    [[nodiscard]] QVariant mtProxies() const { return QVariant::fromValue(_mtProxies); }
    void setMtProxies(const QVariant &value);
    [[nodiscard]] QVariant locals() const { return QVariant::fromValue(_locals); }
    void setLocals(const QVariant &value);

    [[nodiscard]] int count() const;
    [[nodiscard]] controls::ListRows *model() { return &_model; }
    [[nodiscard]] const QVariantMap &purchasedIds() const { return _purchasedIds; }

    // { kind: "purchased" | "mtProto" | "local", proxy: the model }; an empty map past the end.
    Q_INVOKABLE [[nodiscard]] QVariantMap at(int index) const;
    // Whether a purchased proxy with this id is among the rows.
    Q_INVOKABLE [[nodiscard]] bool containsPurchased(qint64 id) const;

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void assign(QList<T> &field, const QVariant &value);

    QList<domain::ProxyModel> _purchased;
    QList<domain::MtProxyModel> _mtProxies;
    QList<domain::LocalProxyModel> _locals;
    controls::ListRows _model;
    QVariantMap _purchasedIds;
};

// One row of a ProxyRows for a list delegate: `row` is source.at(index) and follows both.
class ProxyRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tervane::app::ProxyRows *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    // { kind, proxy } as ProxyRows::at gives it; an empty map without rows or past the end.
    Q_PROPERTY(QVariantMap row READ row NOTIFY rowChanged)
public:
    explicit ProxyRow(QObject *parent = nullptr);

    [[nodiscard]] ProxyRows *source() const { return _rows; }
    void setSource(ProxyRows *rows);
    [[nodiscard]] int index() const { return _index; }
    void setIndex(int index);
    [[nodiscard]] const QVariantMap &row() const { return _row; }

Q_SIGNALS:
    void sourceChanged();
    void indexChanged();
    void rowChanged();

private:
    void refresh();

    QPointer<ProxyRows> _rows;
    QMetaObject::Connection _rowsConnection;
    int _index = -1;
    QVariantMap _row;
};

} // namespace tervane::app
