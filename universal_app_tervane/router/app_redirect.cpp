/*
 * Decides whether a path may open: main-flow access lets everything through, and without it only
 * paths beginning with an open one proceed.
 */
#include "router/app_redirect.h"

#include "paths/route_paths.h"

namespace tervane::app {

const QStringList &openPaths()
{
    static const QStringList open = {
        paths::splash,     paths::login,         paths::registration,           paths::recoveryPassword,
        paths::enterCode,  paths::privacyPolicy, paths::notificationPermission, paths::forceUpdate,
        paths::noInternet, paths::information,
    };
    return open;
}

std::optional<QString> appRedirect(const QString &path, bool canAccessMainFlow)
{
    if (canAccessMainFlow)
        return std::nullopt;
    for (const QString &open : openPaths()) {
        // No value means no redirect; subpaths of an open path pass as well.
        if (path.startsWith(open))
            return std::nullopt;
    }
    return paths::splash;
}

} // namespace tervane::app
