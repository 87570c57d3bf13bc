#pragma once

#include "app/logic/proxy/proxy_connect_road.h"
#include "app/logic/proxy/proxy_edits.h"
#include "app/logic/proxy/proxy_filter.h"
#include "app/logic/proxy/proxy_latency_watch.h"
#include "app/logic/proxy/proxy_list_query.h"
#include "app/logic/proxy/proxy_protocol_rules.h"
#include "app/logic/proxy/proxy_selection.h"
#include "app/logic/proxy/vpn_engine.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/json/json.h"
#include "shared/reactive/computed.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tervane::shared {
class Clock;
class LocalizationService;
class TimerHandle;
} // namespace tervane::shared

namespace tervane::app {

class ProxyService;
class ProxyVpnCore;
class SessionService;
class SettingsService;

// The connect tab's and proxy screens' state, as the views see it. The store composes a part per
// concern and forwards to them: the connect road (ProxyConnectRoad: the connection state, connect,
// switch, adoption), the latency watch (ProxyLatencyWatch), the protocol rules
// (ProxyProtocolRules), the lists' search, filter and paging (ProxyListQuery) and the edits of
// purchased proxies (ProxyEdits). It derives the texts and values the views show from them and
// from ProxyService, where the data lives; it changes that only through the service.
class ProxyStore : public QObject {
    Q_OBJECT
    // Connection.
    Q_PROPERTY(tervane::shared::StateProxy stateProxy READ stateProxy NOTIFY stateProxyChanged)
    Q_PROPERTY(QString connectErrorMessage READ connectErrorMessage NOTIFY connectErrorMessageChanged)
    Q_PROPERTY(bool isTestingLatency READ isTestingLatency NOTIFY isTestingLatencyChanged)
    Q_PROPERTY(QVariantMap latencies READ latencies NOTIFY latenciesChanged)
    // The current proxy's measured latency per protocol it offers, keyed by the protocol's number;
    // a protocol without a result has no entry.
    Q_PROPERTY(QVariantMap protocolLatencies READ protocolLatencies NOTIFY protocolLatenciesChanged)
    Q_PROPERTY(QString statusSubtitle READ statusSubtitle NOTIFY statusSubtitleChanged)
    // Empty while not connected; otherwise megabytes per second with two decimals.
    Q_PROPERTY(QString connectionSpeed READ connectionSpeedText NOTIFY connectionSpeedChanged)
    Q_PROPERTY(QString displayedIp READ displayedIp NOTIFY displayedIpChanged)
    Q_PROPERTY(QString displayedCountryCode READ displayedCountryCode NOTIFY displayedCountryCodeChanged)
    Q_PROPERTY(tervane::shared::TypeProxyEnum effectiveProtocol READ effectiveProtocol NOTIFY effectiveProtocolChanged)
    // The protocol the detail proxy is shown with (protocolForProxy of detailProxy).
    Q_PROPERTY(tervane::shared::TypeProxyEnum detailProtocol READ detailProtocol NOTIFY detailProtocolChanged)
    Q_PROPERTY(QList<tervane::shared::TypeProxyEnum> availableProtocolsForCurrent READ availableProtocolsForCurrent
                   NOTIFY availableProtocolsForCurrentChanged)
    // Selection.
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(bool usesLocalProxy READ usesLocalProxy NOTIFY usesLocalProxyChanged)
    Q_PROPERTY(bool hasAvailableProxies READ hasAvailableProxies NOTIFY hasAvailableProxiesChanged)
    Q_PROPERTY(bool hasSelectedProxy READ hasSelectedProxy NOTIFY hasSelectedProxyChanged)
    // "local:<id>", "remote:<id>", or empty when nothing is selected.
    Q_PROPERTY(QString selectedProxyKey READ selectedProxyKeyText NOTIFY selectedProxyKeyChanged)
    Q_PROPERTY(tervane::domain::ProxyModel currentProxy READ currentProxy NOTIFY currentProxyChanged)
    // A LocalProxyModel, or null.
    Q_PROPERTY(QVariant currentLocalProxy READ currentLocalProxyValue NOTIFY currentLocalProxyChanged)
    Q_PROPERTY(bool isInitProxy READ isInitProxy NOTIFY isInitProxyChanged)
    Q_PROPERTY(QString myIp READ myIp NOTIFY myIpChanged)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY countryCodeChanged)
    // Lists.
    Q_PROPERTY(QList<tervane::domain::ProxyModel> proxyList READ proxyList NOTIFY proxyListChanged)
    Q_PROPERTY(QList<tervane::domain::ProxyModel> filteredProxyList READ filteredProxyList NOTIFY
                   filteredProxyListChanged)
    Q_PROPERTY(QList<tervane::domain::LocalProxyModel> localProxyList READ localProxyList NOTIFY localProxyListChanged)
    Q_PROPERTY(QList<tervane::domain::MtProxyModel> mtProxyList READ mtProxyList NOTIFY mtProxyListChanged)
    Q_PROPERTY(bool isMore READ isMore NOTIFY isMoreChanged)
    // Today's downloaded bytes by purchased proxy id, and the counted bytes by local proxy id
    // (both keyed by the id's decimal text); a proxy without traffic has no entry.
    Q_PROPERTY(QVariantMap purchasedTraffic READ purchasedTraffic NOTIFY purchasedTrafficChanged)
    Q_PROPERTY(QVariantMap localTraffic READ localTraffic NOTIFY localTrafficChanged)
    // The time the days-left texts count from: the clock's time, moved on once a minute.
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    Q_PROPERTY(QStringList ips READ ips NOTIFY ipsChanged)
    // The ids offered by the filter, as decimal text: a JavaScript number loses digits above 2^53.
    Q_PROPERTY(QStringList ids READ idTexts NOTIFY idsChanged)
    Q_PROPERTY(QString proxySearchQuery READ proxySearchQuery NOTIFY proxySearchQueryChanged)
    // The purchased proxies' first page failed: the list shows the error with a retry
    // (retryProxyList), not an account without proxies.
    Q_PROPERTY(bool isProxyListLoadFailed READ isProxyListLoadFailed NOTIFY isProxyListLoadFailedChanged)
    Q_PROPERTY(bool isLoadingPaginationProxy READ isLoadingPaginationProxy NOTIFY isLoadingPaginationProxyChanged)
    Q_PROPERTY(QList<tervane::domain::ProxyModel> selectedProxyList READ selectedProxyList NOTIFY
                   selectedProxyListChanged)
    Q_PROPERTY(tervane::domain::ProxyModel detailProxy READ detailProxy NOTIFY detailProxyChanged)
    // A change of the detail proxy's tags or allowed addresses (the whole list, or one removal) is
    // on its way; the chip editor of that kind stays busy meanwhile.
    Q_PROPERTY(bool isSavingTags READ isSavingTags NOTIFY isSavingTagsChanged)
    Q_PROPERTY(bool isSavingAccessips READ isSavingAccessips NOTIFY isSavingAccessipsChanged)
    Q_PROPERTY(bool isEditingNotes READ isEditingNotes NOTIFY isEditingNotesChanged)
    Q_PROPERTY(bool isSavingNotes READ isSavingNotes NOTIFY isSavingNotesChanged)
    Q_PROPERTY(bool isRenewing READ isRenewing NOTIFY isRenewingChanged)
    Q_PROPERTY(QString notesText READ notesText WRITE setNotesText NOTIFY notesTextChanged)
    // Filter values.
    Q_PROPERTY(tervane::shared::StatusProxy statusProxy READ statusProxy NOTIFY filterChanged)
    Q_PROPERTY(bool isExcludeTags READ isExcludeTags NOTIFY filterChanged)
    Q_PROPERTY(bool isExcludeAccessips READ isExcludeAccessips NOTIFY filterChanged)
    Q_PROPERTY(bool isExcludeOrders READ isExcludeOrders NOTIFY filterChanged)
    Q_PROPERTY(bool isExcludeCountry READ isExcludeCountry NOTIFY filterChanged)

public:
    using ProxyList = QList<domain::ProxyModel>;

    struct Dependencies {
        ProxyService *proxyService = nullptr;
        SessionService *session = nullptr;
        // The shell's localisation for the status line; null reads English.
        shared::LocalizationService *localization = nullptr;
        // The user's default protocol: the settings' typeProxy (http until they are loaded),
        // followed through typeProxyChanged. Without settings, defaultProtocol gives it (http
        // when that is empty too).
        SettingsService *settings = nullptr;
        std::function<shared::TypeProxyEnum()> defaultProtocol;
        std::shared_ptr<VpnEngine> engine;
        std::shared_ptr<shared::Clock> clock;
        // Reloads the balance after a renewal.
        std::function<QCoro::Task<>()> updateBalance;
    };

    explicit ProxyStore(Dependencies dependencies, QObject *parent = nullptr);
    ~ProxyStore() override;

    // --- observables ---
    [[nodiscard]] shared::StateProxy stateProxy() const { return _road->state(); }
    [[nodiscard]] const QString &connectErrorMessage() const { return _road->errorMessage(); }
    [[nodiscard]] bool isTestingLatency() const;
    [[nodiscard]] const QHash<QString, qint32> &latencyMap() const;
    [[nodiscard]] QVariantMap latencies() const;
    [[nodiscard]] const QString &proxySearchQuery() const { return _query->searchQuery(); }
    [[nodiscard]] bool isLoadingPaginationProxy() const { return _query->isLoadingPage(); }
    [[nodiscard]] bool isEditingNotes() const { return _edits->isEditingNotes(); }
    [[nodiscard]] bool isSavingNotes() const { return _edits->isSavingNotes(); }
    // A renewal (with the balance update after it) is running or waiting for its turn.
    [[nodiscard]] bool isRenewing() const { return _edits->isRenewing(); }
    [[nodiscard]] const QString &notesText() const { return _edits->notesText(); }
    void setNotesText(const QString &text);
    [[nodiscard]] const ProxyList &selectedProxyList() const { return _edits->selected(); }
    [[nodiscard]] bool isSavingTags() const { return _edits->isSavingTags(); }
    [[nodiscard]] bool isSavingAccessips() const { return _edits->isSavingAccessips(); }
    [[nodiscard]] shared::StatusProxy statusProxy() const { return currentFilter().status; }
    [[nodiscard]] bool isExcludeTags() const { return currentFilter().excludeTags; }
    [[nodiscard]] bool isExcludeAccessips() const { return currentFilter().excludeAccessIps; }
    [[nodiscard]] bool isExcludeOrders() const { return currentFilter().excludeOrders; }
    [[nodiscard]] bool isExcludeCountry() const { return currentFilter().excludeCountries; }
    // The sixteen filter values as a filter.
    [[nodiscard]] const ProxyFilter &currentFilter() const { return _query->filter(); }

    // --- computed ---
    [[nodiscard]] bool isGuest() const;
    [[nodiscard]] bool usesLocalProxy() const;
    [[nodiscard]] bool hasAvailableProxies() const;
    [[nodiscard]] std::optional<domain::LocalProxyModel> currentLocalProxy() const;
    [[nodiscard]] QVariant currentLocalProxyValue() const;
    [[nodiscard]] std::optional<QString> selectedProxyKey() const;
    [[nodiscard]] QString selectedProxyKeyText() const { return selectedProxyKey().value_or(QString()); }
    [[nodiscard]] bool hasSelectedProxy() const { return selectedProxyKey().has_value(); }
    [[nodiscard]] QString statusSubtitle() const;
    [[nodiscard]] std::optional<QString> connectionSpeed() const;
    [[nodiscard]] QString connectionSpeedText() const { return connectionSpeed().value_or(QString()); }
    [[nodiscard]] bool isInitProxy() const;
    [[nodiscard]] domain::ProxyModel currentProxy() const;
    [[nodiscard]] QString myIp() const;
    [[nodiscard]] QString countryCode() const;
    [[nodiscard]] ProxyList proxyList() const;
    [[nodiscard]] ProxyList filteredProxyList() const;
    [[nodiscard]] QList<domain::LocalProxyModel> localProxyList() const;
    [[nodiscard]] QList<domain::MtProxyModel> mtProxyList() const;
    [[nodiscard]] bool isMore() const;
    [[nodiscard]] bool isProxyListLoadFailed() const;
    [[nodiscard]] QStringList ips() const;
    [[nodiscard]] QList<qint64> ids() const;
    [[nodiscard]] QStringList idTexts() const;
    [[nodiscard]] domain::ProxyModel detailProxy() const;
    [[nodiscard]] QString displayedIp() const;
    [[nodiscard]] QString displayedCountryCode() const;
    [[nodiscard]] shared::TypeProxyEnum effectiveProtocol() const;
    [[nodiscard]] QList<shared::TypeProxyEnum> availableProtocolsForCurrent() const;
    [[nodiscard]] QVariantMap protocolLatencies() const;
    [[nodiscard]] shared::TypeProxyEnum detailProtocol() const { return protocolForProxy(detailProxy()); }
    [[nodiscard]] QVariantMap purchasedTraffic() const;
    [[nodiscard]] QVariantMap localTraffic() const;
    [[nodiscard]] const QDateTime &now() const { return _now; }
    // ProxyService's order (http, socks, shadowsocks, vless) of what the proxy offers.
    Q_INVOKABLE [[nodiscard]] QList<tervane::shared::TypeProxyEnum> availableProtocols(
        const tervane::domain::ProxyModel &proxy) const;
    Q_INVOKABLE [[nodiscard]] tervane::shared::TypeProxyEnum protocolForProxy(
        const tervane::domain::ProxyModel &proxy) const;
    // The measured latency of the current proxy's outbound for the protocol; none before a result.
    [[nodiscard]] std::optional<qint32> latencyMsFor(shared::TypeProxyEnum protocol) const;
    // One local proxy's traffic; the views read purchasedTraffic and localTraffic, which follow it.
    [[nodiscard]] qint64 downloadedBytesForLocal(const domain::LocalProxyModel &proxy) const;
    // The store's core client, for the developer panel.
    [[nodiscard]] std::shared_ptr<ProxyVpnCore> vpnCore() const;

    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting; where C++
    // needs the outcome it awaits the coroutine of the same name with "Async".

    // --- connect road ---
    // By the button's state: on disconnects, off connects, disabled and pending do nothing.
    Q_INVOKABLE void onTapMainButton();
    QCoro::Task<> onTapMainButtonAsync();
    QCoro::Task<> connectProxy();
    QCoro::Task<> disconnectProxy(bool cancelReconnect = true);
    // The session has ended: whatever is on its way (a connect waiting on the password prompt, a
    // switch, an adoption's check) is overtaken and starts or switches nothing more, and a VPN
    // the store knows to run or to be starting is disconnected. The store connects nothing after
    // it. Whether the daemon still runs is the caller's to ask.
    QCoro::Task<> stopForSessionEnd();

    // --- selection and protocols ---
    Q_INVOKABLE void selectCurrentProxy(const tervane::domain::ProxyModel &proxy);
    QCoro::Task<> selectCurrentProxyAsync(domain::ProxyModel proxy);
    Q_INVOKABLE void selectLocalProxy(const tervane::domain::LocalProxyModel &proxy);
    Q_INVOKABLE void selectProtocol(tervane::shared::TypeProxyEnum protocol);
    QCoro::Task<> selectProtocolAsync(shared::TypeProxyEnum protocol);
    Q_INVOKABLE void selectProxyProtocol(const tervane::domain::ProxyModel &proxy,
                                         tervane::shared::TypeProxyEnum protocol);
    QCoro::Task<bool> selectProxyProtocolAsync(domain::ProxyModel proxy, shared::TypeProxyEnum protocol);
    // The started form reports how it went with selectedProxiesProtocolChosen.
    Q_INVOKABLE void selectProxiesProtocol(const QList<tervane::domain::ProxyModel> &proxies,
                                           tervane::shared::TypeProxyEnum protocol);
    QCoro::Task<bool> selectProxiesProtocolAsync(ProxyList proxies, shared::TypeProxyEnum protocol);
    // Disconnects first when the proxy is the connected one; the caller does not wait.
    Q_INVOKABLE void deleteLocalProxy(const tervane::domain::LocalProxyModel &proxy);

    // --- latency, lifecycle ---
    Q_INVOKABLE void testCurrentCountryLatency();
    QCoro::Task<> testCurrentCountryLatencyAsync();
    QCoro::Task<> onAppResumed();
    QCoro::Task<> onAppBackgrounded();

    // --- list, filters, edits ---
    Q_INVOKABLE void setProxySearchQuery(const QString &query);
    Q_INVOKABLE void clearProxySearch();
    QCoro::Task<> setFilterParameters(ProxyFilter filter);
    QCoro::Task<qint64> fetchProxyCount(shared::Json params);
    QCoro::Task<> fetchIds(QString query);
    QCoro::Task<> fetchIps(QString query);
    // The next page of the list.
    Q_INVOKABLE void loadProxy();
    // The first page of the list again, under its filter, after it failed; the paging flag is
    // raised meanwhile and a second call waits for nothing.
    Q_INVOKABLE void retryProxyList();
    QCoro::Task<> retryProxyListAsync();
    QCoro::Task<> loadProxyAsync();
    Q_INVOKABLE void changeSelectedProxyList(const tervane::domain::ProxyModel &proxy);
    Q_INVOKABLE void selectAllProxy();
    Q_INVOKABLE void clearSelectedProxyList();
    // The protocols every proxy of the bulk selection offers; none for an empty selection.
    Q_INVOKABLE [[nodiscard]] QList<tervane::shared::TypeProxyEnum> selectedCommonProtocols() const;
    Q_INVOKABLE void setDetailProxy(const tervane::domain::ProxyModel &proxy);
    Q_INVOKABLE void toggleIsEditingNotes();
    // A save started while one runs is ignored.
    Q_INVOKABLE void saveNotes();
    QCoro::Task<bool> saveNotesAsync();
    // The chip editor's confirm: the whole list replaces the detail proxy's tags or allowed addresses.
    // One change of a kind at a time: the editor built from the list before an answer would drop
    // what that change added, so one asked for while another runs is refused.
    Q_INVOKABLE void putTags(const QList<tervane::domain::TagsModel> &tags);
    QCoro::Task<> putTagsAsync(QList<domain::TagsModel> tags);
    Q_INVOKABLE void putAccessips(const QList<tervane::domain::AccessIpModel> &addresses);
    QCoro::Task<> putAccessipsAsync(QList<domain::AccessIpModel> addresses);
    // One tag or address off the detail proxy on the server; the started form reports the answer
    // with chipRemoveFinished.
    Q_INVOKABLE void deleteTag(const tervane::domain::TagsModel &tag);
    QCoro::Task<bool> deleteTagAsync(domain::TagsModel tag);
    Q_INVOKABLE void deleteAccessip(const tervane::domain::AccessIpModel &address);
    QCoro::Task<bool> deleteAccessipAsync(domain::AccessIpModel address);
    // One renewal at a time: a second request while one runs waits for it, then runs. A renewal
    // of no proxies is refused (false), as is one still waiting when the store is disposed.
    Q_INVOKABLE void renewProxies(const QList<tervane::domain::ProxyModel> &proxies, qint64 period);
    QCoro::Task<bool> renewProxiesAsync(ProxyList proxies, qint64 period);
    // Auto-renewal of no proxies is refused (false).
    Q_INVOKABLE void setAutoRenewal(const QList<tervane::domain::ProxyModel> &proxies, qint64 period);
    QCoro::Task<bool> setAutoRenewalAsync(ProxyList proxies, qint64 period);

    // Ends the store: reactions and subscriptions stop, the traffic is flushed; the VPN keeps running.
    void disposeControllers();
    [[nodiscard]] bool isDisposed() const { return _isDisposed; }
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void stateProxyChanged();
    void connectErrorMessageChanged();
    void isTestingLatencyChanged();
    void latenciesChanged();
    void protocolLatenciesChanged();
    void detailProtocolChanged();
    void purchasedTrafficChanged();
    void localTrafficChanged();
    void nowChanged();
    void statusSubtitleChanged();
    void connectionSpeedChanged();
    void displayedIpChanged();
    void displayedCountryCodeChanged();
    void effectiveProtocolChanged();
    void availableProtocolsForCurrentChanged();
    void isGuestChanged();
    void usesLocalProxyChanged();
    void hasAvailableProxiesChanged();
    void hasSelectedProxyChanged();
    void selectedProxyKeyChanged();
    void currentProxyChanged();
    void currentLocalProxyChanged();
    void isInitProxyChanged();
    void myIpChanged();
    void countryCodeChanged();
    void proxyListChanged();
    void filteredProxyListChanged();
    void localProxyListChanged();
    void mtProxyListChanged();
    void isMoreChanged();
    void ipsChanged();
    void idsChanged();
    void proxySearchQueryChanged();
    void isLoadingPaginationProxyChanged();
    void isProxyListLoadFailedChanged();
    void selectedProxyListChanged();
    void selectedProxiesProtocolChosen(bool succeeded);
    void detailProxyChanged();
    void isSavingTagsChanged();
    void isSavingAccessipsChanged();
    void isEditingNotesChanged();
    void isSavingNotesChanged();
    void isRenewingChanged();
    void notesTextChanged();
    void filterChanged();
    // The id as text: the view passes it on without a JavaScript number.
    void chipRemoveFinished(int kind, const QString &id, bool removed);

private:
    // The connection fields of the current local proxy that a reconnect follows.
    struct LocalConnectionRecord {
        qint64 localId = 0;
        QString host;
        qint64 port = 0;
        shared::TypeProxyEnum protocol = shared::TypeProxyEnum::none;
        domain::LocalProxyAuthenticationMethod authenticationMethod = domain::LocalProxyAuthenticationMethod::credentials;
        QString secretId;
        QString username;
        bool operator==(const LocalConnectionRecord &) const = default;
    };

    // Moves `now` on and arms the next minute; two handles take turns, so a firing one is never
    // destroyed from its own callback.
    void _tickMinute();

    QPointer<ProxyService> _service;
    QPointer<SessionService> _session;
    QPointer<shared::LocalizationService> _localization;
    QPointer<SettingsService> _settings;
    std::shared_ptr<VpnEngine> _engine;
    std::shared_ptr<shared::Clock> _clock;
    // The parts by concern: the store's values read them and its actions go to them. The road
    // reads the protocol rules and drives the latency watch, so it is declared after them.
    ProxyProtocolRules _protocols;
    ProxySelection _selection;
    std::unique_ptr<ProxyLatencyWatch> _latency;
    std::unique_ptr<ProxyListQuery> _query;
    std::unique_ptr<ProxyEdits> _edits;
    std::unique_ptr<ProxyConnectRoad> _road;

    bool _isDisposed = false;
    shared::ReactionDisposer _stateDisposer;
    shared::ReactionDisposer _localProxyDisposer;
    tessel::singbox::StreamSubscription _vpnStatusSubscription;
    QDateTime _now;
    std::array<std::unique_ptr<shared::TimerHandle>, 2> _minuteTimers;
    size_t _minuteTimer = 0;

    // What a derived value is computed from; a change of one input recomputes only the values
    // that read it.
    struct Input {
        enum : quint32 {
            session = 1U << 0,
            selectedSource = 1U << 1,
            currentProxy = 1U << 2,
            currentLocalProxy = 1U << 3,
            proxyList = 1U << 4,
            localProxyList = 1U << 5,
            mtProxyList = 1U << 6,
            isInitProxy = 1U << 7,
            myIp = 1U << 8,
            countryCode = 1U << 9,
            isMore = 1U << 10,
            ips = 1U << 11,
            ids = 1U << 12,
            todaysTraffic = 1U << 13,
            defaultProtocol = 1U << 14,
            localization = 1U << 15,
            currentRate = 1U << 16,
            downloaded = 1U << 17,
            stateProxy = 1U << 18,
            searchQuery = 1U << 19,
            latencies = 1U << 20,
            detailProxySeed = 1U << 21,
            proxyListLoad = 1U << 22,
        };
    };
    using Inputs = quint32;

    struct Derived {
        Inputs inputs;
        std::function<void()> recompute;
    };
    // Recomputes, in registration order, the derived values that read any of `changed`, and
    // announces those whose value moved.
    void _recompute(Inputs changed);
    // Registers a derived value computed from `inputs`, announced by `changed`.
    template<typename T>
    void derive(Inputs inputs, void (ProxyStore::*changed)(), std::function<T()> compute);

    std::vector<Derived> _derived;
};

} // namespace tervane::app
