// ProxyService: the session start and its clearing, the purchased proxy lists and pages, the
// current proxy with its protocols, and the public address.
#include "app/logic/proxy/proxy_service.h"

#include "app/network/paginated_fetch.h"
#include "app/network/network_request_handler.h"
#include "domain/usecases/proxy/change_type_proxy_use_case.h"
#include "domain/usecases/proxy/enable_protocol_use_case.h"
#include "domain/usecases/proxy/fetch_mt_proxies_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_count_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ids_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ips_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_use_case.h"
#include "domain/usecases/proxy/fetch_public_ip_info_use_case.h"
#include "domain/usecases/proxy/fetch_todays_proxy_traffic_use_case.h"
#include "domain/usecases/proxy/get_id_selected_proxy_use_case.h"
#include "domain/usecases/proxy/put_id_selected_proxy_use_case.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <QPointer>

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using domain::SelectedProxySource;
using shared::Json;
using shared::TypeProxyEnum;
using namespace std::chrono_literals;

namespace {

// Caps the ids of one traffic request; a longer list is cut, not split into batches.
constexpr int todaysTrafficLimit = 200;
constexpr int mtProxyLimit = 200;
constexpr auto publicIpRetryPause = 500ms;
const QString proxyServiceLog = QStringLiteral("ProxyService");

} // namespace

ProxyService::ProxyService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases,
                           std::shared_ptr<shared::Clock> clock, ProxyBillingHooks billing, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
    , _clock(shared::clockOrSystem(std::move(clock)))
    , _billing(std::move(billing))
{
}

ProxyService::~ProxyService() = default;

// --- setters -------------------------------------------------------------------------------

void ProxyService::setIsInitProxy(bool value)
{
    // An equal value returns without a signal, so repeated assignments cause no change notices.
    // The other setters here compare first in the same way.
    if (_isInitProxy == value)
        return;
    _isInitProxy = value;
    shared::notify(this, &ProxyService::isInitProxyChanged);
}

void ProxyService::setPublicIp(const QString &ip, const QString &countryCode)
{
    // Address and country change inside one action, yet each signal goes out only when its own
    // value differs.
    shared::Action action;
    if (_myIp != ip) {
        _myIp = ip;
        shared::notify(this, &ProxyService::myIpChanged);
    }
    if (_countryCode != countryCode) {
        _countryCode = countryCode;
        shared::notify(this, &ProxyService::countryCodeChanged);
    }
}

void ProxyService::setCurrentProxyValue(const ProxyModel &proxy)
{
    if (_currentProxy == proxy)
        return;
    _currentProxy = proxy;
    shared::notify(this, &ProxyService::currentProxyChanged);
}

void ProxyService::setProxyListValue(ProxyList list)
{
    if (_proxyList == list)
        return;
    _proxyList = std::move(list);
    shared::notify(this, &ProxyService::proxyListChanged);
}

void ProxyService::setIsMore(bool value)
{
    if (_isMore == value)
        return;
    _isMore = value;
    shared::notify(this, &ProxyService::isMoreChanged);
}

void ProxyService::setIsProxyListLoadFailed(bool value)
{
    if (_isProxyListLoadFailed == value)
        return;
    _isProxyListLoadFailed = value;
    shared::notify(this, &ProxyService::isProxyListLoadFailedChanged);
}

void ProxyService::setIsMtProxyListLoadFailed(bool value)
{
    if (_isMtProxyListLoadFailed == value)
        return;
    _isMtProxyListLoadFailed = value;
    // Announces the shared property, because isProxyListLoadFailed() combines this flag with the
    // one of the purchased list. The signal can therefore arrive while the combined value stays
    // true.
    shared::notify(this, &ProxyService::isProxyListLoadFailedChanged);
}

void ProxyService::setCurrentLocalProxyValue(const std::optional<LocalProxyModel> &proxy)
{
    if (_currentLocalProxy == proxy)
        return;
    _currentLocalProxy = proxy;
    shared::notify(this, &ProxyService::currentLocalProxyChanged);
}

void ProxyService::setSelectedProxySourceValue(SelectedProxySource source)
{
    if (_selectedProxySource == source)
        return;
    _selectedProxySource = source;
    shared::notify(this, &ProxyService::selectedProxySourceChanged);
}

void ProxyService::setLocalProxyListValue(QList<LocalProxyModel> list)
{
    if (_localProxyList == list)
        return;
    _localProxyList = std::move(list);
    shared::notify(this, &ProxyService::localProxyListChanged);
}

// --- session start and clearing ------------------------------------------------------------

QCoro::Task<> ProxyService::init(bool isGuest)
{
    // The service may be destroyed while a coroutine waits. The QPointer then reads null, and it
    // has to be tested after each co_await before a member is touched.
    QPointer<ProxyService> self(this);
    // The counters move before the data is cleared, so loads still running from an earlier start
    // fail their generation check on resuming and cannot fill the fresh lists.
    const quint64 generation = ++_dataGeneration;
    ++_publicIpGeneration;
    _clearData();
    {
        shared::Action action;
        setIsInitProxy(true);
    }
    try {
        co_await fetchLocalProxies();
        if (!self || _dataGeneration != generation)
            co_return;
        if (isGuest) {
            co_await loadPublicIpInfo(3);
            if (self && _dataGeneration == generation) {
                shared::Action action;
                setIsInitProxy(false);
            }
            co_return;
        }
        // Runs beside the page loads rather than holding them up. The lookup is guarded by its own
        // counter, so init does not have to wait for it or check its result.
        shared::spawn(loadPublicIpInfo(3));
        // The list has to be loaded before fetchCurrentProxy, which falls back to the first cached
        // proxy when no saved one is found.
        co_await fetchProxyPage(activeListQuery(), true, generation);
        if (!self)
            co_return;
        // Between these steps only the service's existence is tested here; the generation passed
        // along lets each loader drop its own result when a newer start has taken over.
        co_await fetchMtProxies(generation);
        if (!self)
            co_return;
        co_await fetchCurrentProxy(generation);
        if (!self)
            co_return;
        co_await fetchProxyIps(generation);
        if (!self)
            co_return;
        co_await fetchProxyIds(generation);
        // Only the start that is still current lowers the flag. An older one finishing late must
        // not end the loading state that a newer init has raised.
        if (self && _dataGeneration == generation) {
            shared::Action action;
            setIsInitProxy(false);
        }
    } catch (...) {
        // A failure ends the loading state under the same condition, then goes on to whoever
        // awaits init.
        if (self && _dataGeneration == generation) {
            shared::Action action;
            setIsInitProxy(false);
        }
        throw;
    }
}

void ProxyService::clearRemoteData()
{
    // Moving all five counters makes page, id, address list and public address loads that are
    // still waiting discard their answers, so nothing of the old account reappears after the
    // clearing.
    ++_dataGeneration;
    ++_publicIpGeneration;
    ++_listGeneration;
    ++_idsGeneration;
    ++_ipsGeneration;
    // Without this, reloadProxyList would repeat the filter set before the clearing.
    _listQuery = activeListQuery();
    shared::Action action;
    setProxyListValue({});
    setIsProxyListLoadFailed(false);
    setIsMtProxyListLoadFailed(false);
    if (!_mtProxyList.isEmpty()) {
        _mtProxyList.clear();
        shared::notify(this, &ProxyService::mtProxyListChanged);
    }
    if (!_todaysTraffic.isEmpty()) {
        _todaysTraffic.clear();
        shared::notify(this, &ProxyService::todaysTrafficChanged);
    }
    if (!_ips.isEmpty()) {
        _ips.clear();
        shared::notify(this, &ProxyService::ipsChanged);
    }
    if (!_ids.isEmpty()) {
        _ids.clear();
        shared::notify(this, &ProxyService::idsChanged);
    }
    setCurrentProxyValue(ProxyModel{});
    setPublicIp(QString(), QString());
    setIsInitProxy(false);
    // True is the starting state: no page has yet said that the list has ended.
    setIsMore(true);
}

void ProxyService::_clearData()
{
    // init has moved the data and address generations already; the list ones move here.
    const quint64 data = _dataGeneration;
    const quint64 publicIp = _publicIpGeneration;
    shared::Action action;
    clearRemoteData();
    // clearRemoteData moved both counters again, which would make the running init look outdated.
    // If init took generation 5, the clearing made it 6, and putting 5 back lets init's later
    // checks pass.
    _dataGeneration = data;
    _publicIpGeneration = publicIp;
    setLocalProxyListValue({});
    setCurrentLocalProxyValue(std::nullopt);
    setSelectedProxySourceValue(SelectedProxySource::remote);
}

// --- purchased proxies ---------------------------------------------------------------------

QCoro::Task<> ProxyService::fetchProxyPage(Json params, bool reset, std::optional<quint64> generation)
{
    QPointer<ProxyService> self(this);
    // Without an explicit generation the call belongs to the session current at its start; the
    // value is taken before the first wait so that a later change is noticed.
    const quint64 dataGeneration = generation.value_or(_dataGeneration);
    // The next page starts after what is cached: with 40 proxies held the offset is 40, while a
    // reset starts at 0 even though the old list is still there at this point.
    const auto offset = reset ? 0 : _proxyList.size();
    // A reset opens a new list generation, whereas a following page joins the current one. A reset
    // that begins while such a page is under way therefore makes that page obsolete.
    const quint64 listGeneration = reset ? ++_listGeneration : _listGeneration;
    // Only a reset records the query; the params of a following page are used for that request
    // alone. The copy is taken before paging fields are added, so the stored query holds just the
    // filter.
    if (reset)
        _listQuery = params;
    Json request = std::move(params);
    request["offset"] = offset;
    request["limit"] = proxyPageSize;
    request["with_tags"] = true;
    request["with_access_ips"] = true;
    const ProxyList items = co_await _fetchProxyList(request, true, dataGeneration, reset, listGeneration);
    // An outdated load comes back as an empty list, just like an empty page, so the counters are
    // compared again before the traffic map of a newer list could be cleared.
    if (!self || _dataGeneration != dataGeneration || _listGeneration != listGeneration)
        co_return;
    // Old traffic figures go once the first page has been answered, even if it failed or was
    // empty. In that case no ids follow and the map stays empty.
    if (reset && !_todaysTraffic.isEmpty()) {
        shared::Action action;
        _todaysTraffic.clear();
        shared::notify(this, &ProxyService::todaysTrafficChanged);
    }
    QList<qint64> ids;
    for (const auto &proxy : items)
        ids << proxy.id;
    co_await fetchTodaysTraffic(ids, dataGeneration);
}

QCoro::Task<> ProxyService::reloadProxyList()
{
    co_await fetchProxyPage(_listQuery, true);
}

Json ProxyService::activeListQuery()
{
    Json query = Json::object();
    query["status"] = shared::value(shared::StatusProxy::active);
    return query;
}

QCoro::Task<ProxyService::ProxyList> ProxyService::fetchProxyList(Json params, bool forProxyList,
                                                                  std::optional<quint64> generation, bool isClearProxy)
{
    // Clearing opens a new list generation. With forProxyList false none is handed on, so a list
    // reload in the meantime does not discard the answer; fetchCurrentProxy looks up its proxy
    // this way.
    const quint64 listGeneration = isClearProxy ? ++_listGeneration : _listGeneration;
    co_return co_await _fetchProxyList(std::move(params), forProxyList, generation.value_or(_dataGeneration),
                                       isClearProxy, forProxyList ? std::optional<quint64>(listGeneration) : std::nullopt);
}

QCoro::Task<ProxyService::ProxyList> ProxyService::_fetchProxyList(Json params, bool forProxyList,
                                                                   std::optional<quint64> generation, bool isClearProxy,
                                                                   std::optional<quint64> listGeneration)
{
    QPointer<ProxyService> self(this);
    // Tested before the clearing below, otherwise an outdated caller would empty the list of the
    // new session.
    if (!isCurrent(generation))
        co_return ProxyList{};
    if (isClearProxy) {
        shared::Action action;
        setProxyListValue({});
    }
    // The copied shared pointers live in the coroutine and the request, so the use case stays
    // alive even if the service goes away during the wait.
    const auto useCases = _useCases;
    auto request = [useCases, params] { return useCases.fetchProxyUseCase->execute(params); };
    const auto page = co_await _requests->handle(request);
    // The answer is dropped if the service is gone, the session has changed or, for list loads,
    // the list has started again.
    if (!self || !isCurrent(generation) || (listGeneration && *listGeneration != _listGeneration))
        co_return ProxyList{};
    if (!page) {
        // Only a failed first page marks the list as unknown. A failed later page leaves the
        // loaded proxies, the flag and isMore as they were, so the same page can be asked for
        // again.
        if (forProxyList && isClearProxy) {
            shared::Action action;
            setIsProxyListLoadFailed(true);
        }
        co_return ProxyList{};
    }
    if (forProxyList) {
        shared::Action action;
        if (isClearProxy)
            setIsProxyListLoadFailed(false);
        // A first page also goes through this append, since its list was emptied before the
        // request.
        if (!page->items.isEmpty())
            setProxyListValue(_proxyList + page->items);
        setIsMore(page->hasMore);
    }
    co_return page->items;
}

QCoro::Task<qint64> ProxyService::fetchProxyCount(Json params)
{
    const auto useCases = _useCases;
    auto request = [useCases, params] { return useCases.fetchProxyCountUseCase->execute(params); };
    const auto count = co_await _requests->handle(request);
    // A failed request gives 0, which the caller cannot tell from a real count of zero.
    co_return count.value_or(0);
}

QCoro::Task<QList<qint64>> ProxyService::fetchProxyIds(std::optional<quint64> generation, bool isClearIds,
                                                       QString query)
{
    QPointer<ProxyService> self(this);
    const quint64 dataGeneration = generation.value_or(_dataGeneration);
    if (!isCurrent(dataGeneration))
        co_return QList<qint64>{};
    // Clearing starts a new id list and outdates pages still on their way; without clearing, the
    // call extends the current list and shares its generation.
    const quint64 mine = isClearIds ? ++_idsGeneration : _idsGeneration;
    if (isClearIds && !_ids.isEmpty()) {
        shared::Action action;
        _ids.clear();
        shared::notify(this, &ProxyService::idsChanged);
    }
    const auto useCases = _useCases;
    const auto fetcher = [useCases](Json params) { return useCases.fetchProxyIdsUseCase->execute(params); };
    // The size is read after the clearing, so a restarted list passes 0 and one holding 50 ids
    // passes 50.
    const auto page = co_await fetchPage<qint64>(_requests, static_cast<int>(_ids.size()), query, fetcher, true);
    // An outdated page is withheld from the caller as well as from the cached list.
    if (!self || !isCurrent(dataGeneration) || mine != _idsGeneration)
        co_return QList<qint64>{};
    if (!page.data.isEmpty()) {
        shared::Action action;
        _ids.append(page.data);
        shared::notify(this, &ProxyService::idsChanged);
    }
    co_return page.data;
}

QCoro::Task<QStringList> ProxyService::fetchProxyIps(std::optional<quint64> generation, bool isClearIps, QString query)
{
    QPointer<ProxyService> self(this);
    const quint64 dataGeneration = generation.value_or(_dataGeneration);
    if (!isCurrent(dataGeneration))
        co_return QStringList{};
    // Addresses have a counter separate from the ids, so restarting one filter list, say for a new
    // search text, does not discard a page of the other.
    const quint64 mine = isClearIps ? ++_ipsGeneration : _ipsGeneration;
    if (isClearIps && !_ips.isEmpty()) {
        shared::Action action;
        _ips.clear();
        shared::notify(this, &ProxyService::ipsChanged);
    }
    const auto useCases = _useCases;
    const auto fetcher = [useCases](Json params) { return useCases.fetchProxyIpsUseCase->execute(params); };
    const auto page = co_await fetchPage<QString>(_requests, static_cast<int>(_ips.size()), query, fetcher, true);
    if (!self || !isCurrent(dataGeneration) || mine != _ipsGeneration)
        co_return QStringList{};
    if (!page.data.isEmpty()) {
        shared::Action action;
        _ips.append(page.data);
        shared::notify(this, &ProxyService::ipsChanged);
    }
    co_return QStringList(page.data);
}

QCoro::Task<> ProxyService::fetchTodaysTraffic(QList<qint64> ids, std::optional<quint64> generation)
{
    QPointer<ProxyService> self(this);
    if (ids.isEmpty())
        co_return;
    const quint64 dataGeneration = generation.value_or(_dataGeneration);
    // Ids past the first 200 are not asked for and gain no entry here; todaysTrafficFor reads a
    // missing entry as 0.
    ids = ids.mid(0, todaysTrafficLimit);
    const auto useCases = _useCases;
    auto request = [useCases, ids] { return useCases.fetchTodaysProxyTrafficUseCase->execute(ids); };
    const auto answer = co_await _requests->handle(request);
    if (!self || !answer || !isCurrent(dataGeneration))
        co_return;
    shared::Action action;
    // Each requested id gets an entry, even when the answer lacks it. For ids 4 and 9 with an
    // answer holding only 4 → 100, the map gets 100 for 4 and 0 for 9, replacing any older figure.
    for (const qint64 id : ids)
        _todaysTraffic.insert(id, answer->value(id, 0));
    shared::notify(this, &ProxyService::todaysTrafficChanged);
}

QCoro::Task<> ProxyService::fetchMtProxies(std::optional<quint64> generation)
{
    QPointer<ProxyService> self(this);
    const quint64 dataGeneration = generation.value_or(_dataGeneration);
    Json params = Json::object();
    params["limit"] = mtProxyLimit;
    // The offset is fixed and no further page follows, so at most one page of the limit above is
    // requested and it replaces the list as a whole.
    params["offset"] = 0;
    params["with_tags"] = true;
    const auto useCases = _useCases;
    auto request = [useCases, params] { return useCases.fetchMtProxiesUseCase->execute(params); };
    const auto page = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    if (!self || !isCurrent(dataGeneration))
        co_return;
    shared::Action action;
    setIsMtProxyListLoadFailed(!page);
    // A failure keeps the earlier list and is visible only through the flag set just before; an
    // identical list is not announced again.
    if (!page || _mtProxyList == page->items)
        co_return;
    _mtProxyList = page->items;
    shared::notify(this, &ProxyService::mtProxyListChanged);
}

// --- current proxy and protocols -----------------------------------------------------------

void ProxyService::setSelectedProxy(const ProxyModel &proxy)
{
    {
        // The block ends the action before saving starts, so the in-memory change does not depend
        // on the request.
        shared::Action action;
        setCurrentProxyValue(proxy);
    }
    _saveProxyId(proxy.id);
}

void ProxyService::_saveProxyId(qint64 id)
{
    const auto useCases = _useCases;
    // The lambda captures nothing on purpose: it is destroyed when this method returns, while the
    // spawned coroutine goes on. Arguments passed by value are kept in the coroutine itself,
    // captures would dangle.
    auto save = [](std::shared_ptr<NetworkRequestHandler> requests, UseCases owner, qint64 proxyId) -> QCoro::Task<> {
        auto request = [owner, proxyId] { return owner.putIdSelectedProxyUseCase->execute(proxyId); };
        const auto stored = co_await requests->handle(request);
        // A failed save is only logged; the proxy stays current in memory.
        if (!stored || !*stored)
            shared::Log::w(QStringLiteral("The current proxy was not saved"), proxyServiceLog);
    };
    shared::spawn(save(_requests, useCases, id));
}

QCoro::Task<> ProxyService::fetchCurrentProxy(quint64 generation)
{
    QPointer<ProxyService> self(this);
    const auto useCases = _useCases;
    auto request = [useCases] { return useCases.getIdSelectedProxyUseCase->execute(); };
    const auto saved = co_await _requests->handle(request);
    if (!self || _dataGeneration != generation)
        co_return;
    // Two cases become one here: the request failed, or it succeeded and no id was stored. Both
    // lead to the fallback at the end.
    const std::optional<qint64> savedId = saved ? *saved : std::nullopt;
    if (savedId) {
        Json params = Json::object();
        params["id"] = *savedId;
        // A saved proxy that is no longer active is not found, so the fallback applies to it too.
        params["status"] = shared::value(shared::StatusProxy::active);
        const ProxyList found = co_await fetchProxyList(params, false, generation);
        if (!self || _dataGeneration != generation)
            co_return;
        if (!found.isEmpty() && found.first().id != 0) {
            shared::Action action;
            setCurrentProxyValue(found.first());
            co_return;
        }
    }
    shared::Action action;
    // The fallback is set in memory without saving it, so a lookup that failed for a moment does
    // not overwrite the stored choice.
    setCurrentProxyValue(_proxyList.isEmpty() ? ProxyModel{} : _proxyList.first());
}

void ProxyService::selectSource()
{
    {
        shared::Action action;
        setSelectedProxySourceValue(SelectedProxySource::remote);
    }
    _saveSelectedSource(SelectedProxySource::remote);
}

QCoro::Task<bool> ProxyService::setTypeProxy(qint64 proxyId, TypeProxyEnum type)
{
    QPointer<ProxyService> self(this);
    const quint64 generation = _dataGeneration;
    Json entry = Json::object();
    entry["proxyId"] = proxyId;
    entry["type"] = shared::label(type);
    Json changes = Json::array();
    changes.push_back(entry);
    const auto useCases = _useCases;
    auto request = [useCases, changes] { return useCases.changeTypeProxyUseCase->execute(changes); };
    const auto stored = co_await _requests->handle(request, HandleOptions::withoutSnackBar());
    if (!stored || !*stored) {
        shared::Log::w(QStringLiteral("The protocol choice of proxy %1 was not stored").arg(proxyId), proxyServiceLog);
        co_return false;
    }
    // If the session changed during the wait the cache is left alone, but the result is still true
    // because the choice was stored.
    if (self && isCurrent(generation))
        _patchProxiesInCache({proxyId}, [type](const ProxyModel &proxy) {
            return proxy.copyWith({.typeProtocol = type});
        });
    co_return true;
}

QCoro::Task<std::optional<Json>> ProxyService::enableProtocol(qint64 proxyId, TypeProxyEnum type)
{
    const auto useCases = _useCases;
    // The request uses the API's protocol name, not the label that the stored protocol choice is
    // written with. The cached proxies are not changed by this call.
    const QString name = shared::apiProtocolName(type);
    auto request = [useCases, proxyId, name] { return useCases.enableProtocolUseCase->execute(proxyId, name); };
    co_return co_await _requests->handle(request, HandleOptions::withoutSnackBar());
}

QList<TypeProxyEnum> ProxyService::availableProtocols(const ProxyModel &proxy)
{
    // The order matters: resolveProtocol takes the first entry as its last resort, so http comes
    // before vless when both are offered.
    QList<TypeProxyEnum> protocols;
    if (proxy.hasHttp())
        protocols << TypeProxyEnum::http;
    if (proxy.hasSocks5())
        protocols << TypeProxyEnum::socks;
    if (proxy.shadowsocksEnabled)
        protocols << TypeProxyEnum::shadowsocks;
    if (proxy.vlessEnabled)
        protocols << TypeProxyEnum::vless;
    return protocols;
}

QList<TypeProxyEnum> ProxyService::commonAvailableProtocols(const ProxyList &proxies)
{
    if (proxies.isEmpty())
        return {};
    // Starts from the first proxy's protocols and removes what another lacks, keeping the order.
    // With http, socks, vless for one proxy and socks, vless for the next, socks and vless remain.
    QList<TypeProxyEnum> common = availableProtocols(proxies.first());
    for (const auto &proxy : proxies) {
        const auto offered = availableProtocols(proxy);
        common.removeIf([&offered](TypeProxyEnum type) { return !offered.contains(type); });
    }
    return common;
}

TypeProxyEnum ProxyService::resolveProtocol(const ProxyModel &proxy, std::optional<TypeProxyEnum> preferred)
{
    const auto offered = availableProtocols(proxy);
    // The proxy's own choice is tried before the preferred one, and each counts only if offered.
    // With http and socks offered, an own choice of vless and a preference for socks, the result
    // is socks.
    for (const std::optional<TypeProxyEnum> candidate : {std::optional(proxy.typeProtocol), preferred}) {
        if (candidate && *candidate != TypeProxyEnum::none && offered.contains(*candidate))
            return *candidate;
    }
    return offered.isEmpty() ? TypeProxyEnum::none : offered.first();
}

QCoro::Task<bool> ProxyService::selectProtocol(ProxyModel proxy, TypeProxyEnum type)
{
    const ProxyList single{proxy};
    co_return co_await selectProtocols(single, type);
}

QCoro::Task<bool> ProxyService::selectProtocols(ProxyList proxies, TypeProxyEnum type)
{
    QPointer<ProxyService> self(this);
    // std::all_of is true for an empty range, so without this return an empty change list would be
    // sent.
    if (proxies.isEmpty())
        co_return false;
    // The check covers the whole list before any entry is built, and it judges the copies passed
    // in, not the cached proxies.
    const bool allOffer = std::all_of(proxies.cbegin(), proxies.cend(), [type](const ProxyModel &proxy) {
        return availableProtocols(proxy).contains(type);
    });
    if (!allOffer)
        co_return false;
    Json changes = Json::array();
    QList<qint64> ids;
    for (const auto &proxy : proxies) {
        Json entry = Json::object();
        entry["proxyId"] = proxy.id;
        entry["type"] = shared::label(type);
        changes.push_back(entry);
        ids << proxy.id;
    }
    const auto useCases = _useCases;
    auto request = [useCases, changes] { return useCases.changeTypeProxyUseCase->execute(changes); };
    const auto stored = co_await _requests->handle(request);
    if (!stored || !*stored || !self)
        co_return false;
    _patchProxiesInCache(ids, [type](const ProxyModel &proxy) { return proxy.copyWith({.typeProtocol = type}); });
    // The current proxy is held as a copy of its own beside the list, so it needs the new protocol
    // too.
    if (ids.contains(_currentProxy.id)) {
        shared::Action action;
        setCurrentProxyValue(_currentProxy.copyWith({.typeProtocol = type}));
    }
    co_return true;
}

// --- public address ------------------------------------------------------------------------

QCoro::Task<std::optional<domain::PublicIpInfoModel>> ProxyService::loadPublicIpInfo(int attempts)
{
    QPointer<ProxyService> self(this);
    // Zero or a negative count still makes one attempt.
    attempts = std::max(1, attempts);
    // The newest lookup wins: taking a new number here makes any earlier one stop at its next
    // check.
    const quint64 mine = ++_publicIpGeneration;
    const auto useCases = _useCases;
    const auto clock = _clock;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::optional<domain::PublicIpInfoModel> answer;
        // This call does not go through the request handler, so its exceptions are caught here. A
        // thrown error counts as a failed attempt and the loop goes on.
        try {
            const auto result = co_await useCases.fetchPublicIpInfoUseCase->execute();
            if (result)
                answer = *result;
        } catch (const std::exception &error) {
            shared::Log::w(QStringLiteral("Public address lookup failed: %1").arg(QString::fromUtf8(error.what())),
                           proxyServiceLog);
        }
        if (!self || mine != _publicIpGeneration)
            co_return std::nullopt;
        if (answer) {
            setPublicIp(answer->ip, answer->countryCode);
            co_return answer;
        }
        // There is no pause after the last attempt: three attempts have two pauses, 1000 ms in
        // total besides the lookups themselves.
        if (attempt < attempts) {
            co_await clock->sleep(publicIpRetryPause);
            if (!self || mine != _publicIpGeneration)
                co_return std::nullopt;
        }
    }
    // The former address stays visible while attempts continue and is emptied only when the last
    // one has failed.
    setPublicIp(QString(), QString());
    co_return std::nullopt;
}

void ProxyService::clearPublicIpInfo()
{
    // The counter moves first so that a lookup still waiting cannot write its address back after
    // the clearing.
    ++_publicIpGeneration;
    setPublicIp(QString(), QString());
}

} // namespace tervane::app
