#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class EnableProtocolUseCase {
public:
    explicit EnableProtocolUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<shared::Json>> execute(qint64 proxyId, QString protocolName) const
    {
        return _repository->enableProtocol(proxyId, std::move(protocolName));
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
