#pragma once

#include "domain/repositories/session_repository.h"

#include <memory>

namespace tervane::domain {

class SaveSessionStateUseCase {
public:
    explicit SaveSessionStateUseCase(std::shared_ptr<SessionRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<> execute(SessionState state) const
    {
        return _repository->saveState(state);
    }

private:
    std::shared_ptr<SessionRepository> _repository;
};

} // namespace tervane::domain
