#pragma once

#include <QString>
#include <QVariantMap>

namespace tervane::app {

// A proxy's days badge: the days left and whether they run out soon. When it is hidden is the
// rule of the list that shows it.
struct DaysBadge {
    bool shown = false;
    QString text;
    bool expiring = false;
    bool operator==(const DaysBadge &) const = default;

    // { shown, text, expiring }, as the views read it.
    [[nodiscard]] QVariantMap toMap() const
    {
        return {{QStringLiteral("shown"), shown}, {QStringLiteral("text"), text}, {QStringLiteral("expiring"), expiring}};
    }
};

} // namespace tervane::app
