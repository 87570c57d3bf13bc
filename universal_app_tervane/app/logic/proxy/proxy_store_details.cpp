// The actions of the bulk, details and notes screens, started without waiting. Those whose
// outcome a screen shows report it with a signal.
#include "app/logic/proxy/proxy_chips_editor.h"
#include "app/logic/proxy/proxy_store.h"

#include "shared/async/spawn.h"

namespace tervane::app {

void ProxyStore::selectProxiesProtocol(const QList<domain::ProxyModel> &proxies, shared::TypeProxyEnum protocol)
{
    // The lambda captures nothing. Its inputs are parameters because those are copied into the
    // coroutine's frame, while captures would die with the lambda object at the end of this
    // method.
    auto run = [](QPointer<ProxyStore> self, ProxyList targets, shared::TypeProxyEnum chosen) -> QCoro::Task<> {
        const bool changed = co_await self->selectProxiesProtocolAsync(std::move(targets), chosen);
        // The store may have been destroyed during the wait, and the QPointer is then null.
        // Otherwise the signal is sent for false as well, so a screen also learns of a choice that
        // did not succeed.
        if (self)
            Q_EMIT self->selectedProxiesProtocolChosen(changed);
    };
    shared::spawn(run(QPointer<ProxyStore>(this), proxies, protocol));
}

void ProxyStore::saveNotes()
{
    // While a save is running, another call does nothing: it is neither queued nor started in
    // parallel.
    if (_isSavingNotes)
        return;
    shared::spawn(saveNotesAsync());
}

void ProxyStore::putTags(const QList<domain::TagsModel> &tags)
{
    shared::spawn(putTagsAsync(tags));
}

void ProxyStore::putAccessips(const QList<domain::AccessIpModel> &addresses)
{
    shared::spawn(putAccessipsAsync(addresses));
}

void ProxyStore::deleteTag(const domain::TagsModel &tag)
{
    auto run = [](QPointer<ProxyStore> self, domain::TagsModel target) -> QCoro::Task<> {
        const bool removed = co_await self->deleteTagAsync(target);
        // The kind goes along with the id because ids are compared as text: it tells tag "12" from
        // allowed address "12". A disposed store sends nothing.
        if (self && !self->_isDisposed)
            Q_EMIT self->chipRemoveFinished(static_cast<int>(ProxyChipKind::tags), QString::number(target.id), removed);
    };
    shared::spawn(run(QPointer<ProxyStore>(this), tag));
}

void ProxyStore::deleteAccessip(const domain::AccessIpModel &address)
{
    auto run = [](QPointer<ProxyStore> self, domain::AccessIpModel target) -> QCoro::Task<> {
        const bool removed = co_await self->deleteAccessipAsync(target);
        if (self && !self->_isDisposed)
            Q_EMIT self->chipRemoveFinished(static_cast<int>(ProxyChipKind::accessIps), QString::number(target.id),
                                            removed);
    };
    shared::spawn(run(QPointer<ProxyStore>(this), address));
}

void ProxyStore::renewProxies(const QList<domain::ProxyModel> &proxies, qint64 period)
{
    // The task's bool is not turned into a signal here. A caller that needs the outcome awaits
    // renewProxiesAsync() instead.
    shared::spawn(renewProxiesAsync(proxies, period));
}

void ProxyStore::setAutoRenewal(const QList<domain::ProxyModel> &proxies, qint64 period)
{
    shared::spawn(setAutoRenewalAsync(proxies, period));
}

} // namespace tervane::app
