/*
 * Forwards a logout to the AuthRepository; the answer is a plain bool and not a Result, so it
 * carries no error details.
 */
#pragma once

#include "domain/repositories/auth_repository.h"

#include <memory>

namespace tervane::domain {

class RequestLogoutUseCase {
public:
    explicit RequestLogoutUseCase(std::shared_ptr<AuthRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<bool> execute() const
    {
        return _repository->requestLogout();
    }

private:
    std::shared_ptr<AuthRepository> _repository;
};

} // namespace tervane::domain
