/*
 * Reads the selected proxy id with ProxyRepository::getIdSelectedProxy; PutIdSelectedProxyUseCase
 * is its writing counterpart.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class GetIdSelectedProxyUseCase : public RepositoryCall<&ProxyRepository::getIdSelectedProxy> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
