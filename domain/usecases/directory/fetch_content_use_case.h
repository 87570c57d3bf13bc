#pragma once

#include "domain/repositories/directory_repository.h"

#include <memory>

namespace tervane::domain {

class FetchContentUseCase {
public:
    explicit FetchContentUseCase(std::shared_ptr<DirectoryRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<ContentModel>> execute(QString key, QString language) const
    {
        return _repository->fetchContent(std::move(key), std::move(language));
    }

private:
    std::shared_ptr<DirectoryRepository> _repository;
};

} // namespace tervane::domain
