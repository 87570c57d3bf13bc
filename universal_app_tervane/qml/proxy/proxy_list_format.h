#pragma once

#include "app/logic/proxy/days_badge.h"
#include "shared/enums/shared_enums.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace tervane::shared {
class Clock;
} // namespace tervane::shared

namespace tervane::app {

// The texts of the proxy list, its menus and its bulk screen that depend on state, so the views
// only place them. Texts take the view's language ("ru" or "en"): a binding that passes it is
// re-evaluated when the language changes.
class ProxyListFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // What the action menus offer for one proxy or for all of them.
    enum class ActionWithProxy { notes, changeType, autoExtend, extend, moreDetails };
    Q_ENUM(ActionWithProxy)
    // The actions for QML, which reads enumeration values only by capitalised names.
    Q_PROPERTY(int notes READ actionNotes CONSTANT)
    Q_PROPERTY(int changeType READ actionChangeType CONSTANT)
    Q_PROPERTY(int autoExtend READ actionAutoExtend CONSTANT)
    Q_PROPERTY(int extend READ actionExtend CONSTANT)
    Q_PROPERTY(int moreDetails READ actionMoreDetails CONSTANT)

    // An MTProto proxy's days badge: hidden once the proxy ended a whole day ago or more.
    using DaysBadge = app::DaysBadge;

    // Without a clock the system clock tells the time.
    explicit ProxyListFormat(std::shared_ptr<shared::Clock> clock = {}, QObject *parent = nullptr);
    ~ProxyListFormat() override;
    static ProxyListFormat *create(QQmlEngine *, QJSEngine *) { return new ProxyListFormat(); }

    void setClock(std::shared_ptr<shared::Clock> clock);

    [[nodiscard]] static int actionNotes() { return int(ActionWithProxy::notes); }
    [[nodiscard]] static int actionChangeType() { return int(ActionWithProxy::changeType); }
    [[nodiscard]] static int actionAutoExtend() { return int(ActionWithProxy::autoExtend); }
    [[nodiscard]] static int actionExtend() { return int(ActionWithProxy::extend); }
    [[nodiscard]] static int actionMoreDetails() { return int(ActionWithProxy::moreDetails); }

    // The label of an action: the short one of the bulk menu and bulk screen title, or the long
    // one of the single-proxy menu.
    Q_INVOKABLE [[nodiscard]] static QString actionTitle(tervane::app::ProxyListFormat::ActionWithProxy action,
                                                         bool isForAllProxy, const QString &language);
    // The bulk screen's action with the live count of ticked proxies; empty for actions it does not run.
    Q_INVOKABLE [[nodiscard]] static QString bulkActionLabel(tervane::app::ProxyListFormat::ActionWithProxy action,
                                                             int count, const QString &language);
    // "30 days" / "30 дней".
    Q_INVOKABLE [[nodiscard]] static QString periodLabel(int days, const QString &language);
    // The renewal periods offered, in days.
    Q_INVOKABLE [[nodiscard]] static QList<int> periods();
    // A protocol as the protocol menu names it: its label in upper case.
    Q_INVOKABLE [[nodiscard]] static QString protocolMenuLabel(tervane::shared::TypeProxyEnum protocol);
    // An action by its name, as the "/action" route carries it; changeType for anything else.
    Q_INVOKABLE [[nodiscard]] static tervane::app::ProxyListFormat::ActionWithProxy actionFromName(const QVariant &name);
    Q_INVOKABLE [[nodiscard]] static QString actionName(tervane::app::ProxyListFormat::ActionWithProxy action);

    [[nodiscard]] DaysBadge mtDaysBadge(const QString &endDate, const QString &language) const;
    [[nodiscard]] DaysBadge mtDaysBadge(const QString &endDate, const QDateTime &now, const QString &language) const;
    // The badge for QML: { shown, text, expiring }; with `now` (the proxy store's minute clock, a
    // date) a binding follows the time, without one the formatter's clock tells it.
    Q_INVOKABLE [[nodiscard]] QVariantMap mtDaysBadgeOf(const QString &endDate, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap mtDaysBadgeOf(const QString &endDate, const QVariant &now,
                                                        const QString &language) const;

private:
    std::shared_ptr<shared::Clock> _clock;
};

} // namespace tervane::app
