// ProxyService: the user's own (local) proxies, their selection and which source is selected.
#include "app/logic/proxy/proxy_service.h"

#include "domain/usecases/local_proxy/create_local_proxy_use_case.h"
#include "domain/usecases/local_proxy/delete_local_proxy_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxies_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxy_password_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/save_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/save_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_egress_identity_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_use_case.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <QHostAddress>
#include <QPointer>

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using domain::SelectedProxySource;

namespace {

// Keeps the list of local proxies, the current one and the chosen source in step, in memory and in
// storage. Storage is written first for create, update and delete, and its returned model is what
// enters the list; a selection goes the other way, memory first and then a detached save. The rule
// the methods share is that the local source needs a current local proxy: loading and deleting
// fall back to the remote source when there is none. Changes that belong together are set inside
// one Action.
const QString localProxiesLog = QStringLiteral("ProxyService");

} // namespace

// Loads the stored state and repairs it where it no longer fits. With proxies 3 and 5 and a saved
// id of 9, proxy 3 becomes current and 3 is saved; with no proxies the current one is empty, the
// saved id is cleared and a local source turns into remote.
QCoro::Task<> ProxyService::fetchLocalProxies()
{
    QPointer<ProxyService> self(this);
    const auto useCases = _useCases;
    const QList<LocalProxyModel> list = co_await useCases.fetchLocalProxiesUseCase->execute();
    const std::optional<qint64> savedId = co_await useCases.fetchSelectedLocalProxyIdUseCase->execute();
    const std::optional<SelectedProxySource> storedSource = co_await useCases.fetchSelectedProxySourceUseCase->execute();
    // The three reads above use the local copy of the use cases; members are touched only past
    // this check.
    if (!self)
        co_return;
    const SelectedProxySource savedSource = storedSource.value_or(SelectedProxySource::remote);
    std::optional<LocalProxyModel> current;
    // Without a saved id the predicate matches nothing, and the choice falls to the first proxy of
    // the list.
    const auto saved = std::find_if(list.cbegin(), list.cend(), [&savedId](const LocalProxyModel &proxy) {
        return savedId && proxy.localId == *savedId;
    });
    if (saved != list.cend())
        current = *saved;
    else if (!list.isEmpty())
        current = list.first();
    // A local source with nothing to connect to is replaced by remote; any other stored source is
    // kept.
    const SelectedProxySource effective =
        savedSource == SelectedProxySource::local && !current ? SelectedProxySource::remote : savedSource;
    {
        shared::Action action;
        setLocalProxyListValue(list);
        setCurrentLocalProxyValue(current);
        setSelectedProxySourceValue(effective);
    }
    const std::optional<qint64> chosenId = current ? std::optional<qint64>(current->localId) : std::nullopt;
    // Written back only when the choice differs from storage, so an ordinary load causes no write.
    // An empty chosenId clears a saved id that no longer has a proxy.
    if (chosenId != savedId)
        _saveSelectedLocalId(chosenId);
    if (effective != savedSource)
        _saveSelectedSource(effective);
}

// Makes the proxy current and switches the source to local with it. The proxy is taken as given
// and not looked up in the list.
void ProxyService::selectLocalProxy(const LocalProxyModel &proxy)
{
    {
        shared::Action action;
        setCurrentLocalProxyValue(proxy);
        setSelectedProxySourceValue(SelectedProxySource::local);
    }
    _saveSelectedLocalId(proxy.localId);
    _saveSelectedSource(SelectedProxySource::local);
}

// Returns and lists the model that storage gave back, not the argument, so the localId used from
// here on is the stored one.
QCoro::Task<LocalProxyModel> ProxyService::createLocalProxy(LocalProxyModel proxy, QString password)
{
    QPointer<ProxyService> self(this);
    const auto useCases = _useCases;
    const LocalProxyModel stored = co_await useCases.createLocalProxyUseCase->execute(proxy, password);
    if (!self)
        co_return stored;
    {
        shared::Action action;
        // The first proxy added while none is current becomes current, but the source stays as it
        // was; switching to local is left to selectLocalProxy.
        setLocalProxyListValue(_localProxyList + QList<LocalProxyModel>{stored});
        if (!_currentLocalProxy)
            setCurrentLocalProxyValue(stored);
    }
    // True when the new proxy has just become current. Otherwise the current proxy has not changed
    // and there is nothing to save.
    if (_currentLocalProxy && _currentLocalProxy->localId == stored.localId)
        _saveSelectedLocalId(stored.localId);
    co_return stored;
}

// The stored model takes the place of the old one, so the list order holds; if its id has left the
// list during the wait, it is not added again.
QCoro::Task<LocalProxyModel> ProxyService::updateLocalProxy(LocalProxyModel proxy, QString password)
{
    QPointer<ProxyService> self(this);
    const auto useCases = _useCases;
    const LocalProxyModel stored = co_await useCases.updateLocalProxyUseCase->execute(proxy, password);
    if (!self)
        co_return stored;
    shared::Action action;
    QList<LocalProxyModel> list = _localProxyList;
    std::replace_if(list.begin(), list.end(), [&stored](const LocalProxyModel &item) { return item.localId == stored.localId; },
                    stored);
    setLocalProxyListValue(std::move(list));
    // The current proxy is a separate copy and must be renewed too, or it would go on showing the
    // old fields. Its id is unchanged, so no selection is saved.
    if (_currentLocalProxy && _currentLocalProxy->localId == stored.localId)
        setCurrentLocalProxyValue(stored);
    co_return stored;
}

// Removes the proxy and, if it was current, moves on to the first one left. From 3, 5, 8 with 5
// current, deleting 5 makes 3 current; with 8 current, deleting 5 leaves the selection alone.
QCoro::Task<> ProxyService::deleteLocalProxy(qint64 localId)
{
    QPointer<ProxyService> self(this);
    const auto useCases = _useCases;
    co_await useCases.deleteLocalProxyUseCase->execute(localId);
    if (!self)
        co_return;
    std::optional<LocalProxyModel> replacement;
    // Kept apart from replacement, because an empty replacement is also a change: the saved id
    // then has to be cleared.
    bool replaced = false;
    {
        shared::Action action;
        QList<LocalProxyModel> list = _localProxyList;
        list.removeIf([localId](const LocalProxyModel &item) { return item.localId == localId; });
        setLocalProxyListValue(list);
        if (_currentLocalProxy && _currentLocalProxy->localId == localId) {
            replaced = true;
            if (!list.isEmpty())
                replacement = list.first();
            setCurrentLocalProxyValue(replacement);
        }
        // Reads _currentLocalProxy after the setter above, so it sees the outcome of this
        // deletion.
        if (!_currentLocalProxy && _selectedProxySource == SelectedProxySource::local)
            setSelectedProxySourceValue(SelectedProxySource::remote);
    }
    // Saving waits until the in-memory state is complete.
    if (replaced)
        _saveSelectedLocalId(replacement ? std::optional<qint64>(replacement->localId) : std::nullopt);
    if (!_currentLocalProxy)
        _saveSelectedSource(SelectedProxySource::remote);
}

// Stores the country and public address seen for a proxy, then refreshes both the list entry and
// the current copy. Neither the choice nor the source changes, so nothing more is saved.
QCoro::Task<> ProxyService::updateLocalProxyEgressIdentity(QString countryCode, qint64 localId, QString publicIp)
{
    QPointer<ProxyService> self(this);
    const auto useCases = _useCases;
    const LocalProxyModel stored =
        co_await useCases.updateLocalProxyEgressIdentityUseCase->execute(countryCode, localId, publicIp);
    if (!self)
        co_return;
    shared::Action action;
    QList<LocalProxyModel> list = _localProxyList;
    std::replace_if(list.begin(), list.end(), [localId](const LocalProxyModel &item) { return item.localId == localId; },
                    stored);
    setLocalProxyListValue(std::move(list));
    if (_currentLocalProxy && _currentLocalProxy->localId == localId)
        setCurrentLocalProxyValue(stored);
}

QCoro::Task<std::optional<QString>> ProxyService::fetchLocalProxyPassword(QString secretId)
{
    const auto useCases = _useCases;
    co_return co_await useCases.fetchLocalProxyPasswordUseCase->execute(secretId);
}

// Dresses a local proxy as a ProxyModel so the connection code can treat both kinds alike. The id
// is the local one and does not name a purchased proxy.
ProxyModel ProxyService::mapLocalProxyForConnection(const QString &password, const LocalProxyModel &proxy)
{
    ProxyModel mapped;
    mapped.id = proxy.localId;
    mapped.ip = proxy.host;
    mapped.ipType = shared::IpType::dedicated;
    const QHostAddress address(proxy.host);
    mapped.ipVersion = address.protocol() == QAbstractSocket::IPv6Protocol ? shared::IpVersion::six
                                                                           : shared::IpVersion::four;
    // A local proxy has one port; it fills both fields, so the protocol set below finds it
    // whichever it is.
    mapped.portHttp = proxy.port;
    mapped.portSocks5 = proxy.port;
    mapped.username = proxy.username;
    mapped.password = password;
    mapped.typeProtocol = proxy.protocol;
    return mapped;
}

// Saves in the background; a failure is logged and the selection in memory stays.
void ProxyService::_saveSelectedLocalId(std::optional<qint64> id)
{
    const auto useCases = _useCases;
    // The lambda captures nothing on purpose. Its closure dies when this method returns, while the
    // coroutine may still be suspended; parameters are copied into the coroutine and outlive both
    // the closure and the service.
    auto save = [](UseCases owner, std::optional<qint64> localId) -> QCoro::Task<> {
        if (!co_await owner.saveSelectedLocalProxyIdUseCase->execute(localId))
            shared::Log::w(QStringLiteral("The current local proxy was not saved"), localProxiesLog);
    };
    shared::spawn(save(useCases, id));
}

// Built like _saveSelectedLocalId, with its values passed as parameters for the same reason.
void ProxyService::_saveSelectedSource(SelectedProxySource source)
{
    const auto useCases = _useCases;
    auto save = [](UseCases owner, SelectedProxySource value) -> QCoro::Task<> {
        if (!co_await owner.saveSelectedProxySourceUseCase->execute(value))
            shared::Log::w(QStringLiteral("The proxy source was not saved"), localProxiesLog);
    };
    shared::spawn(save(useCases, source));
}

} // namespace tervane::app
