#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace tervane::app {

// How a route's page appears. Fade and slide animate on phones only; on the desktop every page
// appears at once.
enum class PageKind { instant, fade, slide, platformDefault };

// A node of the route table: either a route (a path and the page shown for it) or a shell (a view
// that wraps the pages of the routes below it and owns the stores they share).
struct RouteNode {
    QString path;  // relative to the parent route; empty for shells
    QString name;  // optional route name
    QString shell; // shell id; empty for routes
    // QML component of the route's page, or of the shell's frame.
    QString page;
    PageKind kind = PageKind::instant;
    // Decides the kind when the page is built (the sign-in shell depends on the session then).
    std::function<PageKind()> resolveKind;
    // Shown on the root navigator, above every shell (the payment page).
    bool onRootNavigator = false;
    QList<RouteNode> children;

    [[nodiscard]] bool isShell() const { return !shell.isEmpty(); }
    [[nodiscard]] PageKind effectiveKind() const { return resolveKind ? resolveKind() : kind; }
};

[[nodiscard]] RouteNode route(QString path, QString page, PageKind kind = PageKind::instant,
                              QList<RouteNode> children = {});
[[nodiscard]] RouteNode namedRoute(QString path, QString name, QString page, PageKind kind,
                                   QList<RouteNode> children = {});
[[nodiscard]] RouteNode shellRoute(QString shell, QString page, QList<RouteNode> children);

// A child's full path: the parent's and the child's joined with one "/".
[[nodiscard]] QString joinPath(const QString &parent, const QString &child);

// The transition name QML hosts use: "instant", "fade" or "slide".
[[nodiscard]] QString transitionName(PageKind kind, bool isDesktop);

} // namespace tervane::app
