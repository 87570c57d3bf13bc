/*
 * Hands a list of proxies and a default protocol to the settings repository's speed check and
 * returns its task unchanged. An empty list is forwarded too, as nothing is filtered here.
 */
#pragma once

#include "domain/repositories/settings_repository.h"

#include <memory>

namespace tervane::domain {

class CheckSpeedUseCase {
public:
    explicit CheckSpeedUseCase(std::shared_ptr<SettingsRepository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] QCoro::Task<shared::Result<QList<CheckResultSpeedModel>>>
    execute(QList<ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) const
    {
        return _repository->checkSpeed(std::move(proxies), defaultProtocol);
    }

private:
    std::shared_ptr<SettingsRepository> _repository;
};

} // namespace tervane::domain
