#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tervane::testing {

// The members of the proxy state that the connect tab reads and calls, with the same names and
// types, set directly by a test; the calls are recorded.
class FakeProxyStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::shared::StateProxy stateProxy MEMBER stateProxy NOTIFY changed)
    Q_PROPERTY(QString connectErrorMessage MEMBER connectErrorMessage NOTIFY changed)
    Q_PROPERTY(bool isTestingLatency MEMBER isTestingLatency NOTIFY changed)
    Q_PROPERTY(QVariantMap latencies READ latencies NOTIFY changed)
    Q_PROPERTY(QString statusSubtitle MEMBER statusSubtitle NOTIFY changed)
    Q_PROPERTY(QString connectionSpeed MEMBER connectionSpeed NOTIFY changed)
    Q_PROPERTY(QString displayedIp MEMBER displayedIp NOTIFY changed)
    Q_PROPERTY(QString displayedCountryCode MEMBER displayedCountryCode NOTIFY changed)
    Q_PROPERTY(tervane::shared::TypeProxyEnum effectiveProtocol MEMBER effectiveProtocol NOTIFY changed)
    Q_PROPERTY(QList<tervane::shared::TypeProxyEnum> availableProtocolsForCurrent MEMBER availableProtocolsForCurrent
                   NOTIFY changed)
    Q_PROPERTY(bool isGuest MEMBER isGuest NOTIFY changed)
    Q_PROPERTY(bool usesLocalProxy MEMBER usesLocalProxy NOTIFY changed)
    Q_PROPERTY(bool hasAvailableProxies MEMBER hasAvailableProxies NOTIFY changed)
    Q_PROPERTY(bool hasSelectedProxy MEMBER hasSelectedProxy NOTIFY changed)
    Q_PROPERTY(tervane::domain::ProxyModel currentProxy MEMBER currentProxy NOTIFY changed)
    Q_PROPERTY(QVariant currentLocalProxy READ currentLocalProxyValue NOTIFY changed)
    Q_PROPERTY(bool isInitProxy MEMBER isInitProxy NOTIFY changed)
    Q_PROPERTY(QVariantMap protocolLatencies READ protocolLatencies NOTIFY changed)
    Q_PROPERTY(QDateTime now MEMBER now NOTIFY changed)
public:
    // `now` is the store's minute clock: the test's clock time.
    explicit FakeProxyStore(QDateTime now = {})
        : now(std::move(now))
    {
    }

    using StateProxy = shared::StateProxy;
    using TypeProxyEnum = shared::TypeProxyEnum;

    shared::StateProxy stateProxy = StateProxy::disabled;
    QString connectErrorMessage;
    bool isTestingLatency = false;
    // Latency by protocol for the current proxy; 0 is a timed-out test.
    QHash<TypeProxyEnum, int> latencyByProtocol;
    QString statusSubtitle;
    QString connectionSpeed;
    QString displayedIp;
    QString displayedCountryCode;
    TypeProxyEnum effectiveProtocol = TypeProxyEnum::none;
    QList<TypeProxyEnum> availableProtocolsForCurrent;
    bool isGuest = false;
    bool usesLocalProxy = false;
    bool hasAvailableProxies = false;
    bool hasSelectedProxy = false;
    domain::ProxyModel currentProxy;
    std::optional<domain::LocalProxyModel> currentLocalProxy;
    bool isInitProxy = false;
    QDateTime now;

    // What the view called, in order: "onTapMainButton", "selectProtocol:VLESS", "testCurrentCountryLatency".
    QStringList calls;

    // Announces every change made to the fields above.
    void publish() { Q_EMIT changed(); }

    [[nodiscard]] QVariantMap latencies() const
    {
        QVariantMap map;
        for (auto it = latencyByProtocol.begin(); it != latencyByProtocol.end(); ++it)
            map.insert(shared::label(it.key()), it.value());
        return map;
    }
    [[nodiscard]] QVariantMap protocolLatencies() const
    {
        QVariantMap map;
        for (auto it = latencyByProtocol.begin(); it != latencyByProtocol.end(); ++it)
            map.insert(QString::number(static_cast<int>(it.key())), it.value());
        return map;
    }
    [[nodiscard]] QVariant currentLocalProxyValue() const
    {
        return currentLocalProxy ? QVariant::fromValue(*currentLocalProxy) : QVariant();
    }

    Q_INVOKABLE void onTapMainButton() { calls << QStringLiteral("onTapMainButton"); }
    Q_INVOKABLE void selectProtocol(tervane::shared::TypeProxyEnum protocol)
    {
        calls << QStringLiteral("selectProtocol:") + shared::label(protocol);
    }
    Q_INVOKABLE void testCurrentCountryLatency() { calls << QStringLiteral("testCurrentCountryLatency"); }

Q_SIGNALS:
    void changed();
};

} // namespace tervane::testing
