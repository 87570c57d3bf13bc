/*
 * Lets callers reach ProxyRepository::enableProtocol through execute() without depending on the
 * whole repository.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class EnableProtocolUseCase : public RepositoryCall<&ProxyRepository::enableProtocol> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
