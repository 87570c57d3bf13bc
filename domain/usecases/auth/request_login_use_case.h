/*
 * Passes the login body on to the AuthRepository without looking into it; the body is taken by
 * value and moved, so no second copy is made.
 */
#pragma once

#include "domain/repositories/auth_repository.h"

#include <memory>

namespace tervane::domain {

class RequestLoginUseCase {
public:
    explicit RequestLoginUseCase(std::shared_ptr<AuthRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(BodyMap body) const
    {
        return _repository->requestLogin(std::move(body));
    }

private:
    std::shared_ptr<AuthRepository> _repository;
};

} // namespace tervane::domain
