#pragma once

#include "app/logic/proxy/proxy_filter.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace tervane::app {

class ProxyService;

// What the proxy lists show of the service's lists: the search over the three lists, the
// filter the purchased list is loaded under, and its paging. The lists themselves live in
// ProxyService.
class ProxyListQuery : public QObject {
    Q_OBJECT
public:
    using ProxyList = QList<domain::ProxyModel>;

    explicit ProxyListQuery(ProxyService *service, QObject *parent = nullptr);

    [[nodiscard]] const QString &searchQuery() const { return _searchQuery; }
    void setSearchQuery(const QString &query);
    [[nodiscard]] const ProxyFilter &filter() const { return _filter; }
    [[nodiscard]] bool isLoadingPage() const { return _isLoadingPage; }

    // The service's lists narrowed by the search (any shown field contains it, case aside).
    [[nodiscard]] ProxyList searched(const ProxyList &proxies) const;
    [[nodiscard]] QList<domain::LocalProxyModel> searched(const QList<domain::LocalProxyModel> &proxies) const;
    [[nodiscard]] QList<domain::MtProxyModel> searched(const QList<domain::MtProxyModel> &proxies) const;

    // A new filter loads the first page under it.
    QCoro::Task<> setFilter(ProxyFilter filter);
    QCoro::Task<qint64> fetchProxyCount(shared::Json params);
    QCoro::Task<> fetchIds(QString query);
    QCoro::Task<> fetchIps(QString query);
    // The next page under the filter; nothing while a page loads or when there is no more.
    QCoro::Task<> loadNextPage();
    // The first page again (and the MTProto list when it failed too); nothing while a page loads.
    QCoro::Task<> retry();

Q_SIGNALS:
    void searchQueryChanged();
    void filterChanged();
    void isLoadingPageChanged();

private:
    void setLoadingPage(bool value);

    QPointer<ProxyService> _service;
    QString _searchQuery;
    ProxyFilter _filter;
    bool _isLoadingPage = false;
};

} // namespace tervane::app
