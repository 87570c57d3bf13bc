#include "data/network/api_base_url_switcher.h"

#include "shared/constants/env_constants.h"

namespace tervane::data {

QString ApiBaseUrlSwitcher::activeBaseUrl()
{
    const QStringList urls = shared::UrlConstants::appApiBaseUrls();
    if (urls.isEmpty())
        return {};
    if (_index >= urls.size())
        _index = 0;
    return urls.at(_index);
}

void ApiBaseUrlSwitcher::setActiveUrl(const QString &url)
{
    const qsizetype position = shared::UrlConstants::appApiBaseUrls().indexOf(url);
    if (position >= 0)
        _index = position;
}

std::optional<QString> ApiBaseUrlSwitcher::switchToNextAfter(const QString &url)
{
    const QStringList urls = shared::UrlConstants::appApiBaseUrls();
    const qsizetype position = urls.indexOf(url);
    if (urls.size() < 2 || position < 0)
        return std::nullopt;
    _index = (position + 1) % urls.size();
    return activeBaseUrl();
}

void ApiBaseUrlSwitcher::resetToPrimary()
{
    _index = 0;
}

bool ApiBaseUrlSwitcher::hasFallback() const
{
    return shared::UrlConstants::appApiBaseUrls().size() > 1;
}

} // namespace tervane::data
