/*
 * Forwards to LocalProxyRepository::updateEgressIdentity; the signature follows that method, so a
 * change there reaches callers of execute().
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class UpdateLocalProxyEgressIdentityUseCase : public RepositoryCall<&LocalProxyRepository::updateEgressIdentity> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
