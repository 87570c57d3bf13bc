/*
 * Hands a list of proxies to the settings repository for checking and returns its task as is. The
 * list is taken by value and moved on, so no copy is made here.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class CheckProxyUseCase {
public:
    explicit CheckProxyUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<QList<ProxyCheckResultModel>>>
    execute(QList<CheckProxyModel> proxies) const
    {
        return _repository->checkProxy(std::move(proxies));
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
