#pragma once

#include "app/logic/proxy/proxy_connect_choice.h"
#include "app/logic/proxy/proxy_selection.h"
#include "app/logic/proxy/vpn_engine.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
class LocalizationService;
} // namespace tervane::shared

namespace tervane::app {

class ProxyLatencyWatch;
class ProxyProtocolRules;
class ProxyService;
class SessionService;

// The connection state behind the connect button and the road that moves it: connect and
// disconnect, a VPN adopted from before, the core's status events and resume, the switch between
// proxies and protocols while connected, and the session's end.
//
// Every asynchronous road keeps a generation: a continuation whose generation is no longer the
// current one, or that runs after dispose, changes nothing and shows nothing.
class ProxyConnectRoad : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ProxyService *service = nullptr;
        SessionService *session = nullptr;
        // Null reads English.
        shared::LocalizationService *localization = nullptr;
        std::shared_ptr<VpnEngine> engine;
        std::shared_ptr<shared::Clock> clock;
        // The store's, which outlive the road.
        const ProxyProtocolRules *protocols = nullptr;
        ProxyLatencyWatch *latency = nullptr;
    };

    explicit ProxyConnectRoad(Parts parts, QObject *parent = nullptr);
    ~ProxyConnectRoad() override;

    [[nodiscard]] shared::StateProxy state() const { return _state; }
    [[nodiscard]] const QString &errorMessage() const { return _errorMessage; }

    // --- connect and disconnect ---
    // By the button's state: on disconnects, off connects, disabled and pending do nothing.
    QCoro::Task<> tapMainButton();
    QCoro::Task<> connectProxy();
    QCoro::Task<> disconnectProxy(bool cancelReconnect);
    // See ProxyStore::stopForSessionEnd.
    QCoro::Task<> stopForSessionEnd();

    // --- the selection while connected ---
    QCoro::Task<> selectProxy(domain::ProxyModel proxy);
    void selectLocalProxy(const domain::LocalProxyModel &proxy);
    QCoro::Task<> selectProtocol(shared::TypeProxyEnum protocol);
    // Disconnects first when the proxy carries the running VPN.
    QCoro::Task<> deleteLocalProxy(domain::LocalProxyModel proxy);
    // The selection's key moved: a first selection turns the button on (adopting a VPN that runs),
    // no selection turns it off.
    void onSelectedKeyChanged(const std::optional<QString> &key);
    // A connection field of the current local proxy changed: a VPN through it connects again.
    void onLocalConnectionChanged();
    // The VPN follows the default protocol while it runs through a purchased proxy: a changed
    // default moves it to the outbound now in effect, and a default the user chose is taken up
    // by the current proxy as a tap on the protocol would be.
    void onDefaultProtocolChanged();
    void onDefaultProtocolChosen(shared::TypeProxyEnum protocol);

    // --- the running core ---
    // Tests the current purchased proxy's outbounds while connected.
    QCoro::Task<> testLatency();
    void onVpnStatus(ConnectionStatus status);
    QCoro::Task<> resume();

    // Nothing on its way changes or shows anything more.
    void dispose() { _isDisposed = true; }

Q_SIGNALS:
    void stateChanged();
    void errorMessageChanged();

private:
    using Choice = ProxyConnectChoice::Choice;

    void setState(shared::StateProxy state);
    void setErrorMessage(const QString &message);
    void fail(const QString &message);
    [[nodiscard]] QString localized(const QString &russian, const QString &english) const;
    [[nodiscard]] bool isStale(quint64 connectGeneration) const;
    // Off when something is selected, else disabled.
    [[nodiscard]] shared::StateProxy idleState() const;

    // The road after the proxy is chosen: the configuration, the core's connect and its end.
    QCoro::Task<> connectChosen(quint64 generation, QString previousIp, Choice choice);
    // The end of a connect whose core runs: on, traffic, latency watch, then egress or latency;
    // a proxy chosen while the connect was pending is applied first.
    QCoro::Task<> finishConnect(quint64 generation, QString previousIp, Choice connected);
    // Whether the selection still names what the connect configured, as its outbound tag.
    [[nodiscard]] bool selectionMatches(const Choice &connected) const;
    // Moves the running core to the selection made while a connect was pending: the outbound of a
    // purchased proxy the configuration holds, else a new connect. True when it took over the
    // rest of the connect's end (a reconnect).
    QCoro::Task<bool> applyChoiceMadeWhilePending(quint64 generation, Choice connected);
    // Disconnects and connects again unless something overtakes it in between.
    QCoro::Task<> reconnect();
    QCoro::Task<> reconnectSelectedProxy();
    QCoro::Task<> adoptRunningVpn();
    [[nodiscard]] QString currentOutboundTag() const;
    QCoro::Task<bool> applyOutboundForCurrentProxy(bool resetConnections, bool surfaceError);
    // Selects again the purchased proxy, with its protocol, that the running core last took up
    // (`fallback` when none is known) and returns it.
    domain::ProxyModel restoreProxyInEffect(const domain::ProxyModel &fallback);
    QCoro::Task<> refreshLocalProxyEgressIdentity(qint64 localId, quint64 generation, QString previousPublicIp);

    QPointer<ProxyService> _service;
    QPointer<SessionService> _session;
    QPointer<shared::LocalizationService> _localization;
    std::shared_ptr<VpnEngine> _engine;
    std::shared_ptr<shared::Clock> _clock;
    const ProxyProtocolRules &_protocols;
    ProxyLatencyWatch &_latency;
    ProxySelection _selection;
    ProxyConnectChoice _choice;

    shared::StateProxy _state = shared::StateProxy::disabled;
    QString _errorMessage;
    bool _isDisposed = false;
    bool _sessionEnded = false;
    quint64 _outboundSwitchGeneration = 0;
    quint64 _connectGeneration = 0;
    quint64 _reconnectGeneration = 0;
    // The outbound the running core was last set to (connected with, or selected); empty when
    // not known, as for a VPN adopted from before.
    QString _runningOutboundTag;
    // The purchased proxy that outbound belongs to, with the protocol it was taken up with; empty
    // when not known or when a local proxy carries the traffic.
    domain::ProxyModel _proxyInEffect;
};

} // namespace tervane::app
