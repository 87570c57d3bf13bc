/*
 * Forwards each probe to the shared remote service.
 */
#include "data/server_health/server_health_remote_data_source.h"

#include "data/server_health/server_health_remote_service.h"

namespace tervane::data {

ServerHealthRemoteDataSource::ServerHealthRemoteDataSource(std::shared_ptr<ServerHealthRemoteService> service)
    : _service(std::move(service))
{
}

QCoro::Task<bool> ServerHealthRemoteDataSource::checkServerHealth(QString baseUrl)
{
    // The local copy keeps the service alive while the coroutine is suspended, even if this object
    // is destroyed meanwhile.
    const auto service = _service;
    co_return co_await service->checkServerHealth(std::move(baseUrl));
}

} // namespace tervane::data
