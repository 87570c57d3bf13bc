/*
 * Exposes DirectoryRepository::fetchContent as a distinct type, with arguments and result as that
 * method declares them.
 */
#pragma once

#include "domain/repositories/directory_repository.h"
#include "domain/usecases/repository_call.h"

namespace tervane::domain {

class FetchContentUseCase : public RepositoryCall<&DirectoryRepository::fetchContent> {
public:
    using RepositoryCall::RepositoryCall;
};

} // namespace tervane::domain
