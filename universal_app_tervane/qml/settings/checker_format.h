#pragma once

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// What the proxy checker and speed test pages show that depends on state: the parsed input, the
// result lists per tab, the measured values as text, and the grade and bar fill of each value.
// Texts take the view's language ("ru" or "en"), so a binding that passes it follows a change.
class CheckerFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The grade of a measured value; it picks the bar's colours.
    enum class StateProgressIndicator { good, normal, bad };
    Q_ENUM(StateProgressIndicator)

    // Ping fills its bar at this many milliseconds, the rates at this many Mbit/s.
    static constexpr double fullPingMs = 600.0;
    static constexpr double fullRateMbps = 120.0;

    using QObject::QObject;

    // --- the checker ---
    Q_INVOKABLE [[nodiscard]] QList<tervane::domain::CheckProxyModel> parseProxies(const QString &text) const;
    // The results on one tab (StateResultCheckProxy as an integer), in the order checked.
    Q_INVOKABLE [[nodiscard]] QList<tervane::domain::ProxyCheckResultModel> resultsFor(
        const QList<tervane::domain::ProxyCheckResultModel> &results, int tab) const;
    Q_INVOKABLE [[nodiscard]] int countFor(const QList<tervane::domain::ProxyCheckResultModel> &results, int tab) const;
    Q_INVOKABLE [[nodiscard]] QString tabText(int tab, int count, const QString &language) const;
    // Whole milliseconds as seconds with two decimals and the unit: "1.23 sec".
    Q_INVOKABLE [[nodiscard]] QString responseTimeText(qint64 milliseconds, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString anonymityTitle(tervane::shared::ProxyAnonymityLevel level,
                                                     const QString &language) const;
    // The detected protocol in capitals; empty when none was detected.
    Q_INVOKABLE [[nodiscard]] QString protocolBadge(tervane::shared::TypeProxyEnum type) const;

    // --- the speed test ---
    Q_INVOKABLE [[nodiscard]] QString pingText(qint64 latencyMs, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString rateText(double mbps) const;
    // Grades by name ("good", "normal", "bad") for the views.
    Q_INVOKABLE [[nodiscard]] QString pingGradeName(qint64 latencyMs) const;
    Q_INVOKABLE [[nodiscard]] QString downloadGradeName(double mbps) const;
    Q_INVOKABLE [[nodiscard]] QString uploadGradeName(double mbps) const;
    Q_INVOKABLE [[nodiscard]] double pingFraction(qint64 latencyMs) const;
    Q_INVOKABLE [[nodiscard]] double rateFraction(double mbps) const;
    Q_INVOKABLE [[nodiscard]] QString checkSelectedText(int count, const QString &language) const;

    // An unmeasured ping (-1) is never good.
    [[nodiscard]] static StateProgressIndicator pingGrade(qint64 latencyMs);
    [[nodiscard]] static StateProgressIndicator downloadGrade(double mbps);
    [[nodiscard]] static StateProgressIndicator uploadGrade(double mbps);
};

} // namespace tervane::app
