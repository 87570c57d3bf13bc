#include "router/app_redirect.h"

namespace tervane::app {

const QStringList &openPaths()
{
    static const QStringList paths = {
        QStringLiteral("/splash"),         QStringLiteral("/login"),
        QStringLiteral("/registration"),   QStringLiteral("/recovery_password"),
        QStringLiteral("/enter_code"),     QStringLiteral("/privacy_policy"),
        QStringLiteral("/notificationPermission"), QStringLiteral("/force_update"),
        QStringLiteral("/no-internet"),    QStringLiteral("/information"),
    };
    return paths;
}

std::optional<QString> appRedirect(const QString &path, bool canAccessMainFlow)
{
    if (canAccessMainFlow)
        return std::nullopt;
    for (const QString &open : openPaths()) {
        if (path.startsWith(open))
            return std::nullopt;
    }
    return QStringLiteral("/splash");
}

} // namespace tervane::app
