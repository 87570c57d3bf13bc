/*
 * Turns LocalProxyRepository::fetchPassword into a use case, so the password is asked for apart
 * from the proxy list.
 */
#pragma once

#include "domain/repositories/local_proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchLocalProxyPasswordUseCase : public RepositoryCall<&LocalProxyRepository::fetchPassword> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
