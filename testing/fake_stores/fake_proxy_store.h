/*
 * Gives proxy screens under test a store whose state is plain public fields and whose actions
 * leave a line of text in the calls list. A field assigned from C++ emits nothing, so a test
 * assigns what it needs and then calls publish(), after which bindings read the properties again.
 * Filtered lists, traffic maps and latency maps are worked out on each read from those fields, so
 * they hold no state of their own. Search and bulk-selection actions also change their field and
 * publish at once; the other recorded actions only add their line.
 */
#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tervane::testing {

// The members of the proxy state that the connect tab, the proxy list, its menus and the bulk
// screen read and call, with the same names and types, set directly by a test. The search narrows
// the lists the way the store does (any field containing the text); calls are recorded.
class FakeProxyStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGuest MEMBER isGuest NOTIFY changed)
    Q_PROPERTY(bool usesLocalProxy MEMBER usesLocalProxy NOTIFY changed)
    Q_PROPERTY(tervane::domain::ProxyModel currentProxy MEMBER currentProxy NOTIFY changed)
    Q_PROPERTY(QVariant currentLocalProxy READ currentLocalProxyValue NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::ProxyModel> proxyList MEMBER proxyList NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::ProxyModel> filteredProxyList READ filteredProxyList NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::MtProxyModel> mtProxyList READ mtProxyList NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::LocalProxyModel> localProxyList READ localProxyList NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::ProxyModel> selectedProxyList MEMBER selectedProxyList NOTIFY changed)
    Q_PROPERTY(QString proxySearchQuery MEMBER proxySearchQuery NOTIFY changed)
    Q_PROPERTY(bool isLoadingPaginationProxy MEMBER isLoadingPaginationProxy NOTIFY changed)
    Q_PROPERTY(bool isRenewing MEMBER isRenewing NOTIFY changed)
    Q_PROPERTY(QVariantMap purchasedTraffic READ purchasedTraffic NOTIFY changed)
    Q_PROPERTY(QVariantMap localTraffic READ localTraffic NOTIFY changed)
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
    Q_PROPERTY(bool hasAvailableProxies MEMBER hasAvailableProxies NOTIFY changed)
    Q_PROPERTY(bool hasSelectedProxy MEMBER hasSelectedProxy NOTIFY changed)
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

    // The connect tab's state.
    shared::StateProxy stateProxy = StateProxy::disabled;
    QString connectErrorMessage;
    bool isTestingLatency = false;
    // Latency by protocol for the current proxy; 0 is a timed-out test.
    QHash<TypeProxyEnum, int> latencyByProtocol;
    QString statusSubtitle;
    QString connectionSpeed;
    QString displayedIp;
    QString displayedCountryCode;
    // Not worked out from currentProxy: a test that changes the proxy sets this and
    // availableProtocolsForCurrent itself, then publishes.
    TypeProxyEnum effectiveProtocol = TypeProxyEnum::none;
    QList<TypeProxyEnum> availableProtocolsForCurrent;
    bool hasAvailableProxies = false;
    bool hasSelectedProxy = false;
    bool isInitProxy = false;

    bool isGuest = false;
    bool usesLocalProxy = false;
    domain::ProxyModel currentProxy;
    // An empty optional means no local proxy is current. It is independent of usesLocalProxy, so a
    // test sets both when it wants a local proxy in use.
    std::optional<domain::LocalProxyModel> currentLocalProxy;
    QList<domain::ProxyModel> proxyList;
    QList<domain::MtProxyModel> allMtProxies;
    QList<domain::LocalProxyModel> allLocalProxies;
    QList<domain::ProxyModel> selectedProxyList;
    // Kept exactly as typed; matches() trims and lowercases its own copy. QML can also write it
    // through the property, which emits changed() when the text differs but adds nothing to the
    // calls list.
    QString proxySearchQuery;
    bool isLoadingPaginationProxy = false;
    bool isRenewing = false;
    // Purchased proxies by id, local ones by the negated local id.
    QHash<qint64, qint64> trafficById;
    // Stands still until it is assigned, as no timer runs here. Without a constructor argument it
    // is an invalid QDateTime.
    QDateTime now;

    // What the views called, in order: "onTapMainButton", "selectProtocol:VLESS", "selectCurrentProxy:12",
    // "renewProxies:12:30", ...
    QStringList calls;

    void publish() { Q_EMIT changed(); }

    [[nodiscard]] QVariantMap latencies() const
    {
        // Keys are the labels from shared::label(). A stored 0 is passed on as 0, so a timed-out
        // protocol stays distinct from an untested one, which has no key.
        QVariantMap map;
        for (auto it = latencyByProtocol.begin(); it != latencyByProtocol.end(); ++it)
            map.insert(shared::label(it.key()), it.value());
        return map;
    }
    [[nodiscard]] QVariantMap protocolLatencies() const
    {
        // Same figures as latencies(), but keyed by the enum's integer written as text: a protocol
        // whose value is 2 with 85 stored gives {"2": 85}. Renumbering the enum changes these
        // keys.
        QVariantMap map;
        for (auto it = latencyByProtocol.begin(); it != latencyByProtocol.end(); ++it)
            map.insert(QString::number(static_cast<int>(it.key())), it.value());
        return map;
    }
    [[nodiscard]] QVariantMap purchasedTraffic() const
    {
        QVariantMap map;
        for (auto it = trafficById.cbegin(); it != trafficById.cend(); ++it) {
            // The sign of the key separates the two kinds: {12: 500, -3: 70} gives {"12": 500}
            // here and {"3": 70} in localTraffic(). A key of 0 lands in neither map.
            if (it.key() > 0)
                map.insert(QString::number(it.key()), it.value());
        }
        return map;
    }
    [[nodiscard]] QVariantMap localTraffic() const
    {
        QVariantMap map;
        for (auto it = trafficById.cbegin(); it != trafficById.cend(); ++it) {
            if (it.key() < 0)
                map.insert(QString::number(-it.key()), it.value());
        }
        return map;
    }
    [[nodiscard]] QVariant currentLocalProxyValue() const
    {
        // An invalid QVariant reaches QML as undefined, which lets a binding tell no local proxy
        // from one with empty fields.
        return currentLocalProxy ? QVariant::fromValue(*currentLocalProxy) : QVariant();
    }
    [[nodiscard]] QList<domain::ProxyModel> filteredProxyList() const
    {
        QList<domain::ProxyModel> found;
        for (const auto &proxy : proxyList) {
            if (matches({proxy.ip, proxy.countryId}))
                found << proxy;
        }
        return found;
    }
    [[nodiscard]] QList<domain::MtProxyModel> mtProxyList() const
    {
        QList<domain::MtProxyModel> found;
        for (const auto &proxy : allMtProxies) {
            if (matches({proxy.ip, proxy.countryId}))
                found << proxy;
        }
        return found;
    }
    [[nodiscard]] QList<domain::LocalProxyModel> localProxyList() const
    {
        QList<domain::LocalProxyModel> found;
        for (const auto &proxy : allLocalProxies) {
            // Local proxies are searched by name and host, so a country query that fits the other
            // two lists can leave this one empty.
            if (matches({proxy.name, proxy.host}))
                found << proxy;
        }
        return found;
    }

    Q_INVOKABLE void onTapMainButton() { calls << QStringLiteral("onTapMainButton"); }
    Q_INVOKABLE void selectProtocol(tervane::shared::TypeProxyEnum protocol)
    {
        calls << QStringLiteral("selectProtocol:") + shared::label(protocol);
    }
    Q_INVOKABLE void testCurrentCountryLatency() { calls << QStringLiteral("testCurrentCountryLatency"); }
    Q_INVOKABLE void setProxySearchQuery(const QString &query)
    {
        // Recorded with the raw text, spaces included, before the state changes, so a handler of
        // changed() already finds the call in the list.
        calls << QStringLiteral("setProxySearchQuery:") + query;
        proxySearchQuery = query;
        publish();
    }
    Q_INVOKABLE void clearProxySearch()
    {
        calls << QStringLiteral("clearProxySearch");
        proxySearchQuery.clear();
        publish();
    }
    Q_INVOKABLE void loadProxy() { calls << QStringLiteral("loadProxy"); }
    Q_INVOKABLE void selectCurrentProxy(const tervane::domain::ProxyModel &proxy)
    {
        // currentProxy stays as it was, so a test that needs the new choice shown assigns it and
        // publishes.
        calls << QStringLiteral("selectCurrentProxy:%1").arg(proxy.id);
    }
    Q_INVOKABLE void selectLocalProxy(const tervane::domain::LocalProxyModel &proxy)
    {
        calls << QStringLiteral("selectLocalProxy:%1").arg(proxy.localId);
    }
    Q_INVOKABLE void deleteLocalProxy(const tervane::domain::LocalProxyModel &proxy)
    {
        calls << QStringLiteral("deleteLocalProxy:%1").arg(proxy.localId);
    }
    Q_INVOKABLE void setDetailProxy(const tervane::domain::ProxyModel &proxy)
    {
        calls << QStringLiteral("setDetailProxy:%1").arg(proxy.id);
    }
    Q_INVOKABLE [[nodiscard]] QList<tervane::shared::TypeProxyEnum> availableProtocols(
        const tervane::domain::ProxyModel &proxy) const
    {
        return proxy.availableProtocols();
    }
    Q_INVOKABLE void selectProxyProtocol(const tervane::domain::ProxyModel &proxy, tervane::shared::TypeProxyEnum protocol)
    {
        calls << QStringLiteral("selectProxyProtocol:%1:%2").arg(proxy.id).arg(shared::label(protocol));
    }
    // The one-proxy menus and the bulk screen call these; the ids joined by commas.
    Q_INVOKABLE void renewProxies(const QList<tervane::domain::ProxyModel> &proxies, qint64 period)
    {
        // Ids 12 and 15 with period 30 give "renewProxies:12,15:30"; an empty list gives
        // "renewProxies::30".
        calls << QStringLiteral("renewProxies:%1:%2").arg(idsOf(proxies)).arg(period);
    }
    Q_INVOKABLE void setAutoRenewal(const QList<tervane::domain::ProxyModel> &proxies, qint64 period)
    {
        calls << QStringLiteral("setAutoRenewal:%1:%2").arg(idsOf(proxies)).arg(period);
    }
    Q_INVOKABLE void selectProxiesProtocol(const QList<tervane::domain::ProxyModel> &proxies,
                                           tervane::shared::TypeProxyEnum protocol)
    {
        calls << QStringLiteral("selectProxiesProtocol:%1:%2").arg(idsOf(proxies), shared::label(protocol));
    }
    // The bulk selection.
    Q_INVOKABLE void changeSelectedProxyList(const tervane::domain::ProxyModel &proxy)
    {
        calls << QStringLiteral("changeSelectedProxyList:%1").arg(proxy.id);
        // Toggle by id: the proxy is removed if present, and an unchanged size shows that it was
        // absent, so it is appended. From ids 4, 9 a call with 9 leaves 4, and another call with 9
        // gives 4, 9 again. Comparing ids rather than whole models finds a proxy whose other
        // fields have since changed.
        const auto before = selectedProxyList.size();
        selectedProxyList.removeIf([&proxy](const domain::ProxyModel &item) { return item.id == proxy.id; });
        if (selectedProxyList.size() == before)
            selectedProxyList << proxy;
        publish();
    }
    Q_INVOKABLE void selectAllProxy()
    {
        calls << QStringLiteral("selectAllProxy");
        // Takes the full list, not the filtered one, so proxies hidden by the search are selected
        // too. It replaces the old selection, including its order.
        selectedProxyList = proxyList;
        publish();
    }
    Q_INVOKABLE void clearSelectedProxyList()
    {
        calls << QStringLiteral("clearSelectedProxyList");
        selectedProxyList.clear();
        publish();
    }
    Q_INVOKABLE [[nodiscard]] QList<tervane::shared::TypeProxyEnum> selectedCommonProtocols() const
    {
        // first() needs a non-empty list, so an empty selection returns early with no protocols.
        if (selectedProxyList.isEmpty())
            return {};
        // An intersection that starts from the first proxy's list and drops what another one
        // lacks: A, B, C with B, C and then C, A leaves C. The result keeps the first proxy's
        // order. The loop visits the first proxy too, which removes nothing.
        QList<TypeProxyEnum> common = selectedProxyList.first().availableProtocols();
        for (const auto &proxy : selectedProxyList) {
            const auto offered = proxy.availableProtocols();
            common.removeIf([&offered](TypeProxyEnum type) { return !offered.contains(type); });
        }
        return common;
    }

    // The ids of the bulk selection, comma-separated.
    [[nodiscard]] static QString idsOf(const QList<domain::ProxyModel> &proxies)
    {
        QStringList ids;
        for (const auto &proxy : proxies)
            ids << QString::number(proxy.id);
        return ids.join(u',');
    }

Q_SIGNALS:
    void changed();
    void selectedProxiesProtocolChosen(bool succeeded);

private:
    // Shared test of the three lists: true if at least one field contains the query as plain text,
    // ignoring case. A query of " De " becomes "de" and fits a country id "DE"; spaces inside the
    // query are kept.
    [[nodiscard]] bool matches(std::initializer_list<QString> fields) const
    {
        const QString query = proxySearchQuery.trimmed().toLower();
        // A blank or all-spaces query matches every entry, so the lists are whole when nothing is
        // searched.
        if (query.isEmpty())
            return true;
        for (const QString &field : fields) {
            if (field.toLower().contains(query))
                return true;
        }
        return false;
    }
};

} // namespace tervane::testing
