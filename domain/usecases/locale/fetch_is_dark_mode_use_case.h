#pragma once

#include "domain/repositories/locale_repository.h"

#include <memory>

namespace tervane::domain {

class FetchIsDarkModeUseCase {
public:
    explicit FetchIsDarkModeUseCase(std::shared_ptr<LocaleRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<std::pair<bool, bool>> execute() const
    {
        return _repository->fetchIsDarkMode();
    }

private:
    std::shared_ptr<LocaleRepository> _repository;
};

} // namespace tervane::domain
