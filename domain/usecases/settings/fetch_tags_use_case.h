#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class FetchTagsUseCase {
public:
    explicit FetchTagsUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<PaginationResponseModel<TagsModel>>> execute(QueryMap query) const
    {
        return _repository->fetchTags(std::move(query));
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
