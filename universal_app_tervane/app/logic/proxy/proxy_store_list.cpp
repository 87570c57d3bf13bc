// ProxyStore: the proxy lists' search, filters and paging, the bulk selection, the detail proxy
// with its notes, tags and allowed addresses, and renewals.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_service.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/busy_scope.h"

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;

namespace {

// Whether any field contains the query (already trimmed and lower-case).
bool anyContains(const QString &query, std::initializer_list<QString> fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [&query](const QString &field) { return field.toLower().contains(query); });
}

QString searchQuery(const QString &typed)
{
    return typed.trimmed().toLower();
}

} // namespace

void ProxyStore::setProxySearchQuery(const QString &query)
{
    if (_proxySearchQuery == query)
        return;
    shared::Action action;
    _proxySearchQuery = query;
    shared::notify(this, &ProxyStore::proxySearchQueryChanged);
}

void ProxyStore::clearProxySearch()
{
    setProxySearchQuery(QString());
}

ProxyStore::ProxyList ProxyStore::filteredProxyList() const
{
    const QString query = searchQuery(_proxySearchQuery);
    const ProxyList all = proxyList();
    if (query.isEmpty())
        return all;
    ProxyList found;
    for (const auto &proxy : all) {
        if (anyContains(query, {QString::number(proxy.id), proxy.ip, proxy.countryId, proxy.city, proxy.username,
                                QString::number(proxy.portHttp), QString::number(proxy.portSocks5)}))
            found << proxy;
    }
    return found;
}

QList<LocalProxyModel> ProxyStore::localProxyList() const
{
    const QString query = searchQuery(_proxySearchQuery);
    const QList<LocalProxyModel> all = _service ? _service->localProxyList() : QList<LocalProxyModel>{};
    if (query.isEmpty())
        return all;
    QList<LocalProxyModel> found;
    for (const auto &proxy : all) {
        if (anyContains(query, {proxy.name, proxy.host, proxy.username, QString::number(proxy.port)}))
            found << proxy;
    }
    return found;
}

QList<domain::MtProxyModel> ProxyStore::mtProxyList() const
{
    const QString query = searchQuery(_proxySearchQuery);
    const QList<domain::MtProxyModel> all = _service ? _service->mtProxyList() : QList<domain::MtProxyModel>{};
    if (query.isEmpty())
        return all;
    QList<domain::MtProxyModel> found;
    for (const auto &proxy : all) {
        if (anyContains(query, {QString::number(proxy.id), proxy.ip, proxy.countryId, QString::number(proxy.port)}))
            found << proxy;
    }
    return found;
}

QCoro::Task<> ProxyStore::setFilterParameters(ProxyFilter filter)
{
    {
        shared::Action action;
        if (!(_filter == filter)) {
            _filter = std::move(filter);
            shared::notify(this, &ProxyStore::filterChanged);
        }
    }
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    co_await service->fetchProxyPage(_filter.toParams(), true);
}

QCoro::Task<qint64> ProxyStore::fetchProxyCount(shared::Json params)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return 0;
    co_return co_await service->fetchProxyCount(params);
}

QCoro::Task<> ProxyStore::fetchIds(QString query)
{
    const QPointer<ProxyService> service = _service;
    if (service)
        co_await service->fetchProxyIds(std::nullopt, true, query);
}

QCoro::Task<> ProxyStore::fetchIps(QString query)
{
    const QPointer<ProxyService> service = _service;
    if (service)
        co_await service->fetchProxyIps(std::nullopt, true, query);
}

QCoro::Task<> ProxyStore::loadProxyAsync()
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || !service->isMore() || _isLoadingPaginationProxy)
        co_return;
    {
        shared::Action action;
        setFlag(_isLoadingPaginationProxy, true, &ProxyStore::isLoadingPaginationProxyChanged);
    }
    co_await service->fetchProxyPage(_filter.toParams());
    if (!self)
        co_return;
    shared::Action action;
    setFlag(_isLoadingPaginationProxy, false, &ProxyStore::isLoadingPaginationProxyChanged);
}

QCoro::Task<> ProxyStore::retryProxyListAsync()
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isLoadingPaginationProxy)
        co_return;
    {
        shared::Action action;
        setFlag(_isLoadingPaginationProxy, true, &ProxyStore::isLoadingPaginationProxyChanged);
    }
    co_await service->fetchProxyPage(_filter.toParams(), true);
    if (service && service->isMtProxyListLoadFailed())
        co_await service->fetchMtProxies();
    if (!self)
        co_return;
    shared::Action action;
    setFlag(_isLoadingPaginationProxy, false, &ProxyStore::isLoadingPaginationProxyChanged);
}

void ProxyStore::retryProxyList()
{
    shared::spawn(retryProxyListAsync());
}

void ProxyStore::changeSelectedProxyList(const ProxyModel &proxy)
{
    shared::Action action;
    const auto before = _selectedProxyList.size();
    _selectedProxyList.removeIf([&proxy](const ProxyModel &item) { return item.id == proxy.id; });
    if (_selectedProxyList.size() == before)
        _selectedProxyList.append(proxy);
    shared::notify(this, &ProxyStore::selectedProxyListChanged);
}

void ProxyStore::selectAllProxy()
{
    shared::Action action;
    _selectedProxyList = proxyList();
    shared::notify(this, &ProxyStore::selectedProxyListChanged);
}

void ProxyStore::clearSelectedProxyList()
{
    if (_selectedProxyList.isEmpty())
        return;
    shared::Action action;
    _selectedProxyList.clear();
    shared::notify(this, &ProxyStore::selectedProxyListChanged);
}

QList<shared::TypeProxyEnum> ProxyStore::selectedCommonProtocols() const
{
    return ProxyService::commonAvailableProtocols(_selectedProxyList);
}

void ProxyStore::setDetailProxy(const ProxyModel &proxy)
{
    shared::Action action;
    // Notes being edited belong to the proxy they were opened for: another proxy's page opens
    // out of edit mode, with nothing typed for the one before.
    _endNotesEditor();
    setFlag(_isEditingNotes, false, &ProxyStore::isEditingNotesChanged);
    setNotesText(QString());
    _detailProxySeed = proxy;
    _recompute(Input::detailProxySeed);
}

ProxyModel ProxyStore::detailProxy() const
{
    if (_detailProxySeed.id == 0)
        return _detailProxySeed;
    for (const auto &proxy : proxyList()) {
        if (proxy.id == _detailProxySeed.id)
            return proxy;
    }
    return _detailProxySeed;
}

void ProxyStore::setNotesText(const QString &text)
{
    if (_notesText == text)
        return;
    shared::Action action;
    _notesText = text;
    shared::notify(this, &ProxyStore::notesTextChanged);
}

void ProxyStore::_endNotesEditor()
{
    // A save still on its way belongs to the editor that sent it: it leaves this one alone.
    ++_notesEditorGeneration;
    setFlag(_isSavingNotes, false, &ProxyStore::isSavingNotesChanged);
}

void ProxyStore::toggleIsEditingNotes()
{
    shared::Action action;
    _endNotesEditor();
    if (!_isEditingNotes)
        setNotesText(detailProxy().comment);
    setFlag(_isEditingNotes, !_isEditingNotes, &ProxyStore::isEditingNotesChanged);
}

QCoro::Task<bool> ProxyStore::saveNotesAsync()
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    const QString text = _notesText;
    const qint64 id = detailProxy().id;
    const quint64 editor = _notesEditorGeneration;
    {
        shared::Action action;
        setFlag(_isSavingNotes, true, &ProxyStore::isSavingNotesChanged);
    }
    const bool saved = co_await service->changeNotes(text, id);
    if (!self || _isDisposed || editor != _notesEditorGeneration)
        co_return saved;
    shared::Action action;
    setFlag(_isSavingNotes, false, &ProxyStore::isSavingNotesChanged);
    if (saved)
        setFlag(_isEditingNotes, false, &ProxyStore::isEditingNotesChanged);
    co_return saved;
}

QCoro::Task<> ProxyStore::putTagsAsync(QList<domain::TagsModel> tags)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isSavingTags)
        co_return;
    shared::BusyScope saving(self, [this](bool value) { setFlag(_isSavingTags, value, &ProxyStore::isSavingTagsChanged); });
    co_await service->putTags(tags, detailProxy().id);
}

QCoro::Task<bool> ProxyStore::deleteTagAsync(domain::TagsModel tag)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isSavingTags)
        co_return false;
    shared::BusyScope saving(self, [this](bool value) { setFlag(_isSavingTags, value, &ProxyStore::isSavingTagsChanged); });
    co_return co_await service->deleteTag(tag, detailProxy().id);
}

QCoro::Task<> ProxyStore::putAccessipsAsync(QList<domain::AccessIpModel> addresses)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isSavingAccessips)
        co_return;
    shared::BusyScope saving(self, [this](bool value) {
        setFlag(_isSavingAccessips, value, &ProxyStore::isSavingAccessipsChanged);
    });
    co_await service->putAccessips(addresses, detailProxy().id);
}

QCoro::Task<bool> ProxyStore::deleteAccessipAsync(domain::AccessIpModel address)
{
    QPointer<ProxyStore> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isSavingAccessips)
        co_return false;
    shared::BusyScope saving(self, [this](bool value) {
        setFlag(_isSavingAccessips, value, &ProxyStore::isSavingAccessipsChanged);
    });
    co_return co_await service->deleteAccessip(address, detailProxy().id);
}

void ProxyStore::_countRenewal(bool starting)
{
    const bool wasRenewing = isRenewing();
    _renewals += starting ? 1 : -1;
    if (isRenewing() != wasRenewing) {
        shared::Action action;
        shared::notify(this, &ProxyStore::isRenewingChanged);
    }
}

QCoro::Task<bool> ProxyStore::renewProxiesAsync(ProxyList proxies, qint64 period)
{
    QPointer<ProxyStore> self(this);
    // A renewal of nothing is refused; the screens offer none.
    if (!_service || proxies.isEmpty()) {
        shared::Log::w(QStringLiteral("A renewal without proxies was refused"), QStringLiteral("ProxyStore"));
        co_return false;
    }
    shared::Json ids = shared::Json::array();
    for (const auto &proxy : proxies)
        ids.push_back(proxy.id);
    shared::Json body = shared::Json::object();
    body["selected_ids"] = ids;
    body["filters"] = shared::Json::object();
    body["period"] = period;
    body["coupon"] = "string";
    body["provisional_amount"] = 0;
    // Taken before the first wait: the store may be gone (signed out) when the renewal ends.
    const auto updateBalance = _updateBalance;
    // Busy from the request on, while it waits for its turn too; lowered however the renewal
    // ends (a failed balance update included), unless the store is gone. Declared before the
    // turn, so the next renewal has counted itself busy before this one lets go.
    shared::BusyScope renewing(self, [this](bool starting) { _countRenewal(starting); });
    if (!_renewalChain)
        _renewalChain = tessel::singbox::ExclusiveTurn::openChain();
    // One charge at a time: a second renewal waits for the first (and its balance update).
    tessel::singbox::ExclusiveTurn turn(_renewalChain);
    co_await turn.previous();
    if (!self || _isDisposed) {
        shared::Log::w(QStringLiteral("A waiting renewal was dropped: the session ended"), QStringLiteral("ProxyStore"));
        co_return false;
    }
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    const bool renewed = co_await service->renewProxies(body);
    if (renewed && self && updateBalance)
        co_await updateBalance();
    co_return renewed;
}

QCoro::Task<bool> ProxyStore::setAutoRenewalAsync(ProxyList proxies, qint64 period)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    // The bulk request with no ids could read as every proxy on the server's side.
    if (proxies.isEmpty()) {
        shared::Log::w(QStringLiteral("An auto-renewal without proxies was refused"), QStringLiteral("ProxyStore"));
        co_return false;
    }
    QList<qint64> ids;
    for (const auto &proxy : proxies)
        ids << proxy.id;
    co_return co_await service->autorenew(ids, period);
}

QString ProxyStore::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList lines{
        QStringLiteral("stateProxy: ") + shared::enumText(_stateProxy),
        QStringLiteral("proxySearchQuery: ") + _proxySearchQuery,
        QStringLiteral("isLoadingPaginationProxy: ") + flag(_isLoadingPaginationProxy),
        QStringLiteral("isEditingNotes: ") + flag(_isEditingNotes),
        QStringLiteral("isSavingNotes: ") + flag(_isSavingNotes),
        QStringLiteral("statusProxy: ") + shared::enumText(_filter.status),
        QStringLiteral("selectedProxyList: ") + QString::number(_selectedProxyList.size()),
        QStringLiteral("isGuest: ") + flag(isGuest()),
        QStringLiteral("usesLocalProxy: ") + flag(usesLocalProxy()),
        QStringLiteral("hasAvailableProxies: ") + flag(hasAvailableProxies()),
        QStringLiteral("selectedProxyKey: ") + selectedProxyKey().value_or(QStringLiteral("null")),
        QStringLiteral("hasSelectedProxy: ") + flag(hasSelectedProxy()),
        QStringLiteral("statusSubtitle: ") + statusSubtitle(),
        QStringLiteral("connectionSpeed: ") + connectionSpeed().value_or(QStringLiteral("null")),
        QStringLiteral("isInitProxy: ") + flag(isInitProxy()),
        QStringLiteral("currentProxy: ") + currentProxy().toString(),
        QStringLiteral("isMore: ") + flag(isMore()),
    };
    return lines.join(QStringLiteral(",\n"));
}

} // namespace tervane::app
