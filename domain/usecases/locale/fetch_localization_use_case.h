/*
 * Reads the localization string from the LocaleRepository; it is returned as the repository gives
 * it, with no check or fallback for an empty one.
 */
#pragma once

#include "domain/repositories/locale_repository.h"

#include <memory>

namespace tervane::domain {

class FetchLocalizationUseCase {
public:
    explicit FetchLocalizationUseCase(std::shared_ptr<LocaleRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<QString> execute() const
    {
        return _repository->fetchLocalization();
    }

private:
    std::shared_ptr<LocaleRepository> _repository;
};

} // namespace tervane::domain
