#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tervane::shared {
class LocalizationService;
} // namespace tervane::shared

namespace tervane::app {

class ProxyProtocolRules;
class ProxyService;

// The proxy a connect configures the core for, and the configuration itself. What differs between
// a local proxy and a purchased one is how the proxy is chosen: a local proxy's password comes
// from the keyring and it speaks its own protocol; a purchased proxy takes its protocol from the
// rules and is configured beside every active proxy of the account, with their share links.
class ProxyConnectChoice {
public:
    using ProxyList = QList<domain::ProxyModel>;

    struct Choice {
        bool local = false;
        qint64 localId = 0;
        // The proxy the core goes through, with the protocol it speaks.
        domain::ProxyModel proxy;
        shared::TypeProxyEnum protocol = shared::TypeProxyEnum::none;
        ProxyList configProxies;
        QStringList links;
        QString trafficKey;
        // The selection key the choice was made for.
        [[nodiscard]] QString key() const;
        // The outbound the core is told to select.
        [[nodiscard]] QString connectTag() const;
        // The outbound a switch later compares with; a local proxy's core has none to switch.
        [[nodiscard]] QString selectedTag() const { return local ? QString() : connectTag(); }
        [[nodiscard]] QList<qint64> configuredIds() const;
    };
    // A choice, or the failure the person reads; neither when the connect was overtaken.
    template<typename T>
    struct Outcome {
        std::optional<T> value;
        QString failure;
    };

    // `stillWanted` says after each wait whether the connect still owns the state; once it says
    // no, nothing more is asked or changed.
    ProxyConnectChoice(ProxyService *service, const ProxyProtocolRules &protocols,
                       shared::LocalizationService *localization);

    QCoro::Task<Outcome<Choice>> local(domain::LocalProxyModel current, std::function<bool()> stillWanted);
    // The proxy's protocol, when the rules choose another, is selected and stored first.
    QCoro::Task<Outcome<Choice>> purchased(domain::ProxyModel current, std::function<bool()> stillWanted);
    // The core's configuration for the choice.
    [[nodiscard]] Outcome<QString> config(const Choice &choice) const;

private:
    [[nodiscard]] QString localized(const QString &russian, const QString &english) const;
    QCoro::Task<ProxyList> fetchAllActiveProxies();
    QCoro::Task<QStringList> fetchEnabledProtocolLinks(ProxyList proxies);
    QCoro::Task<std::optional<QString>> fetchTaggedShareLink(domain::ProxyModel proxy, shared::TypeProxyEnum protocol);

    QPointer<ProxyService> _service;
    const ProxyProtocolRules &_protocols;
    QPointer<shared::LocalizationService> _localization;
};

} // namespace tervane::app
