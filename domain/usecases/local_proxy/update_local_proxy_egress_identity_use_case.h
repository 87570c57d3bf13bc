#pragma once

#include "domain/repositories/local_proxy_repository.h"

#include <memory>

namespace tervane::domain {

class UpdateLocalProxyEgressIdentityUseCase {
public:
    explicit UpdateLocalProxyEgressIdentityUseCase(std::shared_ptr<LocalProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<LocalProxyModel> execute(QString countryCode, qint64 localId, QString publicIp) const
    {
        return _repository->updateEgressIdentity(std::move(countryCode), localId, std::move(publicIp));
    }

private:
    std::shared_ptr<LocalProxyRepository> _repository;
};

} // namespace tervane::domain
