/*
 * Runs the proxy operations and folds their outcomes into Result values. A typical fetch calls the
 * API service, passes the answer to a mapper, builds a page from the items, the query and a page
 * limit, and lets catchRemote turn exceptions into failures. The load helpers may therefore throw
 * freely, and the public methods mostly just wrap them. Traffic and the public IP lookup catch for
 * themselves to control what the error carries. Protocol choices and the selected proxy are kept
 * locally: choices are written through changeTypeProxy and merged into each page that fetchProxy
 * loads.
 */
#include "data/proxy/proxy_remote_data_source.h"

#include "data/local_db/proxy_protocol_store.h"
#include "data/network/remote_call.h"
#include "data/preferences/app_preferences.h"
#include "data/proxy/proxy_api_service.h"
#include "data/proxy/proxy_mappers.h"
#include "data/settings/wire_fields.h"

namespace tervane::data {

using shared::RemoteException;
using shared::RemoteExceptionKind;
using shared::Result;
template<typename T>
using Page = domain::PaginationResponseModel<T>;

namespace {
// An error of kind unknown that keeps what went wrong, for the log.
RemoteException unknownWithRoot(const std::exception_ptr &error)
{
    // Stays as the root when the thrown object is neither a RemoteException nor a std::exception
    // and so has no text to offer.
    QString root = QStringLiteral("unknown error");
    try {
        // Rethrowing is how the stored exception's type is found out; nothing escapes, since the
        // last handler takes whatever is left.
        std::rethrow_exception(error);
    } catch (const RemoteException &exception) {
        // Returned unchanged with its own kind, so the result isn't necessarily of kind unknown.
        // fetchPublicIpInfo needs that kind and converts such an error itself.
        return exception;
    } catch (const std::exception &exception) {
        root = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    return RemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, root);
}

QCoro::Task<Page<domain::ProxyModel>> loadProxies(std::shared_ptr<ProxyApiService> api,
                                                  std::shared_ptr<ProxyProtocolStore> store, shared::Json query)
{
    // The query is copied, not moved, because the page is built from it after the answer has
    // arrived.
    const QList<ProxyData> items = co_await api->requestFetchProxy(query);
    Page<domain::ProxyModel> page = mappedPageOf(items, query, ProxyRemoteDataSource::proxyPageLimit,
                                                 [](const ProxyData &item) { return ProxyDataMapper::toModel(item); });
    // The store is read only once the remote items are there. It returns the choices for all
    // proxies, not just this page, and if the read throws, the whole fetch fails.
    const QList<ProxyProtocolChoice> choices = co_await store->getAllProxyTypes();
    applyProtocolChoices(page.items, choices);
    co_return page;
}

QCoro::Task<qint64> loadCount(std::shared_ptr<ProxyApiService> api, shared::Json query)
{
    // No page is built from a count, so the query can be moved away here, unlike in the paged
    // loaders.
    const shared::Json answer = co_await api->requestFetchProxyCount(std::move(query));
    co_return proxyCountFromAnswer(answer);
}

QCoro::Task<Page<qint64>> loadIds(std::shared_ptr<ProxyApiService> api, shared::Json query)
{
    const shared::Json answer = co_await api->requestFetchProxyIds(query);
    // Ids and addresses share the limit of 50, while the two kinds of full proxy pages use 100.
    co_return pageOf(proxyIdsFromAnswer(answer), query, ProxyRemoteDataSource::idsPageLimit);
}

QCoro::Task<Page<QString>> loadIps(std::shared_ptr<ProxyApiService> api, shared::Json query)
{
    const shared::Json answer = co_await api->requestFetchProxyIps(query);
    co_return pageOf(proxyIpsFromAnswer(answer), query, ProxyRemoteDataSource::idsPageLimit);
}

QCoro::Task<Page<domain::MtProxyModel>> loadMtProxies(std::shared_ptr<ProxyApiService> api, shared::Json query)
{
    const QList<MtProxyData> items = co_await api->requestFetchMtProxies(query);
    co_return mappedPageOf(items, query, ProxyRemoteDataSource::mtProxyPageLimit,
                           [](const MtProxyData &item) { return MtProxyDataMapper::toModel(item); });
}

// Gives a call without a value the value true, so that it fits Result<bool>. It never yields
// false: a failed call throws out of the co_await and becomes a failure in catchRemote.
QCoro::Task<bool> succeeded(QCoro::Task<> call)
{
    co_await std::move(call);
    co_return true;
}
} // namespace

ProxyRemoteDataSource::ProxyRemoteDataSource(std::shared_ptr<ProxyApiService> api,
                                             std::shared_ptr<AppPreferences> preferences,
                                             std::shared_ptr<ProxyProtocolStore> protocolStore)
    : _api(std::move(api))
    , _preferences(std::move(preferences))
    , _protocolStore(std::move(protocolStore))
{
}

QCoro::Task<Result<Page<domain::ProxyModel>>> ProxyRemoteDataSource::fetchProxy(shared::Json query)
{
    // The shared pointers are copied into the helper's parameters, so the running task doesn't
    // refer back to this object.
    return catchRemote(loadProxies(_api, _protocolStore, std::move(query)));
}

QCoro::Task<Result<qint64>> ProxyRemoteDataSource::fetchProxyCount(shared::Json query)
{
    return catchRemote(loadCount(_api, std::move(query)));
}

QCoro::Task<Result<Page<qint64>>> ProxyRemoteDataSource::fetchProxyIds(shared::Json query)
{
    return catchRemote(loadIds(_api, std::move(query)));
}

QCoro::Task<Result<Page<QString>>> ProxyRemoteDataSource::fetchProxyIps(shared::Json query)
{
    return catchRemote(loadIps(_api, std::move(query)));
}

QCoro::Task<Result<QMap<qint64, qint64>>> ProxyRemoteDataSource::fetchTodaysTraffic(QList<qint64> proxyIds)
{
    const auto api = _api;
    // Caught here and not through catchRemote so that unknownWithRoot can attach the reason. The
    // try covers both the request and the reading of its answer.
    try {
        const shared::Json answer = co_await api->requestFetchTodaysTraffic(std::move(proxyIds));
        co_return todaysTrafficFromAnswer(answer);
    } catch (...) {
        co_return shared::failure(unknownWithRoot(std::current_exception()));
    }
}

QCoro::Task<Result<Page<domain::MtProxyModel>>> ProxyRemoteDataSource::fetchMtProxies(shared::Json query)
{
    return catchRemote(loadMtProxies(_api, std::move(query)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::changeNotes(shared::Json body, qint64 proxyId)
{
    // The request's task is created before catchRemote is entered, but an exception inside it is
    // kept in the task and surfaces only when succeeded awaits it.
    return catchRemote(succeeded(_api->setNote(std::move(body), proxyId)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::putProxyTags(shared::Json body, qint64 proxyId)
{
    return catchRemote(succeeded(_api->putTags(std::move(body), proxyId)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::deleteProxyTags(shared::Json query)
{
    // The query has to carry "proxy_id" and "tag_id", since the request path is made from them.
    return catchRemote(succeeded(_api->deleteTag(std::move(query))));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::putProxyAccessIp(shared::Json body, qint64 proxyId)
{
    return catchRemote(succeeded(_api->putAccessIp(std::move(body), proxyId)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::deleteProxyAccessIp(shared::Json query)
{
    // Here the query needs "proxy_id" and "accessip_id".
    return catchRemote(succeeded(_api->deleteAccessIp(std::move(query))));
}

QCoro::Task<Result<shared::Json>> ProxyRemoteDataSource::enableProtocol(qint64 proxyId, QString protocol)
{
    // This call already yields a value, the raw answer, so it goes to catchRemote without the
    // succeeded step.
    return catchRemote(_api->requestEnableProtocol(proxyId, std::move(protocol)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::changeTypeProxy(shared::Json changes)
{
    const auto store = _protocolStore;
    // Malformed input gives an error without a root, which sets it apart from a failed write,
    // whose reason is attached.
    const auto malformed = [] { return shared::failure(RemoteException(RemoteExceptionKind::unknown)); };
    if (!changes.is_array())
        co_return malformed();
    // Each entry is checked just before its own write, not all of them up front. With a good first
    // entry and a bad second one, the first is stored and the call still fails. An empty array
    // writes nothing and succeeds.
    for (const auto &entry : changes) {
        if (!entry.is_object())
            co_return malformed();
        const auto proxyId = entry.find("proxyId");
        const auto type = entry.find("type");
        // Presence is tested before the iterators are dereferenced. The id must be a JSON integer,
        // so 5 passes while 5.0 and "5" are refused; the label may be any text.
        if (proxyId == entry.end() || !(proxyId->is_number_integer() || proxyId->is_number_unsigned())
            || type == entry.end() || !type->is_string())
            co_return malformed();
        try {
            // Awaited one at a time, so a later entry for the same proxy is written after the
            // earlier one. The iterators stay valid across the wait because changes lives in the
            // coroutine frame.
            co_await store->saveProxyType(proxyId->get<qint64>(), shared::toQString(*type));
        } catch (...) {
            co_return shared::failure(unknownWithRoot(std::current_exception()));
        }
    }
    co_return true;
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::putIdSelectedProxy(qint64 proxyId)
{
    // The local share keeps the preferences alive until the write has finished.
    const auto preferences = _preferences;
    co_return co_await preferences->saveIdSelectedProxy(proxyId);
}

QCoro::Task<Result<std::optional<qint64>>> ProxyRemoteDataSource::getIdSelectedProxy()
{
    const auto preferences = _preferences;
    co_return co_await preferences->getIdSelectedProxy();
}

QCoro::Task<Result<domain::PublicIpInfoModel>> ProxyRemoteDataSource::fetchPublicIpInfo()
{
    const auto api = _api;
    // Declared outside the try so that the check of the answer below stays apart from the handling
    // of a failed lookup.
    PublicIpInfoData data;
    try {
        data = co_await api->requestPublicIpInfo();
    } catch (...) {
        // Whatever the lookup threw is kept as the root, also when it was a RemoteException.
        auto error = unknownWithRoot(std::current_exception());
        // Callers see one kind for a failed lookup, whatever caused it. An error of another kind
        // is rewritten, with its full text as the root; one that is already unknown is kept as it
        // is.
        if (error.kind() != RemoteExceptionKind::unknown)
            error = RemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt, error.toString());
        co_return shared::failure(std::move(error));
    }
    // The lookup succeeded but its content may still be unusable, for instance after an empty
    // answer; that case ends in the plain error below, without a root.
    if (const auto model = publicIpInfoFromData(data))
        co_return *model;
    co_return shared::failure(RemoteException(RemoteExceptionKind::unknown));
}

} // namespace tervane::data
