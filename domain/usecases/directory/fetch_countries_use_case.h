#pragma once

#include "domain/repositories/directory_repository.h"

#include <memory>

namespace tervane::domain {

class FetchCountriesUseCase {
public:
    explicit FetchCountriesUseCase(std::shared_ptr<DirectoryRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<QList<CountryModel>>> execute() const
    {
        return _repository->fetchCountries();
    }

private:
    std::shared_ptr<DirectoryRepository> _repository;
};

} // namespace tervane::domain
