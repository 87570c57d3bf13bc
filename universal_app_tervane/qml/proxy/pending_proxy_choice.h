#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tervane::app {

// The proxy the user tapped in the proxy list and has not confirmed with "Select" yet: at most one
// purchased or one local proxy. It lives as long as the list's page and is never stored. From the
// proxy in use (bound from the store) it derives which rows are marked and whether "Select" shows.
// The copy it keeps only names the row: the store reads the record again by its id when the
// choice is confirmed, so an edit made meanwhile is what gets selected.
class PendingProxyChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The store's selection, bound by the view.
    Q_PROPERTY(bool usesLocalProxy READ usesLocalProxy WRITE setUsesLocalProxy NOTIFY changed)
    Q_PROPERTY(tervane::domain::ProxyModel currentProxy READ currentProxy WRITE setCurrentProxy NOTIFY changed)
    // A LocalProxyModel, or null.
    Q_PROPERTY(QVariant currentLocalProxy READ currentLocalProxy WRITE setCurrentLocalProxy NOTIFY changed)
    // A guest's list holds local proxies only, and the proxy in use is always the local one.
    Q_PROPERTY(bool isGuest READ isGuest WRITE setIsGuest NOTIFY changed)

    Q_PROPERTY(bool hasPendingProxy READ hasPendingProxy NOTIFY changed)
    Q_PROPERTY(bool hasPendingLocal READ hasPendingLocal NOTIFY changed)
    Q_PROPERTY(tervane::domain::ProxyModel pendingProxy READ pendingProxy NOTIFY changed)
    Q_PROPERTY(tervane::domain::LocalProxyModel pendingLocal READ pendingLocal NOTIFY changed)
    // The id of the purchased row and of the local row that show the mark; -1 for none.
    Q_PROPERTY(qint64 markedProxyId READ markedProxyId NOTIFY changed)
    Q_PROPERTY(qint64 markedLocalId READ markedLocalId NOTIFY changed)
    // The purchased row's id as text, for views: a JavaScript number loses digits above 2^53.
    Q_PROPERTY(QString markedProxyIdText READ markedProxyIdText NOTIFY changed)
    // Whether confirming would change the proxy in use.
    Q_PROPERTY(bool showsSelect READ showsSelect NOTIFY changed)
public:
    explicit PendingProxyChoice(QObject *parent = nullptr);

    [[nodiscard]] bool usesLocalProxy() const { return _usesLocalProxy; }
    void setUsesLocalProxy(bool value);
    [[nodiscard]] const domain::ProxyModel &currentProxy() const { return _currentProxy; }
    void setCurrentProxy(const domain::ProxyModel &proxy);
    [[nodiscard]] QVariant currentLocalProxy() const;
    void setCurrentLocalProxy(const QVariant &proxy);
    [[nodiscard]] bool isGuest() const { return _isGuest; }
    void setIsGuest(bool value);

    [[nodiscard]] bool hasPendingProxy() const { return _pendingProxy.has_value(); }
    [[nodiscard]] bool hasPendingLocal() const { return _pendingLocal.has_value(); }
    [[nodiscard]] domain::ProxyModel pendingProxy() const { return _pendingProxy.value_or(domain::ProxyModel{}); }
    [[nodiscard]] domain::LocalProxyModel pendingLocal() const
    {
        return _pendingLocal.value_or(domain::LocalProxyModel{});
    }
    [[nodiscard]] qint64 markedProxyId() const;
    [[nodiscard]] qint64 markedLocalId() const;
    [[nodiscard]] QString markedProxyIdText() const { return QString::number(markedProxyId()); }
    [[nodiscard]] bool showsSelect() const;

    // A tap on a row: it becomes the pending choice and the other kind's is dropped.
    Q_INVOKABLE void choosePurchased(const tervane::domain::ProxyModel &proxy);
    Q_INVOKABLE void chooseLocal(const tervane::domain::LocalProxyModel &proxy);
    // A local proxy was deleted: no longer a choice to confirm.
    Q_INVOKABLE void forgetLocal(qint64 localId);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] std::optional<qint64> currentLocalId() const;

    bool _usesLocalProxy = false;
    domain::ProxyModel _currentProxy;
    std::optional<domain::LocalProxyModel> _currentLocalProxy;
    bool _isGuest = false;
    std::optional<domain::ProxyModel> _pendingProxy;
    std::optional<domain::LocalProxyModel> _pendingLocal;
};

} // namespace tervane::app
