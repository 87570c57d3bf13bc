#pragma once

#include "data/proxy/models/mt_proxy_data.h"
#include "data/proxy/models/proxy_data.h"
#include "data/proxy/models/public_ip_info_data.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace tervane::data {

class HttpClientBuilder;
class RestApiClient;

// The proxy endpoints of the web API, through the proxy client (token, re-login, failover).
// Failures of the client arrive as RemoteException; an answer of the wrong shape throws
// WireFormatError. The public-IP lookup goes to a public service with a client of its own.
class ProxyApiService {
public:
    static constexpr std::chrono::milliseconds publicIpTimeout{5000};

    // publicIpInfoUrl: the IP-information service's root URL (see publicIpInfoUrl()).
    ProxyApiService(std::shared_ptr<RestApiClient> client, std::shared_ptr<const HttpClientBuilder> builder,
                    QString publicIpInfoUrl);

    // GET "/proxies"
    QCoro::Task<QList<ProxyData>> requestFetchProxy(shared::Json query);
    // GET "/proxies/count"; the answer as it came.
    QCoro::Task<shared::Json> requestFetchProxyCount(shared::Json query);
    // GET "/proxies/ids"; the answer as it came.
    QCoro::Task<shared::Json> requestFetchProxyIds(shared::Json query);
    // GET "/proxies/ips"; the answer as it came.
    QCoro::Task<shared::Json> requestFetchProxyIps(shared::Json query);
    // GET "/proxies/todays-traffic" with the ids joined by ","; the answer as it came.
    QCoro::Task<shared::Json> requestFetchTodaysTraffic(QList<qint64> proxyIds);
    // GET "/mtproxies"
    QCoro::Task<QList<MtProxyData>> requestFetchMtProxies(shared::Json query);
    // POST "/proxy/<id>/comment" (singular "proxy"), body {"content": text}.
    QCoro::Task<> setNote(shared::Json body, qint64 proxyId);
    // POST "/proxies/<id>/tags", query {"proxy_id": id}, body {"ids": [...]}.
    QCoro::Task<> putTags(shared::Json body, qint64 proxyId);
    // DELETE "/proxies/<proxy_id>/tags/<tag_id>", the map as the query.
    QCoro::Task<> deleteTag(shared::Json query);
    // POST "/proxies/<id>/accessips", query {"proxy_id": id}, body {"ids": [...]}.
    QCoro::Task<> putAccessIp(shared::Json body, qint64 proxyId);
    // DELETE "/proxies/<proxy_id>/accessips/<accessip_id>", the map as the query.
    QCoro::Task<> deleteAccessIp(shared::Json query);
    // POST "/proxies/<id>/enable-protocol", body {"protocol": name}; the answer as it came.
    QCoro::Task<shared::Json> requestEnableProtocol(qint64 proxyId, QString protocol);
    // GET "/" of the IP-information service with a client made for this one lookup (5 s to
    // connect and to receive, no web-API interceptors), closed afterwards whatever happened.
    QCoro::Task<PublicIpInfoData> requestPublicIpInfo();

private:
    std::shared_ptr<RestApiClient> _client;
    std::shared_ptr<const HttpClientBuilder> _builder;
    QString _publicIpInfoUrl;
};

} // namespace tervane::data
