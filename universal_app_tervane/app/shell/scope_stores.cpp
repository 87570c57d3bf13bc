/*
 * Holds the scope that typed store reads go through and merges a new scope, a scope's readiness
 * and a new missing-object policy into the one signal changed, on which bindings read again.
 */
#include "app/shell/scope_stores.h"

namespace tervane::app {

ScopeStores::ScopeStores(QObject *parent)
    : QObject(parent)
{
}

void ScopeStores::readFrom(ShellScope *scope)
{
    if (_scope == scope)
        return;
    // Without this the former scope would still trigger reads against the new one.
    if (_scope)
        disconnect(_scope, &ShellScope::readyChanged, this, &ScopeStores::changed);
    _scope = scope;
    if (_scope)
        connect(_scope, &ShellScope::readyChanged, this, &ScopeStores::changed);
    Q_EMIT changed();
}

void ScopeStores::setOnMissing(OnMissing onMissing)
{
    if (_onMissing == onMissing)
        return;
    _onMissing = onMissing;
    Q_EMIT changed();
}

AreaStores::AreaStores(QObject *parent)
    : ScopeStores(parent)
{
}

void AreaStores::setScope(ShellScope *scope)
{
    if (readScope() == scope)
        return;
    readFrom(scope);
    Q_EMIT scopeChanged();
}

void AreaStores::setRequireAll(bool requireAll)
{
    if (this->requireAll() == requireAll)
        return;
    setOnMissing(requireAll ? OnMissing::raise : OnMissing::answerNull);
    Q_EMIT requireAllChanged();
}

} // namespace tervane::app

#include "moc_scope_stores.cpp"
