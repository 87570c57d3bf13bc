/*
 * Fetches today's traffic for a list of proxies as a map from qint64 to qint64; an id may lack an
 * entry, so look it up without assuming one.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchTodaysProxyTrafficUseCase {
public:
    explicit FetchTodaysProxyTrafficUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<QMap<qint64, qint64>>> execute(QList<qint64> proxyIds) const
    {
        return _repository->fetchTodaysTraffic(std::move(proxyIds));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
