#pragma once

#include "app/logic/proxy/proxy_billing_hooks.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "domain/enums/domain_enums.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
}

namespace tervane::domain {
class ChangeNotesUseCase;
class ChangeTypeProxyUseCase;
class CheckProxyUseCase;
class CheckSpeedUseCase;
class CreateLocalProxyUseCase;
class DeleteLocalProxyUseCase;
class DeleteProxyAccessipUseCase;
class DeleteProxyTagsUseCase;
class EnableProtocolUseCase;
class FetchLocalProxiesUseCase;
class FetchLocalProxyPasswordUseCase;
class FetchMtProxiesUseCase;
class FetchProxyCountUseCase;
class FetchProxyIdsUseCase;
class FetchProxyIpsUseCase;
class FetchProxyUseCase;
class FetchPublicIpInfoUseCase;
class FetchSelectedLocalProxyIdUseCase;
class FetchSelectedProxySourceUseCase;
class FetchTodaysProxyTrafficUseCase;
class GetIdSelectedProxyUseCase;
class PutIdSelectedProxyUseCase;
class PutProxyAccessipUseCase;
class PutProxyTagsUseCase;
class SaveSelectedLocalProxyIdUseCase;
class SaveSelectedProxySourceUseCase;
class UpdateLocalProxyEgressIdentityUseCase;
class UpdateLocalProxyUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// The proxy data of the session as observables: the purchased-proxy cache with its paging, the
// filter screen's choices, today's traffic, the MTProxies, the current purchased proxy, the local
// proxies with their selection, and the public address. Lives for the process; stores read it and
// change it only through these operations.
//
// Loaders that append to a list carry a generation: a page asked for before a sign-out, a new
// session start or a reload of that list never lands after it.
class ProxyService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isInitProxy READ isInitProxy NOTIFY isInitProxyChanged)
    Q_PROPERTY(QString myIp READ myIp NOTIFY myIpChanged)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(tervane::domain::ProxyModel currentProxy READ currentProxy NOTIFY currentProxyChanged)
    Q_PROPERTY(bool isMore READ isMore NOTIFY isMoreChanged)
    Q_PROPERTY(bool isProxyListLoadFailed READ isProxyListLoadFailed NOTIFY isProxyListLoadFailedChanged)
    Q_PROPERTY(tervane::domain::SelectedProxySource selectedProxySource READ selectedProxySource NOTIFY
                   selectedProxySourceChanged)
public:
    using ProxyList = QList<domain::ProxyModel>;

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::CheckProxyUseCase> checkProxyUseCase;
        std::shared_ptr<domain::CheckSpeedUseCase> checkSpeedUseCase;
        std::shared_ptr<domain::FetchPublicIpInfoUseCase> fetchPublicIpInfoUseCase;
        std::shared_ptr<domain::FetchTodaysProxyTrafficUseCase> fetchTodaysProxyTrafficUseCase;
        std::shared_ptr<domain::FetchProxyUseCase> fetchProxyUseCase;
        std::shared_ptr<domain::FetchMtProxiesUseCase> fetchMtProxiesUseCase;
        std::shared_ptr<domain::FetchProxyCountUseCase> fetchProxyCountUseCase;
        std::shared_ptr<domain::PutProxyAccessipUseCase> putProxyAccessipUseCase;
        std::shared_ptr<domain::PutProxyTagsUseCase> putProxyTagsUseCase;
        std::shared_ptr<domain::DeleteProxyAccessipUseCase> deleteProxyAccessipUseCase;
        std::shared_ptr<domain::DeleteProxyTagsUseCase> deleteProxyTagsUseCase;
        std::shared_ptr<domain::ChangeNotesUseCase> changeNotesUseCase;
        std::shared_ptr<domain::GetIdSelectedProxyUseCase> getIdSelectedProxyUseCase;
        std::shared_ptr<domain::PutIdSelectedProxyUseCase> putIdSelectedProxyUseCase;
        std::shared_ptr<domain::ChangeTypeProxyUseCase> changeTypeProxyUseCase;
        std::shared_ptr<domain::FetchProxyIdsUseCase> fetchProxyIdsUseCase;
        std::shared_ptr<domain::FetchProxyIpsUseCase> fetchProxyIpsUseCase;
        std::shared_ptr<domain::EnableProtocolUseCase> enableProtocolUseCase;
        std::shared_ptr<domain::FetchLocalProxiesUseCase> fetchLocalProxiesUseCase;
        std::shared_ptr<domain::CreateLocalProxyUseCase> createLocalProxyUseCase;
        std::shared_ptr<domain::UpdateLocalProxyUseCase> updateLocalProxyUseCase;
        std::shared_ptr<domain::UpdateLocalProxyEgressIdentityUseCase> updateLocalProxyEgressIdentityUseCase;
        std::shared_ptr<domain::DeleteLocalProxyUseCase> deleteLocalProxyUseCase;
        std::shared_ptr<domain::FetchLocalProxyPasswordUseCase> fetchLocalProxyPasswordUseCase;
        std::shared_ptr<domain::FetchSelectedLocalProxyIdUseCase> fetchSelectedLocalProxyIdUseCase;
        std::shared_ptr<domain::SaveSelectedLocalProxyIdUseCase> saveSelectedLocalProxyIdUseCase;
        std::shared_ptr<domain::FetchSelectedProxySourceUseCase> fetchSelectedProxySourceUseCase;
        std::shared_ptr<domain::SaveSelectedProxySourceUseCase> saveSelectedProxySourceUseCase;
    };

    ProxyService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases,
                 std::shared_ptr<shared::Clock> clock, ProxyBillingHooks billing = {}, QObject *parent = nullptr);
    ~ProxyService() override;

    [[nodiscard]] bool isInitProxy() const { return _isInitProxy; }
    [[nodiscard]] const QString &myIp() const { return _myIp; }
    [[nodiscard]] const QString &countryCode() const { return _countryCode; }
    [[nodiscard]] const domain::ProxyModel &currentProxy() const { return _currentProxy; }
    [[nodiscard]] const ProxyList &proxyList() const { return _proxyList; }
    [[nodiscard]] const QList<domain::MtProxyModel> &mtProxyList() const { return _mtProxyList; }
    [[nodiscard]] const QHash<qint64, qint64> &todaysTraffic() const { return _todaysTraffic; }
    [[nodiscard]] bool isMore() const { return _isMore; }
    // The list's first page, or the MTProto proxies, failed and have not arrived since: the
    // account's proxies are unknown, not none.
    [[nodiscard]] bool isProxyListLoadFailed() const { return _isProxyListLoadFailed || _isMtProxyListLoadFailed; }
    [[nodiscard]] bool isMtProxyListLoadFailed() const { return _isMtProxyListLoadFailed; }
    [[nodiscard]] const QList<domain::LocalProxyModel> &localProxyList() const { return _localProxyList; }
    [[nodiscard]] const std::optional<domain::LocalProxyModel> &currentLocalProxy() const { return _currentLocalProxy; }
    [[nodiscard]] domain::SelectedProxySource selectedProxySource() const { return _selectedProxySource; }
    [[nodiscard]] const QStringList &ips() const { return _ips; }
    [[nodiscard]] const QList<qint64> &ids() const { return _ids; }

    // --- session, paging and lists ---
    // The session start: local proxies first; a guest then loads only the public address, anyone
    // else the first page of active proxies, the MTProxies, the current proxy and the filter's lists.
    QCoro::Task<> init(bool isGuest);
    // Sign-out: everything of the account goes; the local proxies and their selection stay.
    void clearRemoteData();
    // The next page (or, with reset, the first page again) of the cached list.
    QCoro::Task<> fetchProxyPage(shared::Json params, bool reset = false, std::optional<quint64> generation = {});
    // The first page again under the query the cached list was last loaded with (the list's
    // filter), so the next pages continue the same list.
    QCoro::Task<> reloadProxyList();
    // One request of purchased proxies; with forProxyList false the cache is left alone.
    QCoro::Task<ProxyList> fetchProxyList(shared::Json params, bool forProxyList = true,
                                          std::optional<quint64> generation = {}, bool isClearProxy = false);
    QCoro::Task<qint64> fetchProxyCount(shared::Json params);
    QCoro::Task<QList<qint64>> fetchProxyIds(std::optional<quint64> generation = {}, bool isClearIds = false,
                                             QString query = {});
    QCoro::Task<QStringList> fetchProxyIps(std::optional<quint64> generation = {}, bool isClearIps = false,
                                           QString query = {});
    QCoro::Task<> fetchTodaysTraffic(QList<qint64> ids, std::optional<quint64> generation = {});
    [[nodiscard]] qint64 todaysTrafficFor(qint64 id) const { return _todaysTraffic.value(id, 0); }
    QCoro::Task<> fetchMtProxies(std::optional<quint64> generation = {});

    // --- the current purchased proxy and protocols ---
    // Makes the proxy current at once and saves its id for the signed-in user in the background.
    void setSelectedProxy(const domain::ProxyModel &proxy);
    QCoro::Task<> fetchCurrentProxy(quint64 generation);
    // The purchased proxies become the selection source (saved in the background).
    void selectSource();
    // Stores the protocol choice on the device and in the cached proxy; false when not stored.
    QCoro::Task<bool> setTypeProxy(qint64 proxyId, shared::TypeProxyEnum type);
    // The server's answer (the share-link data), or nothing on failure; shows no snack bar.
    QCoro::Task<std::optional<shared::Json>> enableProtocol(qint64 proxyId, shared::TypeProxyEnum type);
    // http, socks, shadowsocks, vless, as far as the proxy offers them.
    [[nodiscard]] static QList<shared::TypeProxyEnum> availableProtocols(const domain::ProxyModel &proxy);
    [[nodiscard]] static QList<shared::TypeProxyEnum> commonAvailableProtocols(const ProxyList &proxies);
    [[nodiscard]] static shared::TypeProxyEnum resolveProtocol(const domain::ProxyModel &proxy,
                                                               std::optional<shared::TypeProxyEnum> preferred);
    QCoro::Task<bool> selectProtocol(domain::ProxyModel proxy, shared::TypeProxyEnum type);
    // All or nothing: false without storing when one of the proxies does not offer the protocol.
    QCoro::Task<bool> selectProtocols(ProxyList proxies, shared::TypeProxyEnum type);

    // --- public address ---
    // Up to `attempts` lookups 500 ms apart; a newer lookup or a clearing makes this one drop its
    // answer. After all attempts failed the address is empty.
    QCoro::Task<std::optional<domain::PublicIpInfoModel>> loadPublicIpInfo(int attempts = 1);
    void clearPublicIpInfo();

    // --- renewals and per-proxy edits ---
    QCoro::Task<bool> renewProxies(shared::Json body);
    QCoro::Task<bool> autorenew(QList<qint64> ids, qint64 period);
    QCoro::Task<bool> putTags(QList<domain::TagsModel> tags, qint64 proxyId);
    QCoro::Task<bool> deleteTag(domain::TagsModel tag, qint64 proxyId);
    QCoro::Task<bool> putAccessips(QList<domain::AccessIpModel> addresses, qint64 proxyId);
    QCoro::Task<bool> deleteAccessip(domain::AccessIpModel address, qint64 proxyId);
    QCoro::Task<bool> changeNotes(QString notes, qint64 proxyId);
    QCoro::Task<QList<domain::ProxyCheckResultModel>> checkProxy(QList<domain::CheckProxyModel> entries);
    QCoro::Task<QList<domain::CheckResultSpeedModel>> checkSpeed(ProxyList proxies, shared::TypeProxyEnum protocol);

    // --- local proxies ---
    QCoro::Task<> fetchLocalProxies();
    void selectLocalProxy(const domain::LocalProxyModel &proxy);
    QCoro::Task<domain::LocalProxyModel> createLocalProxy(domain::LocalProxyModel proxy, QString password);
    QCoro::Task<domain::LocalProxyModel> updateLocalProxy(domain::LocalProxyModel proxy, QString password);
    QCoro::Task<> deleteLocalProxy(qint64 localId);
    QCoro::Task<> updateLocalProxyEgressIdentity(QString countryCode, qint64 localId, QString publicIp);
    QCoro::Task<std::optional<QString>> fetchLocalProxyPassword(QString secretId);
    [[nodiscard]] static domain::ProxyModel mapLocalProxyForConnection(const QString &password,
                                                                      const domain::LocalProxyModel &proxy);

Q_SIGNALS:
    void isInitProxyChanged();
    void myIpChanged();
    void countryCodeChanged();
    void currentProxyChanged();
    void proxyListChanged();
    void mtProxyListChanged();
    void todaysTrafficChanged();
    void isMoreChanged();
    void isProxyListLoadFailedChanged();
    void localProxyListChanged();
    void currentLocalProxyChanged();
    void selectedProxySourceChanged();
    void ipsChanged();
    void idsChanged();

private:
    QCoro::Task<ProxyList> _fetchProxyList(shared::Json params, bool forProxyList, std::optional<quint64> generation,
                                           bool isClearProxy, std::optional<quint64> listGeneration);
    QCoro::Task<> _refreshProxiesInCache(QList<qint64> ids);
    // Replaces each cached proxy whose id is listed by its transformed copy, in one action.
    void _patchProxiesInCache(const QList<qint64> &ids,
                              const std::function<domain::ProxyModel(const domain::ProxyModel &)> &patch);
    void _saveProxyId(qint64 id);
    void _saveSelectedLocalId(std::optional<qint64> id);
    void _saveSelectedSource(domain::SelectedProxySource source);
    [[nodiscard]] bool isCurrent(std::optional<quint64> generation) const
    {
        return !generation || *generation == _dataGeneration;
    }
    void _clearData();

    // Setters that announce a change.
    void setIsInitProxy(bool value);
    void setPublicIp(const QString &ip, const QString &countryCode);
    void setCurrentProxyValue(const domain::ProxyModel &proxy);
    void setProxyListValue(ProxyList list);
    void setIsMore(bool value);
    void setIsProxyListLoadFailed(bool value);
    void setIsMtProxyListLoadFailed(bool value);
    void setCurrentLocalProxyValue(const std::optional<domain::LocalProxyModel> &proxy);
    void setSelectedProxySourceValue(domain::SelectedProxySource source);
    void setLocalProxyListValue(QList<domain::LocalProxyModel> list);

    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
    std::shared_ptr<shared::Clock> _clock;
    ProxyBillingHooks _billing;

    bool _isInitProxy = false;
    QString _myIp;
    QString _countryCode;
    domain::ProxyModel _currentProxy;
    ProxyList _proxyList;
    QList<domain::MtProxyModel> _mtProxyList;
    QHash<qint64, qint64> _todaysTraffic;
    bool _isMore = true;
    bool _isProxyListLoadFailed = false;
    bool _isMtProxyListLoadFailed = false;
    QList<domain::LocalProxyModel> _localProxyList;
    std::optional<domain::LocalProxyModel> _currentLocalProxy;
    domain::SelectedProxySource _selectedProxySource = domain::SelectedProxySource::remote;
    QStringList _ips;
    QList<qint64> _ids;

    quint64 _dataGeneration = 0;
    quint64 _publicIpGeneration = 0;
    // Bumped whenever a list starts again from its first page, so a page of the old list is dropped.
    quint64 _listGeneration = 0;
    // The query of the cached list's first page: the active proxies until a filter is set.
    shared::Json _listQuery = activeListQuery();
    [[nodiscard]] static shared::Json activeListQuery();
    quint64 _idsGeneration = 0;
    quint64 _ipsGeneration = 0;
};

} // namespace tervane::app
