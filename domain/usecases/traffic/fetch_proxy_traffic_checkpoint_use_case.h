/*
 * Binds RepositoryCall to ProxyTrafficRepository::fetchCheckpoint at compile time and inherits its
 * constructors, with no logic added.
 */
#pragma once

#include "domain/repositories/proxy_traffic_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchProxyTrafficCheckpointUseCase : public RepositoryCall<&ProxyTrafficRepository::fetchCheckpoint> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
