/*
 * Puts ProxyRepository::fetchProxy behind a separate type, which needs a non-null repository when
 * executed.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchProxyUseCase : public RepositoryCall<&ProxyRepository::fetchProxy> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
