#pragma once

#include "data/checker/probe_environment.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/proxy_check_result_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tervane::data {

// Checks proxies typed by the user: whether each speaks SOCKS5 or HTTP, whether it reaches the
// IP-echo service, how long that took and how anonymous it is. Runs on the device; every probe
// is bounded by a time limit on the injected clock.
class ProxyChecker {
public:
    explicit ProxyChecker(ProbeEnvironment environment);

    // One after another in input order; a proxy whose check throws is left out.
    [[nodiscard]] QCoro::Task<QList<domain::ProxyCheckResultModel>> checkProxies(
        QList<domain::CheckProxyModel> proxies) const;
    // A proxy that cannot be reached or answers wrongly gives a result that is not working,
    // never an error.
    [[nodiscard]] QCoro::Task<domain::ProxyCheckResultModel> checkProxy(domain::CheckProxyModel proxy) const;
    // Greets the proxy as a SOCKS5 client: an answer starting with version 5 means socks,
    // anything else (including silence and errors) http.
    [[nodiscard]] QCoro::Task<shared::TypeProxyEnum> detectProxyType(QString host, qint64 port) const;

private:
    [[nodiscard]] QCoro::Task<domain::ProxyCheckResultModel> _checkHttp(domain::CheckProxyModel proxy, qint64 port,
                                                                        shared::TypeProxyEnum detected) const;
    [[nodiscard]] QCoro::Task<domain::ProxyCheckResultModel> _checkSocks5(domain::CheckProxyModel proxy,
                                                                          qint64 port) const;

    std::shared_ptr<const ProbeEnvironment> _environment;
};

} // namespace tervane::data
