/*
 * Binds the domain's proxy interface to the remote data source, so that callers depend on the
 * domain type alone. A call enters through the virtual method, passes to the one data source given
 * at construction, and comes back as a task that yields a Result. The class keeps no other state,
 * so calls need no particular order on its account.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::data {

// A forward declaration is enough here, since a shared_ptr member may point to an incomplete type;
// the .cpp includes the full definition to call it.
class ProxyRemoteDataSource;

// The domain's proxy repository: every operation goes to the remote data source unchanged.
class ProxyRepositoryImpl final : public domain::ProxyRepository {
public:
    explicit ProxyRepositoryImpl(std::shared_ptr<ProxyRemoteDataSource> remote);

    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::ProxyModel>>> fetchProxy(
        domain::QueryMap query) override;
    QCoro::Task<shared::Result<qint64>> fetchProxyCount(domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<qint64>>> fetchProxyIds(domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<QString>>> fetchProxyIps(domain::QueryMap query) override;
    QCoro::Task<shared::Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) override;
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::MtProxyModel>>> fetchMtProxies(
        domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::PublicIpInfoModel>> fetchPublicIpInfo() override;
    QCoro::Task<shared::Result<shared::Json>> enableProtocol(qint64 proxyId, QString protocolName) override;
    QCoro::Task<shared::Result<bool>> changeTypeProxy(shared::Json changes) override;
    QCoro::Task<shared::Result<bool>> changeNotes(domain::BodyMap body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> putProxyTags(domain::BodyMap body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> deleteProxyTags(domain::QueryMap query) override;
    QCoro::Task<shared::Result<bool>> putProxyAccessIp(domain::BodyMap body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> deleteProxyAccessIp(domain::QueryMap query) override;
    // Two layers of absence: a failed read is an error in the Result, while a successful read with
    // an empty optional means no proxy has been selected.
    QCoro::Task<shared::Result<std::optional<qint64>>> getIdSelectedProxy() override;
    QCoro::Task<shared::Result<bool>> putIdSelectedProxy(qint64 proxyId) override;

private:
    // Must not be null: every method dereferences it without a check.
    std::shared_ptr<ProxyRemoteDataSource> _remote;
};

} // namespace tervane::data
