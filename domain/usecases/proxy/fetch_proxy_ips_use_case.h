/*
 * Hands its arguments to ProxyRepository::fetchProxyIps through the inherited execute(), keeping
 * that method's return type.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchProxyIpsUseCase : public RepositoryCall<&ProxyRepository::fetchProxyIps> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
