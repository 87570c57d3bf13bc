#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// The rows of a proxy list in the order the list shows them: the purchased proxies, then the
// MTProto proxies, then the local ones. The view binds the store's lists to it and builds row i
// from at(i); `revision` moves on every change, so a binding that reads it follows the rows.
class ProxyRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // QList<ProxyModel>, QList<MtProxyModel> and QList<LocalProxyModel>, as the store gives them.
    Q_PROPERTY(QVariant purchased READ purchased WRITE setPurchased NOTIFY changed)
    Q_PROPERTY(QVariant mtProxies READ mtProxies WRITE setMtProxies NOTIFY changed)
    Q_PROPERTY(QVariant locals READ locals WRITE setLocals NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit ProxyRows(QObject *parent = nullptr);

    [[nodiscard]] QVariant purchased() const { return QVariant::fromValue(_purchased); }
    void setPurchased(const QVariant &value);
    [[nodiscard]] QVariant mtProxies() const { return QVariant::fromValue(_mtProxies); }
    void setMtProxies(const QVariant &value);
    [[nodiscard]] QVariant locals() const { return QVariant::fromValue(_locals); }
    void setLocals(const QVariant &value);

    [[nodiscard]] int count() const;
    [[nodiscard]] int revision() const { return _revision; }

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
    int _revision = 0;
};

} // namespace tervane::app
