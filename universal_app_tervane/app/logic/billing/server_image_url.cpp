/*
 * Turns a server-sent image path into a loadable address by sorting it into inline data, absolute
 * address or host-relative path.
 */
#include "app/logic/billing/server_image_url.h"

#include <QUrl>

namespace tervane::app {

QString serverImageUrl(const QString &apiBaseUrl, const QString &path)
{
    if (path.isEmpty())
        return {};
    if (path.startsWith(QStringLiteral("data:image")))
        return path;
    const QUrl given(path, QUrl::StrictMode);
    if (given.isValid() && !given.scheme().isEmpty()) {
        // Server-sent pictures load over the web only, never from local files or other handlers.
        const QString scheme = given.scheme().toLower();
        return scheme == u"http" || scheme == u"https" ? path : QString();
    }
    QUrl origin(apiBaseUrl);
    if (!origin.isValid() || origin.host().isEmpty())
        return {};
    // Replacing the base path makes the result relative to the host root: with base path /api/v1,
    // both img/a.png and /img/a.png give /img/a.png.
    origin.setPath(QStringLiteral("/"));
    origin.setQuery(QString());
    origin.setFragment(QString());
    const QString relative = path.startsWith(u'/') ? path.mid(1) : path;
    return origin.resolved(QUrl(relative)).toString();
}

} // namespace tervane::app
