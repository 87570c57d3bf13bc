/*
 * Sends a tag body for one proxy to the ProxyRepository; the body comes first and the proxy id
 * second, and only the body is moved.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"

#include <memory>

namespace tervane::domain {

class PutProxyTagsUseCase {
public:
    explicit PutProxyTagsUseCase(std::shared_ptr<ProxyRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(BodyMap body, qint64 proxyId) const
    {
        return _repository->putProxyTags(std::move(body), proxyId);
    }

private:
    std::shared_ptr<ProxyRepository> _repository;
};

} // namespace tervane::domain
