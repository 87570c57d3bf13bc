/*
 * Derives the marked row and the visibility of Select from two sources: the selection in use,
 * written by the setters, and the tap recorded by the choose methods. The marked ids and
 * showsSelect are not stored but worked out on each read, so every field change emits the shared
 * changed signal to make bindings read them again. The two pending fields exclude each other,
 * which each choose method keeps by resetting the other kind first.
 */
#include "qml/proxy/pending_proxy_choice.h"

namespace tervane::app {

namespace {

constexpr qint64 noRow = -1;

// The empty proxy (id 0) stands for "no proxy": it marks no row.
qint64 rowId(qint64 id)
{
    return id == 0 ? noRow : id;
}

} // namespace

PendingProxyChoice::PendingProxyChoice(QObject *parent)
    : QObject(parent)
{
}

void PendingProxyChoice::setUsesLocalProxy(bool value)
{
    if (_usesLocalProxy == value)
        return;
    _usesLocalProxy = value;
    Q_EMIT changed();
}

void PendingProxyChoice::setCurrentProxy(const domain::ProxyModel &proxy)
{
    if (_currentProxy == proxy)
        return;
    _currentProxy = proxy;
    Q_EMIT changed();
}

QVariant PendingProxyChoice::currentLocalProxy() const
{
    return _currentLocalProxy ? QVariant::fromValue(*_currentLocalProxy) : QVariant();
}

void PendingProxyChoice::setCurrentLocalProxy(const QVariant &proxy)
{
    std::optional<domain::LocalProxyModel> value;
    // A null or unconvertible value leaves the optional empty and so clears the local proxy.
    if (proxy.canConvert<domain::LocalProxyModel>() && !proxy.isNull())
        value = proxy.value<domain::LocalProxyModel>();
    if (_currentLocalProxy == value)
        return;
    _currentLocalProxy = std::move(value);
    Q_EMIT changed();
}

void PendingProxyChoice::setIsGuest(bool value)
{
    if (_isGuest == value)
        return;
    _isGuest = value;
    Q_EMIT changed();
}

std::optional<qint64> PendingProxyChoice::currentLocalId() const
{
    if (!_currentLocalProxy)
        return std::nullopt;
    return _currentLocalProxy->localId;
}

qint64 PendingProxyChoice::markedProxyId() const
{
    if (_isGuest)
        return noRow;
    if (_pendingProxy)
        return _pendingProxy->id;
    // A pending tap outranks the proxy in use: with purchased 7 in use and local 3 tapped, this
    // gives -1 and markedLocalId gives 3.
    if (_pendingLocal || _usesLocalProxy)
        return noRow;
    return rowId(_currentProxy.id);
}

qint64 PendingProxyChoice::markedLocalId() const
{
    if (_pendingLocal)
        return _pendingLocal->localId;
    if (_pendingProxy)
        return noRow;
    if (!_isGuest && !_usesLocalProxy)
        return noRow;
    return currentLocalId().value_or(noRow);
}

bool PendingProxyChoice::showsSelect() const
{
    // Comparing local ids is not enough: with purchased 7 in use, tapping local 3 shows Select
    // even if currentLocalProxy is also 3. With local 3 in use it does not.
    if (_pendingLocal)
        return (!_isGuest && !_usesLocalProxy) || currentLocalId() != _pendingLocal->localId;
    if (_pendingProxy && !_isGuest)
        return _usesLocalProxy || _pendingProxy->id != _currentProxy.id;
    return false;
}

void PendingProxyChoice::choosePurchased(const domain::ProxyModel &proxy)
{
    _pendingLocal.reset();
    _pendingProxy = proxy;
    Q_EMIT changed();
}

void PendingProxyChoice::chooseLocal(const domain::LocalProxyModel &proxy)
{
    _pendingProxy.reset();
    _pendingLocal = proxy;
    Q_EMIT changed();
}

void PendingProxyChoice::forgetLocal(qint64 localId)
{
    if (!_pendingLocal || _pendingLocal->localId != localId)
        return;
    _pendingLocal.reset();
    Q_EMIT changed();
}

void PendingProxyChoice::clear()
{
    if (!_pendingProxy && !_pendingLocal)
        return;
    _pendingProxy.reset();
    _pendingLocal.reset();
    Q_EMIT changed();
}

} // namespace tervane::app

#include "moc_pending_proxy_choice.cpp"
