/*
 * Chooses the active base URL by asking the data source about the switcher's URLs. An unhealthy
 * URL just moves the loop on, while an exception ends it and comes back as a failed Result.
 */
#include "data/server_health/server_health_repository_impl.h"

#include "data/network/api_base_url_switcher.h"
#include "data/server_health/server_health_data_source.h"
#include "shared/async/spawn.h"

namespace tervane::data {

ServerHealthRepositoryImpl::ServerHealthRepositoryImpl(std::shared_ptr<ServerHealthDataSource> dataSource,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : _dataSource(std::move(dataSource))
    , _switcher(std::move(switcher))
{
}

QCoro::Task<shared::Result<bool>> ServerHealthRepositoryImpl::checkServerHealth()
{
    // Local copies keep both objects alive across the awaits, even if the repository goes away.
    const auto dataSource = _dataSource;
    const auto switcher = _switcher;
    std::optional<shared::RemoteException> failure;
    try {
        for (const QString &url : switcher->baseUrls()) {
            if (co_await dataSource->checkServerHealth(url)) {
                switcher->setActiveUrl(url);
                co_return true;
            }
        }
        // Also the result for an empty URL list.
        co_return false;
    } catch (const shared::RemoteException &error) {
        failure = error;
    } catch (...) {
        failure = shared::RemoteException(shared::RemoteExceptionKind::unknown, {}, {},
                                          shared::ErrorScope::describe(std::current_exception()));
    }
    // Reached only through a handler, since the try block returns on both normal paths, so failure
    // is set here.
    co_return shared::failure(*failure);
}

} // namespace tervane::data
