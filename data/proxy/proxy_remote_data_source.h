#pragma once

#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "shared/exceptions/result.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace tervane::data {

class AppPreferences;
class ProxyApiService;
class ProxyProtocolStore;

// Purchased proxies from the web API, with the protocol the user chose for each one on this
// device (the protocol store) and the selected proxy (the preferences). Every remote outcome is
// a Result: a RemoteException passes on as it is, anything else is an error of kind unknown.
class ProxyRemoteDataSource {
public:
    static constexpr qint64 proxyPageLimit = 100;
    static constexpr qint64 idsPageLimit = 50;
    static constexpr qint64 mtProxyPageLimit = 100;

    ProxyRemoteDataSource(std::shared_ptr<ProxyApiService> api, std::shared_ptr<AppPreferences> preferences,
                          std::shared_ptr<ProxyProtocolStore> protocolStore);

    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::ProxyModel>>> fetchProxy(shared::Json query);
    QCoro::Task<shared::Result<qint64>> fetchProxyCount(shared::Json query);
    QCoro::Task<shared::Result<domain::PaginationResponseModel<qint64>>> fetchProxyIds(shared::Json query);
    QCoro::Task<shared::Result<domain::PaginationResponseModel<QString>>> fetchProxyIps(shared::Json query);
    // A malformed answer fails with its reason attached as the root.
    QCoro::Task<shared::Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds);
    QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::MtProxyModel>>> fetchMtProxies(shared::Json query);
    QCoro::Task<shared::Result<bool>> changeNotes(shared::Json body, qint64 proxyId);
    QCoro::Task<shared::Result<bool>> putProxyTags(shared::Json body, qint64 proxyId);
    QCoro::Task<shared::Result<bool>> deleteProxyTags(shared::Json query);
    QCoro::Task<shared::Result<bool>> putProxyAccessIp(shared::Json body, qint64 proxyId);
    QCoro::Task<shared::Result<bool>> deleteProxyAccessIp(shared::Json query);
    QCoro::Task<shared::Result<shared::Json>> enableProtocol(qint64 proxyId, QString protocol);
    // Stores each {"proxyId": integer, "type": label} in order, waiting for every write. A malformed
    // entry or a failed write stops there with an error; the entries before it stay written.
    QCoro::Task<shared::Result<bool>> changeTypeProxy(shared::Json changes);
    // Preference failures are thrown, not folded into the result.
    QCoro::Task<shared::Result<bool>> putIdSelectedProxy(qint64 proxyId);
    QCoro::Task<shared::Result<std::optional<qint64>>> getIdSelectedProxy();
    QCoro::Task<shared::Result<domain::PublicIpInfoModel>> fetchPublicIpInfo();

private:
    std::shared_ptr<ProxyApiService> _api;
    std::shared_ptr<AppPreferences> _preferences;
    std::shared_ptr<ProxyProtocolStore> _protocolStore;
};

} // namespace tervane::data
