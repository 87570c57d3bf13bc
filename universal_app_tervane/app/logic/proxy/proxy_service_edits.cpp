// ProxyService: renewals and auto-renewal, tags, allowed addresses and notes of purchased
// proxies, and the proxy checker's requests.
#include "app/logic/proxy/proxy_service.h"

#include "app/network/network_request_handler.h"
#include "domain/usecases/proxy/change_notes_use_case.h"
#include "domain/usecases/proxy/delete_proxy_accessip_use_case.h"
#include "domain/usecases/proxy/delete_proxy_tags_use_case.h"
#include "domain/usecases/proxy/put_proxy_accessip_use_case.h"
#include "domain/usecases/proxy/put_proxy_tags_use_case.h"
#include "domain/usecases/settings/check_proxy_use_case.h"
#include "domain/usecases/settings/check_speed_use_case.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

#include <QPointer>

namespace tervane::app {

using domain::ProxyModel;
using shared::Json;
using shared::TypeProxyEnum;

namespace {

// Sends changes of purchased proxies out and, once they are accepted, repeats them in the cached
// proxy list so the screens match without a full reload. An edit builds a JSON body, awaits a
// billing hook or the request handler, and then rewrites the affected entries through
// _patchProxiesInCache; a renewal instead fetches the renewed proxies again, since their new data
// comes from the answer. The service can be destroyed while a request is awaited, so methods that
// touch the cache afterwards hold a QPointer to it and test it first. The two checker methods at
// the end hand results back and leave the cache alone.
const QString proxyEditsLog = QStringLiteral("ProxyService");

// Starts from an explicit array, so an empty list gives [] and not the null of a default Json
// value.
Json idArray(const QList<qint64> &ids)
{
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

} // namespace

// The body goes to the billing hook unchanged; the ids are read out of it only to refuse an empty
// renewal and to know which cached proxies to reload. The result is that of the payment hook: a
// reload that brings nothing back still leaves it true.
QCoro::Task<bool> ProxyService::renewProxies(Json body)
{
    QPointer<ProxyService> self(this);
    QList<qint64> ids;
    // A missing key or a value of another type leaves ids empty, which ends in the refusal below
    // and not in a JSON exception.
    if (body.contains("selected_ids") && body["selected_ids"].is_array()) {
        for (const auto &id : body["selected_ids"]) {
            // Entries that are not integers are skipped here but stay in the body: [4, "x", 9]
            // reloads 4 and 9.
            if (id.is_number_integer())
                ids << id.get<qint64>();
        }
    }
    // A renewal of nothing would still reach the payment side; refuse it here.
    if (ids.isEmpty()) {
        shared::Log::w(QStringLiteral("A renewal without proxies was refused"), proxyEditsLog);
        co_return false;
    }
    if (!_billing.renewProxies)
        co_return false;
    // The local copy keeps the callable alive across the await, even if the service and its
    // _billing member are gone before the hook finishes.
    const auto renew = _billing.renewProxies;
    const bool renewed = co_await renew(body);
    // The service may have been destroyed during the payment; the outcome is still returned, only
    // the reload is dropped.
    if (renewed && self)
        co_await _refreshProxiesInCache(ids);
    co_return renewed;
}

// Replaces the cached entries of the given ids with freshly fetched ones. Ids the answer lacks
// keep their old entry, and an empty answer changes nothing.
QCoro::Task<> ProxyService::_refreshProxiesInCache(QList<qint64> ids)
{
    QPointer<ProxyService> self(this);
    if (ids.isEmpty())
        co_return;
    Json params = Json::object();
    params["ids"] = idArray(ids);
    // The fetched model replaces the cached one whole, so tags and allowed addresses are requested
    // with it.
    params["with_tags"] = true;
    params["with_access_ips"] = true;
    const ProxyList fresh = co_await fetchProxyList(params, false);
    if (!self || fresh.isEmpty())
        co_return;
    QHash<qint64, ProxyModel> byId;
    for (const auto &proxy : fresh)
        byId.insert(proxy.id, proxy);
    // Patches just the ids that came back. The lambda may hold byId by reference because
    // _patchProxiesInCache calls it before returning and does not keep it.
    QList<qint64> found = byId.keys();
    _patchProxiesInCache(found, [&byId](const ProxyModel &proxy) { return byId.value(proxy.id, proxy); });
}

// One id goes through the single-proxy hook, several through the bulk hook, and the two bodies
// spell the period differently. With period 30, ids {7} send {"auto_renewal": 30} along with id 7,
// while {7, 9} send {"ids": [7, 9], "filters": {}, "autorenewal": 30}. A hook that is not set
// gives false.
QCoro::Task<bool> ProxyService::autorenew(QList<qint64> ids, qint64 period)
{
    QPointer<ProxyService> self(this);
    // The bulk request with no ids and no filters could read as every proxy of the account.
    if (ids.isEmpty()) {
        shared::Log::w(QStringLiteral("An auto-renewal without proxies was refused"), proxyEditsLog);
        co_return false;
    }
    bool done = false;
    if (ids.size() == 1) {
        if (!_billing.autorenewProxy)
            co_return false;
        Json body = Json::object();
        body["auto_renewal"] = period;
        // Copied before the await for the same reason as in renewProxies: the coroutine must not
        // depend on the member while suspended.
        const auto hook = _billing.autorenewProxy;
        done = co_await hook(body, ids.first());
    } else {
        if (!_billing.autorenewProxies)
            co_return false;
        Json body = Json::object();
        body["ids"] = idArray(ids);
        body["filters"] = Json::object();
        body["autorenewal"] = period;
        const auto hook = _billing.autorenewProxies;
        done = co_await hook(body);
    }
    // The period that was sent is written to the cache directly, so no reload is needed. If the
    // service is gone, the hook's result is still returned.
    if (done && self)
        _patchProxiesInCache(ids, [period](const ProxyModel &proxy) { return proxy.copyWith({.autoRenewal = period}); });
    co_return done;
}

// Sends the ids of the whole new tag set and, on success, puts the passed tags in place of the
// cached ones; an empty list therefore leaves the cached proxy without tags.
QCoro::Task<bool> ProxyService::putTags(QList<domain::TagsModel> tags, qint64 proxyId)
{
    QPointer<ProxyService> self(this);
    Json ids = Json::array();
    for (const auto &tag : tags)
        ids.push_back(tag.id);
    Json body = Json::object();
    body["ids"] = ids;
    const auto useCases = _useCases;
    // The request owns copies of what it uses and does not capture this, so it stays valid if the
    // service goes away meanwhile.
    auto request = [useCases, body, proxyId] { return useCases.putProxyTagsUseCase->execute(body, proxyId); };
    const auto done = co_await _requests->handle(request);
    // No answer and a negative answer both count as failure, and the cache then keeps its old
    // value.
    if (!done || !*done || !self)
        co_return false;
    _patchProxiesInCache({proxyId}, [tags](const ProxyModel &proxy) { return proxy.copyWith({.tags = tags}); });
    co_return true;
}

// Takes one tag off a proxy. Unlike putTags, the patch starts from the tags cached when the answer
// arrives, so other tags changed during the wait are kept.
QCoro::Task<bool> ProxyService::deleteTag(domain::TagsModel tag, qint64 proxyId)
{
    QPointer<ProxyService> self(this);
    Json body = Json::object();
    body["proxy_id"] = proxyId;
    body["tag_id"] = tag.id;
    const auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.deleteProxyTagsUseCase->execute(body); };
    const auto done = co_await _requests->handle(request);
    if (!done || !*done || !self)
        co_return false;
    _patchProxiesInCache({proxyId}, [id = tag.id](const ProxyModel &proxy) {
        auto tags = proxy.tags;
        // Matches by id, so a tag whose other fields differ from the passed copy is still removed.
        tags.removeIf([id](const domain::TagsModel &item) { return item.id == id; });
        return proxy.copyWith({.tags = tags});
    });
    co_return true;
}

// Same course as putTags, for allowed addresses: ids go out, and the passed models become the
// cached list.
QCoro::Task<bool> ProxyService::putAccessips(QList<domain::AccessIpModel> addresses, qint64 proxyId)
{
    QPointer<ProxyService> self(this);
    Json ids = Json::array();
    for (const auto &address : addresses)
        ids.push_back(address.id);
    Json body = Json::object();
    body["ids"] = ids;
    const auto useCases = _useCases;
    auto request = [useCases, body, proxyId] { return useCases.putProxyAccessipUseCase->execute(body, proxyId); };
    const auto done = co_await _requests->handle(request);
    if (!done || !*done || !self)
        co_return false;
    _patchProxiesInCache({proxyId},
                         [addresses](const ProxyModel &proxy) { return proxy.copyWith({.accessIps = addresses}); });
    co_return true;
}

QCoro::Task<bool> ProxyService::deleteAccessip(domain::AccessIpModel address, qint64 proxyId)
{
    QPointer<ProxyService> self(this);
    Json body = Json::object();
    body["proxy_id"] = proxyId;
    body["accessip_id"] = address.id;
    const auto useCases = _useCases;
    auto request = [useCases, body] { return useCases.deleteProxyAccessipUseCase->execute(body); };
    const auto done = co_await _requests->handle(request);
    if (!done || !*done || !self)
        co_return false;
    // Filters the addresses held at this moment, as deleteTag does, so an address added during the
    // wait survives.
    _patchProxiesInCache({proxyId}, [id = address.id](const ProxyModel &proxy) {
        auto addresses = proxy.accessIps;
        addresses.removeIf([id](const domain::AccessIpModel &item) { return item.id == id; });
        return proxy.copyWith({.accessIps = addresses});
    });
    co_return true;
}

QCoro::Task<bool> ProxyService::changeNotes(QString notes, qint64 proxyId)
{
    QPointer<ProxyService> self(this);
    // Must be read before the await: compared afterwards, it tells whether the data was replaced
    // while the note was being saved.
    const quint64 generation = _dataGeneration;
    Json body = Json::object();
    body["content"] = notes;
    const auto useCases = _useCases;
    auto request = [useCases, body, proxyId] { return useCases.changeNotesUseCase->execute(body, proxyId); };
    const auto done = co_await _requests->handle(request);
    if (!done || !*done || !self)
        co_return false;
    // The list it was saved for is gone (a sign-out, a new session): the next one may hold a
    // proxy of the same id that is not this one.
    if (!isCurrent(generation))
        co_return true;
    _patchProxiesInCache({proxyId}, [notes](const ProxyModel &proxy) { return proxy.copyWith({.comment = notes}); });
    co_return true;
}

// Applies patch to the cached proxies with the given ids and publishes the result once. Ids that
// are not in the list are passed over, and entries sharing an id are patched alike. An id given
// twice is patched twice, so a patch should set a fixed outcome and not, say, add to a counter.
void ProxyService::_patchProxiesInCache(const QList<qint64> &ids,
                                        const std::function<ProxyModel(const ProxyModel &)> &patch)
{
    // Works on a copy: Qt detaches it on the first write, so _proxyList keeps its old content
    // until the setter receives the finished list.
    ProxyList list = _proxyList;
    for (const qint64 id : ids) {
        for (auto &proxy : list) {
            if (proxy.id == id)
                proxy = patch(proxy);
        }
    }
    shared::Action action;
    setProxyListValue(std::move(list));
}

QCoro::Task<QList<domain::ProxyCheckResultModel>> ProxyService::checkProxy(QList<domain::CheckProxyModel> entries)
{
    const auto useCases = _useCases;
    auto request = [useCases, entries] { return useCases.checkProxyUseCase->execute(entries); };
    const auto results = co_await _requests->handle(request);
    // A failed request and a check without results look the same to the caller: an empty list.
    co_return results.value_or(QList<domain::ProxyCheckResultModel>{});
}

// Holds no QPointer because nothing of the service is used after the await; the arguments are
// taken by value and live in the coroutine.
QCoro::Task<QList<domain::CheckResultSpeedModel>> ProxyService::checkSpeed(ProxyList proxies, TypeProxyEnum protocol)
{
    const auto useCases = _useCases;
    auto request = [useCases, proxies, protocol] { return useCases.checkSpeedUseCase->execute(proxies, protocol); };
    const auto results = co_await _requests->handle(request);
    co_return results.value_or(QList<domain::CheckResultSpeedModel>{});
}

} // namespace tervane::app
