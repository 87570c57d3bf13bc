/*
 * Builds the nodes of the route table and gives the router two helpers for them. The builders take
 * strings and child lists by value and move them into the node, so a nested table is assembled
 * from the leaves up. The helpers join a parent path with a child path and turn a page kind into a
 * transition name.
 */
#include "router/route.h"

namespace tervane::app {

RouteNode route(QString path, QString page, PageKind kind, QList<RouteNode> children)
{
    RouteNode node;
    node.path = std::move(path);
    node.page = std::move(page);
    node.kind = kind;
    node.children = std::move(children);
    return node;
}

RouteNode namedRoute(QString path, QString name, QString page, PageKind kind, QList<RouteNode> children)
{
    RouteNode node = route(std::move(path), std::move(page), kind, std::move(children));
    node.name = std::move(name);
    return node;
}

RouteNode shellRoute(QString shell, QString page, QList<RouteNode> children)
{
    RouteNode node;
    node.shell = std::move(shell);
    node.page = std::move(page);
    node.children = std::move(children);
    return node;
}

QString joinPath(const QString &parent, const QString &child)
{
    // A top-level child gains a slash if it has none: "login" becomes "/login".
    if (parent.isEmpty() || parent == u"/")
        return child.startsWith(u'/') ? child : u'/' + child;
    QString left = parent;
    // Slashes at the seam are stripped from both sides before one is put back.
    while (left.endsWith(u'/'))
        left.chop(1);
    QString right = child;
    while (right.startsWith(u'/'))
        right.remove(0, 1);
    return left + u'/' + right;
}

QString transitionName(PageKind kind, bool isDesktop)
{
    if (isDesktop)
        return QStringLiteral("instant");
    switch (kind) {
    case PageKind::fade:
    case PageKind::platformDefault:
        return QStringLiteral("fade");
    case PageKind::slide:
        return QStringLiteral("slide");
    case PageKind::instant:
        break;
    }
    return QStringLiteral("instant");
}

} // namespace tervane::app
