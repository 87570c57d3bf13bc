/*
 * Passes a tag deletion straight to ProxyRepository::deleteProxyTags and returns what that method
 * returns.
 */
#pragma once

#include "domain/repositories/proxy_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class DeleteProxyTagsUseCase : public RepositoryCall<&ProxyRepository::deleteProxyTags> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
