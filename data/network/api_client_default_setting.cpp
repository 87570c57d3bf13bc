/*
 * Makes a new failover interceptor on each call, tied to the given client, while the switcher
 * passed in can be common to several clients.
 */
#include "data/network/api_client_default_setting.h"

#include "data/network/interceptors/domain_failover_interceptor.h"

namespace tervane::data {

QList<std::shared_ptr<BaseInterceptor>>
ApiClientDefaultSetting::requiredInterceptors(const std::shared_ptr<HttpClient> &client,
                                              const std::shared_ptr<ApiBaseUrlSwitcher> &switcher)
{
    return {std::make_shared<DomainFailoverInterceptor>(client, switcher)};
}

} // namespace tervane::data
