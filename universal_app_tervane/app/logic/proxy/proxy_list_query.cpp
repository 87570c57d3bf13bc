/*
 * Searches the proxy lists in memory and loads the purchased list from the service under the
 * current filter. The searched overloads share one matching routine and differ only in the fields
 * they offer it. Loading passes the filter's parameters to the service, which holds the resulting
 * lists. loadNextPage and retry share one loading flag, so neither starts while the other runs.
 */
#include "app/logic/proxy/proxy_list_query.h"

#include "app/logic/proxy/proxy_service.h"
#include "shared/reactive/action.h"

#include <algorithm>

namespace tervane::app {

using domain::LocalProxyModel;
using domain::MtProxyModel;
using domain::ProxyModel;

namespace {

// Whether any field contains the query (already trimmed and lower-case).
bool anyContains(const QString &query, const QStringList &fields)
{
    return std::any_of(fields.cbegin(), fields.cend(),
                       [&query](const QString &field) { return field.toLower().contains(query); });
}

// The items whose fields contain the typed query; all of them for an empty one.
template<typename Item, typename Fields>
QList<Item> matching(const QString &typed, const QList<Item> &all, Fields fields)
{
    // The query is trimmed and lowered once here, and anyContains lowers each field, so " DE "
    // finds a city named Dresden. A query of spaces alone counts as empty and returns the whole
    // list.
    const QString query = typed.trimmed().toLower();
    if (query.isEmpty())
        return all;
    QList<Item> found;
    for (const auto &item : all) {
        if (anyContains(query, fields(item)))
            found << item;
    }
    return found;
}

} // namespace

ProxyListQuery::ProxyListQuery(ProxyService *service, QObject *parent)
    : QObject(parent)
    , _service(service)
{
}

void ProxyListQuery::setSearchQuery(const QString &query)
{
    if (_searchQuery == query)
        return;
    shared::Action action;
    _searchQuery = query;
    shared::notify(this, &ProxyListQuery::searchQueryChanged);
}

ProxyListQuery::ProxyList ProxyListQuery::searched(const ProxyList &proxies) const
{
    return matching(_searchQuery, proxies, [](const ProxyModel &proxy) {
        // Numbers are searched as text, so typing 80 finds port 8080 and also id 1801.
        return QStringList{QString::number(proxy.id), proxy.ip, proxy.countryId, proxy.city,
                                              proxy.username, QString::number(proxy.portHttp),
                                              QString::number(proxy.portSocks5)};
    });
}

QList<LocalProxyModel> ProxyListQuery::searched(const QList<LocalProxyModel> &proxies) const
{
    return matching(_searchQuery, proxies, [](const LocalProxyModel &proxy) {
        // Local proxies are not searched by id, so a number typed here matches the port or digits
        // within the name, host or username.
        return QStringList{proxy.name, proxy.host, proxy.username, QString::number(proxy.port)};
    });
}

QList<MtProxyModel> ProxyListQuery::searched(const QList<MtProxyModel> &proxies) const
{
    return matching(_searchQuery, proxies, [](const MtProxyModel &proxy) {
        return QStringList{QString::number(proxy.id), proxy.ip, proxy.countryId,
                                              QString::number(proxy.port)};
    });
}

QCoro::Task<> ProxyListQuery::setFilter(ProxyFilter filter)
{
    {
        // The action closes before the request is awaited, so the filter change is not held back
        // until the server answers.
        shared::Action action;
        if (!(_filter == filter)) {
            _filter = std::move(filter);
            shared::notify(this, &ProxyListQuery::filterChanged);
        }
    }
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    // This runs for an unchanged filter too, so applying the same filter again reloads the list.
    co_await service->fetchProxyPage(_filter.toParams(), true);
}

// The parameters come from the caller, not from the stored filter, so a count can be asked for
// choices not yet applied. A result of 0 may also mean that the service is gone.
QCoro::Task<qint64> ProxyListQuery::fetchProxyCount(shared::Json params)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return 0;
    co_return co_await service->fetchProxyCount(params);
}

QCoro::Task<> ProxyListQuery::fetchIds(QString query)
{
    const QPointer<ProxyService> service = _service;
    if (service)
        co_await service->fetchProxyIds(std::nullopt, true, query);
}

QCoro::Task<> ProxyListQuery::fetchIps(QString query)
{
    const QPointer<ProxyService> service = _service;
    if (service)
        co_await service->fetchProxyIps(std::nullopt, true, query);
}

QCoro::Task<> ProxyListQuery::loadNextPage()
{
    QPointer<ProxyListQuery> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || !service->isMore() || _isLoadingPage)
        co_return;
    // Raised before the first wait, so a second call made while scrolling finds the flag set and
    // returns.
    setLoadingPage(true);
    co_await service->fetchProxyPage(_filter.toParams());
    if (!self)
        co_return;
    setLoadingPage(false);
}

QCoro::Task<> ProxyListQuery::retry()
{
    QPointer<ProxyListQuery> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isLoadingPage)
        co_return;
    setLoadingPage(true);
    co_await service->fetchProxyPage(_filter.toParams(), true);
    // The service may have gone during the first request, so the pointer is tested again. The
    // MTProto list is fetched after the page, and the loading flag covers both requests.
    if (service && service->isMtProxyListLoadFailed())
        co_await service->fetchMtProxies();
    // Only the flag needs this object after the waits; if it is gone there is nothing left to
    // lower.
    if (!self)
        co_return;
    setLoadingPage(false);
}

void ProxyListQuery::setLoadingPage(bool value)
{
    if (_isLoadingPage == value)
        return;
    shared::Action action;
    _isLoadingPage = value;
    shared::notify(this, &ProxyListQuery::isLoadingPageChanged);
}

} // namespace tervane::app
