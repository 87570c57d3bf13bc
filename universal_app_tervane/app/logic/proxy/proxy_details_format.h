#pragma once

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace tervane::shared {
class Clock;
} // namespace tervane::shared

namespace tervane::app {

// The texts the proxy details, notes and local-proxy form screens derive from a proxy, so the
// views only place them. Texts take the view's language ("ru" or "en"): a binding that passes it
// is re-evaluated when the language changes.
class ProxyDetailsFormat : public QObject {
    Q_OBJECT
public:
    // Without a clock the system clock tells the time.
    explicit ProxyDetailsFormat(std::shared_ptr<shared::Clock> clock = {}, QObject *parent = nullptr);
    ~ProxyDetailsFormat() override;

    void setClock(std::shared_ptr<shared::Clock> clock);

    // "IPv6", "IPv4" or "IPv4VIP".
    Q_INVOKABLE [[nodiscard]] QString versionLabel(const tervane::domain::ProxyModel &proxy) const;
    // The HTTP port for an HTTP proxy, otherwise the SOCKS5 port.
    Q_INVOKABLE [[nodiscard]] QString portText(const tervane::domain::ProxyModel &proxy,
                                               tervane::shared::TypeProxyEnum protocol) const;
    Q_INVOKABLE [[nodiscard]] QString protocolLabel(tervane::shared::TypeProxyEnum protocol) const;
    // One bullet per character.
    Q_INVOKABLE [[nodiscard]] QString maskedText(const QString &text) const;
    // "dd.MM.yyyy, HH:mm"; empty for a date that cannot be read.
    Q_INVOKABLE [[nodiscard]] QString dateText(const QString &date) const;
    // Months of 30 days and the days left over ("1 month 15 days"), or only days below a month;
    // negative once the end has passed. Empty for an end date that cannot be read.
    Q_INVOKABLE [[nodiscard]] QString remainingText(const QString &dateEnd, const QString &language) const;
    // The same counted from `now` (the proxy store's minute clock, a date), so a binding follows
    // the time; without a date the formatter's clock tells it.
    Q_INVOKABLE [[nodiscard]] QString remainingText(const QString &dateEnd, const QVariant &now,
                                                    const QString &language) const;
    // "30 days" while on, "Disabled" at 0.
    Q_INVOKABLE [[nodiscard]] QString autoRenewalText(qint64 days, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString copiedMessage(const QString &value, const QString &language) const;
    // The confirmation of a copied secret: the value masked as its row shows it.
    Q_INVOKABLE [[nodiscard]] QString copiedSecretMessage(const QString &value, const QString &language) const;
    // The checker's entries: the HTTP port first, then the SOCKS5 port, each only when set; the
    // host is the internal address when the proxy has one.
    Q_INVOKABLE [[nodiscard]] QList<tervane::domain::CheckProxyModel> checkEntries(
        const tervane::domain::ProxyModel &proxy) const;
    Q_INVOKABLE [[nodiscard]] QColor tagForeground(tervane::shared::TagsColor color) const;
    Q_INVOKABLE [[nodiscard]] QColor tagBackground(tervane::shared::TagsColor color) const;
    Q_INVOKABLE [[nodiscard]] QString authenticationTitle(tervane::domain::LocalProxyAuthenticationMethod method,
                                                          const QString &language) const;
    // The four methods in the order the method sheet lists them.
    Q_INVOKABLE [[nodiscard]] QList<tervane::domain::LocalProxyAuthenticationMethod> authenticationMethods() const;
    // The protocol selector's position of a protocol: 0 for HTTP, 1 for SOCKS5, -1 otherwise.
    Q_INVOKABLE [[nodiscard]] int protocolIndex(tervane::shared::TypeProxyEnum protocol) const;
    Q_INVOKABLE [[nodiscard]] tervane::shared::TypeProxyEnum protocolAt(int index) const;

private:
    std::shared_ptr<shared::Clock> _clock;
};

} // namespace tervane::app
