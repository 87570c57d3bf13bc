/*
 * Asks the ProxyRepository for public IP information; there is no argument to choose an address,
 * and the Result must be checked before the model is read.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class FetchPublicIpInfoUseCase {
public:
    explicit FetchPublicIpInfoUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PublicIpInfoModel>> execute() const
    {
        return _repository->fetchPublicIpInfo();
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
