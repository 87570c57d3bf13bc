/*
 * Turns one HTTP request into a yes-or-no answer: a request that throws a standard exception is
 * logged as a warning and becomes false.
 */
#include "data/server_health/server_health_remote_service.h"

#include "data/server_health/server_health_app_server_api_client.h"
#include "shared/logging/log.h"

namespace tervane::data {

ServerHealthRemoteService::ServerHealthRemoteService(std::shared_ptr<ApiBaseUrlSwitcher> switcher,
                                                     std::shared_ptr<const HttpClientBuilder> builder)
    : _switcher(std::move(switcher))
    , _builder(std::move(builder))
{
}

// The client gets a copy of baseUrl because the warnings still need it. No member is read after
// the co_await.
QCoro::Task<bool> ServerHealthRemoteService::checkServerHealth(QString baseUrl)
{
    // The probe's client lives for this probe only.
    const auto client = std::make_shared<ServerHealthAppServerApiClient>(baseUrl, _switcher, _builder);
    try {
        // The answer's content is ignored; finishing without an exception is what counts.
        co_await client->request(RestMethod::get, QStringLiteral("/health-check"));
        co_return true;
    } catch (const shared::RemoteException &error) {
        shared::Log::w(QStringLiteral("%1 is not healthy: %2").arg(baseUrl, shared::toString(error.kind())),
                       QStringLiteral("ServerHealth"));
    } catch (const std::exception &error) {
        // A single arg() call fills both places, so percent sequences in the URL are not taken for
        // placeholders.
        shared::Log::w(QStringLiteral("%1 is not healthy: %2").arg(baseUrl, QString::fromUtf8(error.what())),
                       QStringLiteral("ServerHealth"));
    }
    co_return false;
}

} // namespace tervane::data
