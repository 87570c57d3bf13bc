#pragma once

#include "app/logic/proxy/days_badge.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace tervane::shared {
class Clock;
} // namespace tervane::shared

namespace tervane::app {

// The texts and colours the connect tab and the proxy rows derive from the proxy state, so the
// views only place them. Texts take the view's language ("ru" or "en") as an argument: a binding
// that passes it is re-evaluated when the language changes.
class ConnectTabFormat : public QObject {
    Q_OBJECT
public:
    // What the first block under the status offers.
    enum class CardAction { selectProxy, addProxy, buyProxy };
    Q_ENUM(CardAction)

    // How the current-proxy card is made up for one proxy state.
    struct CurrentProxyCard {
        // False while disabled or when nothing is selected.
        bool hasSelection = false;
        CardAction primaryAction = CardAction::buyProxy;
        bool showsLowerBlock = false;
        // A second "Add proxy" block under the first one.
        bool offersSecondAddBlock = false;
        bool showsProtocolPicker = false;
        bool operator==(const CurrentProxyCard &) const = default;
    };

    // A proxy's days badge: hidden once the proxy has expired.
    using DaysBadge = app::DaysBadge;

    // Without a clock the system clock tells the time.
    explicit ConnectTabFormat(std::shared_ptr<shared::Clock> clock = {}, QObject *parent = nullptr);
    ~ConnectTabFormat() override;

    void setClock(std::shared_ptr<shared::Clock> clock);

    [[nodiscard]] static CurrentProxyCard currentProxyCard(shared::StateProxy state, bool hasSelectedProxy,
                                                           bool hasAvailableProxies, bool isGuest,
                                                           qsizetype protocolCount);
    // The card for QML: { hasSelection, primaryAction (the action's name: "selectProxy",
    // "addProxy" or "buyProxy"), showsLowerBlock, offersSecondAddBlock, showsProtocolPicker }.
    Q_INVOKABLE [[nodiscard]] QVariantMap currentProxyCardOf(tervane::shared::StateProxy state, bool hasSelectedProxy,
                                                             bool hasAvailableProxies, bool isGuest,
                                                             int protocolCount) const;
    [[nodiscard]] QString cardActionLabel(CardAction action, const QString &language) const;
    // The label of an action by its name, for QML.
    Q_INVOKABLE [[nodiscard]] QString cardActionLabelOf(const QString &action, const QString &language) const;
    // "Connected" while on, else "No connection".
    Q_INVOKABLE [[nodiscard]] QString statusTitle(tervane::shared::StateProxy state, const QString &language) const;
    // A failed connect's message replaces the subtitle while the button is off.
    Q_INVOKABLE [[nodiscard]] bool showsConnectError(tervane::shared::StateProxy state,
                                                     const QString &connectErrorMessage) const;
    // The connect button's words: "OFF" / "DISABLE" while on, else "ON" / "ENABLE"; none while pending.
    Q_INVOKABLE [[nodiscard]] QString buttonTitle(tervane::shared::StateProxy state) const;
    Q_INVOKABLE [[nodiscard]] QString buttonSubtitle(tervane::shared::StateProxy state, const QString &language) const;

    // "…" while a test runs and nothing is measured, "—" when nothing is measured, "timeout" for
    // 0, else "<n>ms". `latencyMs` is a number or null.
    Q_INVOKABLE [[nodiscard]] QString latencyText(const QVariant &latencyMs, bool isTesting,
                                                  const QString &language) const;
    // Grey for none or a timeout, then green below 100, amber below 300, red from 300.
    Q_INVOKABLE [[nodiscard]] QColor latencyColor(const QVariant &latencyMs) const;

    // The time left until the end date as days and hours ("2 days 5 hours"); an end date that has
    // passed reads as no time left. An unreadable date gives no text and no badge: it never reads as now.
    Q_INVOKABLE [[nodiscard]] QString remainingTime(const QString &dateEnd, const QString &language) const;
    [[nodiscard]] DaysBadge daysBadge(const QString &dateEnd, const QString &language) const;
    // The badge for QML: { shown, text, expiring }.
    Q_INVOKABLE [[nodiscard]] QVariantMap daysBadgeOf(const QString &dateEnd, const QString &language) const;
    // The same counted from `now` (the proxy store's minute clock, a date), so a binding follows
    // the time; without a date the formatter's clock tells it.
    Q_INVOKABLE [[nodiscard]] QString remainingTime(const QString &dateEnd, const QVariant &now,
                                                    const QString &language) const;
    [[nodiscard]] DaysBadge daysBadge(const QString &dateEnd, const QDateTime &now, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap daysBadgeOf(const QString &dateEnd, const QVariant &now,
                                                      const QString &language) const;

    Q_INVOKABLE [[nodiscard]] QString protocolLabel(tervane::shared::TypeProxyEnum protocol) const;
    Q_INVOKABLE [[nodiscard]] QString trafficText(qint64 bytes) const;

private:
    [[nodiscard]] QDateTime nowOr(const QVariant &now) const;

    std::shared_ptr<shared::Clock> _clock;
};

} // namespace tervane::app
