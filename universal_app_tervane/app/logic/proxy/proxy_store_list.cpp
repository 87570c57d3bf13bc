// ProxyStore: the proxy lists' search, filter and paging (ProxyListQuery), and the edits of the
// bulk, details and notes screens (ProxyEdits). The actions a screen starts without waiting
// report the outcome it shows with a signal.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_chips_editor.h"
#include "app/logic/proxy/proxy_service.h"
#include "shared/async/spawn.h"

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;

// --- search, filter, paging ----------------------------------------------------------------

void ProxyStore::setProxySearchQuery(const QString &query)
{
    _query->setSearchQuery(query);
}

void ProxyStore::clearProxySearch()
{
    // Clearing is a search for the empty text, so it takes the same path as typing and needs no
    // handling of its own.
    setProxySearchQuery(QString());
}

ProxyStore::ProxyList ProxyStore::filteredProxyList() const
{
    // The search is applied on each call to the list as it stands, and the narrowed result is not
    // stored in the store.
    return _query->searched(proxyList());
}

QList<LocalProxyModel> ProxyStore::localProxyList() const
{
    // Without a service an empty list goes through the same search. It is spelled out with its
    // type because both arms of the conditional need a common one.
    return _query->searched(_service ? _service->localProxyList() : QList<LocalProxyModel>{});
}

QList<domain::MtProxyModel> ProxyStore::mtProxyList() const
{
    return _query->searched(_service ? _service->mtProxyList() : QList<domain::MtProxyModel>{});
}

QCoro::Task<> ProxyStore::setFilterParameters(ProxyFilter filter)
{
    // The filter is a by-value parameter and is moved on, so the query object receives it without
    // another copy. The count, id and address lookups pass their arguments the same way.
    return _query->setFilter(std::move(filter));
}

QCoro::Task<qint64> ProxyStore::fetchProxyCount(shared::Json params)
{
    return _query->fetchProxyCount(std::move(params));
}

QCoro::Task<> ProxyStore::fetchIds(QString query)
{
    return _query->fetchIds(std::move(query));
}

QCoro::Task<> ProxyStore::fetchIps(QString query)
{
    return _query->fetchIps(std::move(query));
}

QCoro::Task<> ProxyStore::loadProxyAsync()
{
    // The query's own task is returned, so awaiting this method waits for the page itself.
    // loadProxy() starts the same task for callers that cannot wait.
    return _query->loadNextPage();
}

void ProxyStore::loadProxy()
{
    shared::spawn(loadProxyAsync());
}

QCoro::Task<> ProxyStore::retryProxyListAsync()
{
    return _query->retry();
}

void ProxyStore::retryProxyList()
{
    // The retry runs on its own. A caller that must know when it has ended awaits
    // retryProxyListAsync().
    shared::spawn(retryProxyListAsync());
}

// --- bulk selection, renewals --------------------------------------------------------------

void ProxyStore::changeSelectedProxyList(const ProxyModel &proxy)
{
    _edits->toggleSelected(proxy);
}

void ProxyStore::selectAllProxy()
{
    // The source is proxyList(), not filteredProxyList(), so the search that narrows the latter is
    // not applied to what gets selected.
    _edits->selectAll(proxyList());
}

void ProxyStore::clearSelectedProxyList()
{
    _edits->clearSelected();
}

QList<shared::TypeProxyEnum> ProxyStore::selectedCommonProtocols() const
{
    // The call is static and works on the selected list alone, so unlike the local and MTProxy
    // lists it needs no check for a missing service.
    return ProxyService::commonAvailableProtocols(selectedProxyList());
}

void ProxyStore::selectProxiesProtocol(const QList<domain::ProxyModel> &proxies, shared::TypeProxyEnum protocol)
{
    auto run = [](QPointer<ProxyStore> self, ProxyList targets, shared::TypeProxyEnum chosen) -> QCoro::Task<> {
        // The list is moved out of the frame because it is not needed after this call. The chosen
        // protocol is passed along unchanged, and only the bool comes back for the signal.
        const bool changed = co_await self->selectProxiesProtocolAsync(std::move(targets), chosen);
        if (self)
            Q_EMIT self->selectedProxiesProtocolChosen(changed);
    };
    shared::spawn(run(QPointer<ProxyStore>(this), proxies, protocol));
}

QCoro::Task<bool> ProxyStore::renewProxiesAsync(ProxyList proxies, qint64 period)
{
    // The bool comes straight from the edits object. renewProxies() starts this same task but does
    // not hand the result on.
    return _edits->renew(std::move(proxies), period);
}

void ProxyStore::renewProxies(const QList<domain::ProxyModel> &proxies, qint64 period)
{
    shared::spawn(renewProxiesAsync(proxies, period));
}

QCoro::Task<bool> ProxyStore::setAutoRenewalAsync(ProxyList proxies, qint64 period)
{
    return _edits->setAutoRenewal(std::move(proxies), period);
}

void ProxyStore::setAutoRenewal(const QList<domain::ProxyModel> &proxies, qint64 period)
{
    shared::spawn(setAutoRenewalAsync(proxies, period));
}

// --- detail proxy, notes, tags, allowed addresses ------------------------------------------

void ProxyStore::setDetailProxy(const ProxyModel &proxy)
{
    _edits->setDetailProxy(proxy);
}

ProxyModel ProxyStore::detailProxy() const
{
    // The proxy is returned by value, so changing the result does not change the one held by the
    // edits object; setDetailProxy() is the way to replace that.
    return _edits->detailProxy();
}

void ProxyStore::setNotesText(const QString &text)
{
    _edits->setNotesText(text);
}

void ProxyStore::toggleIsEditingNotes()
{
    _edits->toggleEditingNotes();
}

QCoro::Task<bool> ProxyStore::saveNotesAsync()
{
    return _edits->saveNotes();
}

void ProxyStore::saveNotes()
{
    // This check stands only in the version that does not wait. saveNotesAsync() goes straight to
    // the edits object, so its direct callers do not pass through it.
    if (isSavingNotes())
        return;
    shared::spawn(saveNotesAsync());
}

QCoro::Task<> ProxyStore::putTagsAsync(QList<domain::TagsModel> tags)
{
    // This task carries no result, unlike the one for deleting a tag, so awaiting it tells only
    // that the work has ended.
    return _edits->putTags(std::move(tags));
}

void ProxyStore::putTags(const QList<domain::TagsModel> &tags)
{
    shared::spawn(putTagsAsync(tags));
}

QCoro::Task<bool> ProxyStore::deleteTagAsync(domain::TagsModel tag)
{
    return _edits->deleteTag(std::move(tag));
}

void ProxyStore::deleteTag(const domain::TagsModel &tag)
{
    // The tag is copied into the frame because its id is needed again for the signal after the
    // deletion has been awaited.
    auto run = [](QPointer<ProxyStore> self, domain::TagsModel target) -> QCoro::Task<> {
        const bool removed = co_await self->deleteTagAsync(target);
        // The null check comes first, since _isDisposed can be read only from a store that still
        // exists. The signal then reports success and failure alike through its last argument.
        if (self && !self->_isDisposed)
            Q_EMIT self->chipRemoveFinished(static_cast<int>(ProxyChipKind::tags), QString::number(target.id), removed);
    };
    shared::spawn(run(QPointer<ProxyStore>(this), tag));
}

QCoro::Task<> ProxyStore::putAccessipsAsync(QList<domain::AccessIpModel> addresses)
{
    return _edits->putAccessips(std::move(addresses));
}

void ProxyStore::putAccessips(const QList<domain::AccessIpModel> &addresses)
{
    shared::spawn(putAccessipsAsync(addresses));
}

QCoro::Task<bool> ProxyStore::deleteAccessipAsync(domain::AccessIpModel address)
{
    return _edits->deleteAccessip(std::move(address));
}

void ProxyStore::deleteAccessip(const domain::AccessIpModel &address)
{
    auto run = [](QPointer<ProxyStore> self, domain::AccessIpModel target) -> QCoro::Task<> {
        const bool removed = co_await self->deleteAccessipAsync(target);
        // The order of the checks matters here as it does for tags: existence first, then the
        // disposed flag. The kind passed is accessIps, so a listener can match the id against the
        // right row of chips.
        if (self && !self->_isDisposed)
            Q_EMIT self->chipRemoveFinished(static_cast<int>(ProxyChipKind::accessIps), QString::number(target.id),
                                            removed);
    };
    shared::spawn(run(QPointer<ProxyStore>(this), address));
}

} // namespace tervane::app
