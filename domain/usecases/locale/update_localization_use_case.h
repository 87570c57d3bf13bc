#pragma once

#include "domain/repositories/locale_repository.h"

#include <memory>

namespace tervane::domain {

class UpdateLocalizationUseCase {
public:
    explicit UpdateLocalizationUseCase(std::shared_ptr<LocaleRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<> execute(QString languageCode) const
    {
        return _repository->updateLocalization(std::move(languageCode));
    }

private:
    std::shared_ptr<LocaleRepository> _repository;
};

} // namespace tervane::domain
