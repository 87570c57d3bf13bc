/*
 * Forwards each repository call to the shared remote data source and returns that source's task as
 * it is. None of these methods is a coroutine: no co_await or co_return appears, so nothing here
 * waits, catches or converts, and a failure reaches the caller in the form the data source gives
 * it. Arguments arrive by value and are moved on, which makes every call independent of the
 * caller's own copies.
 */
#include "data/proxy/proxy_repository_impl.h"

#include "data/proxy/proxy_remote_data_source.h"

namespace tervane::data {

using shared::Result;
// Shortens the return types below. It names the same type the header spells out in full, so the
// definitions still match their declarations.
template<typename T>
using Page = domain::PaginationResponseModel<T>;

ProxyRepositoryImpl::ProxyRepositoryImpl(std::shared_ptr<ProxyRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<Result<Page<domain::ProxyModel>>> ProxyRepositoryImpl::fetchProxy(domain::QueryMap query)
{
    return _remote->fetchProxy(std::move(query));
}

QCoro::Task<Result<qint64>> ProxyRepositoryImpl::fetchProxyCount(domain::QueryMap query)
{
    return _remote->fetchProxyCount(std::move(query));
}

QCoro::Task<Result<Page<qint64>>> ProxyRepositoryImpl::fetchProxyIds(domain::QueryMap query)
{
    return _remote->fetchProxyIds(std::move(query));
}

QCoro::Task<Result<Page<QString>>> ProxyRepositoryImpl::fetchProxyIps(domain::QueryMap query)
{
    return _remote->fetchProxyIps(std::move(query));
}

QCoro::Task<Result<QMap<qint64, qint64>>> ProxyRepositoryImpl::fetchTodaysTraffic(QList<qint64> proxyIds)
{
    return _remote->fetchTodaysTraffic(std::move(proxyIds));
}

QCoro::Task<Result<Page<domain::MtProxyModel>>> ProxyRepositoryImpl::fetchMtProxies(domain::QueryMap query)
{
    return _remote->fetchMtProxies(std::move(query));
}

QCoro::Task<Result<domain::PublicIpInfoModel>> ProxyRepositoryImpl::fetchPublicIpInfo()
{
    return _remote->fetchPublicIpInfo();
}

QCoro::Task<Result<shared::Json>> ProxyRepositoryImpl::enableProtocol(qint64 proxyId, QString protocolName)
{
    return _remote->enableProtocol(proxyId, std::move(protocolName));
}

// The changes are a list of objects such as {"proxyId": 101, "type": "SOCKS5"}. They end up in the
// device's own protocol store, not on the server, and show on the next fetchProxy.
QCoro::Task<Result<bool>> ProxyRepositoryImpl::changeTypeProxy(shared::Json changes)
{
    return _remote->changeTypeProxy(std::move(changes));
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::changeNotes(domain::BodyMap body, qint64 proxyId)
{
    return _remote->changeNotes(std::move(body), proxyId);
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::putProxyTags(domain::BodyMap body, qint64 proxyId)
{
    return _remote->putProxyTags(std::move(body), proxyId);
}

// The map must hold both proxy_id and tag_id, because the request path is built from them; an
// absent proxy_id becomes 0 in the path.
QCoro::Task<Result<bool>> ProxyRepositoryImpl::deleteProxyTags(domain::QueryMap query)
{
    return _remote->deleteProxyTags(std::move(query));
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::putProxyAccessIp(domain::BodyMap body, qint64 proxyId)
{
    return _remote->putProxyAccessIp(std::move(body), proxyId);
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::deleteProxyAccessIp(domain::QueryMap query)
{
    return _remote->deleteProxyAccessIp(std::move(query));
}

QCoro::Task<Result<std::optional<qint64>>> ProxyRepositoryImpl::getIdSelectedProxy()
{
    return _remote->getIdSelectedProxy();
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::putIdSelectedProxy(qint64 proxyId)
{
    return _remote->putIdSelectedProxy(proxyId);
}

} // namespace tervane::data
