/*
 * Declares the proxy operations: paged lists picked by a query, today's traffic, changes to one
 * proxy, and the selected proxy's id. Each call is a coroutine whose Result must be checked before
 * its value is used. Lists come wrapped in a pagination model, so one answer need not hold every
 * match.
 */
#pragma once

#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "domain/repositories/request_maps.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tervane::domain {

class ProxyRepository {
public:
    virtual ~ProxyRepository() = default;

    virtual QCoro::Task<shared::Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) = 0;
    // Gives just a number, for callers that don't need the proxies themselves.
    virtual QCoro::Task<shared::Result<qint64>> fetchProxyCount(QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap query) = 0;
    // Bytes moved today, by proxy id.
    virtual QCoro::Task<shared::Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) = 0;
    virtual QCoro::Task<shared::Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<PublicIpInfoModel>> fetchPublicIpInfo() = 0;
    // protocolName is the web API's name of the protocol (shared::apiProtocolName); the answer is
    // handed back as the server sent it.
    virtual QCoro::Task<shared::Result<shared::Json>> enableProtocol(qint64 proxyId, QString protocolName) = 0;
    // changes: a JSON array of {"proxyId": id, "type": TypeProxyEnum label}.
    virtual QCoro::Task<shared::Result<bool>> changeTypeProxy(shared::Json changes) = 0;
    // The body comes before the id here, while enableProtocol takes the id first.
    virtual QCoro::Task<shared::Result<bool>> changeNotes(BodyMap body, qint64 proxyId) = 0;
    virtual QCoro::Task<shared::Result<bool>> putProxyTags(BodyMap body, qint64 proxyId) = 0;
    // Unlike putProxyTags, this has no proxy id parameter, so whatever names the proxy and its
    // tags has to be in the query.
    virtual QCoro::Task<shared::Result<bool>> deleteProxyTags(QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<bool>> putProxyAccessIp(BodyMap body, qint64 proxyId) = 0;
    // Takes a query alone, as deleteProxyTags does.
    virtual QCoro::Task<shared::Result<bool>> deleteProxyAccessIp(QueryMap query) = 0;
    // Two kinds of absence: a failed Result is an error, while a successful one holding nullopt
    // means that there is no selected id.
    virtual QCoro::Task<shared::Result<std::optional<qint64>>> getIdSelectedProxy() = 0;
    // Takes a plain id, so an empty optional from getIdSelectedProxy can't be passed back.
    virtual QCoro::Task<shared::Result<bool>> putIdSelectedProxy(qint64 proxyId) = 0;
};

} // namespace tervane::domain
