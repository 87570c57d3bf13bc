/*
 * Asks the AuthRepository for the state of the terms acceptance; execute() hands back the
 * repository's own task, so its Result reaches the caller unchanged.
 */
#pragma once

#include "domain/repositories/auth_repository.h"

#include <memory>

namespace tervane::domain {

class FetchAcceptTermsUseCase {
public:
    explicit FetchAcceptTermsUseCase(std::shared_ptr<AuthRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute() const
    {
        return _repository->fetchAcceptTerms();
    }

private:
    std::shared_ptr<AuthRepository> _repository;
};

} // namespace tervane::domain
