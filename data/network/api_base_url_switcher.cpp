/*
 * Keeps an index into the base URLs that the runtime flavor supplies and moves it when a caller
 * picks a URL or asks for the one after it. The list is read from the flavor on each use and not
 * stored, so the index can outlive the list it was set for. For that reason the URL in use is read
 * through activeBaseUrl, which checks the index first.
 */
#include "data/network/api_base_url_switcher.h"

#include "shared/constants/runtime_flavor.h"

#include <utility>

namespace tervane::data {

ApiBaseUrlSwitcher::ApiBaseUrlSwitcher(std::shared_ptr<const shared::RuntimeFlavor> flavor)
    : _flavor(std::move(flavor))
{
}

QStringList ApiBaseUrlSwitcher::baseUrls() const
{
    return _flavor->apiBaseUrls();
}

QString ApiBaseUrlSwitcher::activeBaseUrl()
{
    const QStringList urls = baseUrls();
    if (urls.isEmpty())
        return {};
    // The list may have become shorter since _index was set; the choice then returns to the first
    // URL.
    if (_index >= urls.size())
        _index = 0;
    return urls.at(_index);
}

void ApiBaseUrlSwitcher::setActiveUrl(const QString &url)
{
    // A URL that is not in the list leaves the current choice as it is.
    const qsizetype position = baseUrls().indexOf(url);
    if (position >= 0)
        _index = position;
}

std::optional<QString> ApiBaseUrlSwitcher::switchToNextAfter(const QString &url)
{
    const QStringList urls = baseUrls();
    const qsizetype position = urls.indexOf(url);
    // There is nothing to switch to with fewer than two URLs, or no known place to count from when
    // the URL is not listed.
    if (urls.size() < 2 || position < 0)
        return std::nullopt;
    // Counts from the URL passed in, not from _index, so two requests that both failed on the
    // first of three URLs both move to the second and do not skip it. After the last URL it wraps
    // to the first.
    _index = (position + 1) % urls.size();
    return activeBaseUrl();
}

void ApiBaseUrlSwitcher::resetToPrimary()
{
    _index = 0;
}

bool ApiBaseUrlSwitcher::hasFallback() const
{
    return baseUrls().size() > 1;
}

} // namespace tervane::data
