#pragma once

#include "router/route.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

namespace tervane::app {

// One page on the router's stack: the route matched for a location, with the shells it is shown in.
struct RouteEntry {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString page MEMBER page)
    Q_PROPERTY(QVariant extra MEMBER extra)
    Q_PROPERTY(QStringList shells MEMBER shells)
    Q_PROPERTY(QString transition MEMBER transition)
public:
    int id = 0;
    QString path; // the matched location
    QString name;
    QString page;
    QVariant extra;
    QStringList shells; // outermost first
    QString transition;

    friend bool operator==(const RouteEntry &, const RouteEntry &) = default;
};

// The route chain found for a location, outermost node first.
struct RouteMatch {
    QList<const RouteNode *> chain;
    QString location;
};

// The application's router: a stack of route entries over a route table, changed by go, push,
// pushReplacement and pop. A redirect runs before every navigation. Views read `pages`: the stack
// grouped by shell, so each shell view hosts the pages shown inside it.
//
// The program's table is appRoutes() (router/app_routes.h); a screen takes over its route through
// appScreens() (router/screen_table.h), and a shell's stores join it in makeShellProviders()
// (di/shell_providers.h).
class Router : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
public:
    // Answers the path to go to instead, or nothing to proceed.
    using Redirect = std::function<std::optional<QString>(const QString &path)>;

    struct Options {
        Redirect redirect;
        QString errorPage; // shown for a path that matches no route
        bool isDesktop = true;
        int redirectLimit = 5;
    };

    Router(QList<RouteNode> routes, Options options, QObject *parent = nullptr);

    // "/" or an empty default route name starts on "/splash".
    [[nodiscard]] static QString initialLocation(const QString &platformDefaultRoute);

    // Replaces the whole stack with the pages of the path.
    Q_INVOKABLE void go(const QString &path, const QVariant &extra = {});
    // Puts the path's page on top of the stack.
    Q_INVOKABLE void push(const QString &path, const QVariant &extra = {});
    // Replaces the top page with the path's page.
    Q_INVOKABLE void pushReplacement(const QString &path, const QVariant &extra = {});
    // Removes the top page; false when it is the only one.
    Q_INVOKABLE bool pop();

    [[nodiscard]] QString location() const;
    [[nodiscard]] bool canPop() const { return _entries.size() > 1; }
    [[nodiscard]] const QList<RouteEntry> &entries() const { return _entries; }
    [[nodiscard]] QVariantList pages() const;
    // The first route, in table order, whose full path is the location's path.
    [[nodiscard]] std::optional<RouteMatch> match(const QString &location) const;
    [[nodiscard]] const QList<RouteNode> &routes() const { return _routes; }

Q_SIGNALS:
    void changed();

private:
    // The location after the redirect, or nothing when the redirects went round too often.
    [[nodiscard]] std::optional<QString> redirected(const QString &path) const;
    // The pages of a location: one per route of its chain; the error page when nothing matches.
    [[nodiscard]] QList<RouteEntry> entriesFor(const QString &path, const QVariant &extra);
    [[nodiscard]] RouteEntry errorEntry(const QString &path, const QString &reason);
    [[nodiscard]] QVariantList group(qsizetype from, qsizetype to, qsizetype depth) const;
    void indexShells(const QList<RouteNode> &nodes);

    QList<RouteNode> _routes;
    Options _options;
    QHash<QString, const RouteNode *> _shells;
    QList<RouteEntry> _entries;
    int _nextId = 1;
};

} // namespace tervane::app

Q_DECLARE_METATYPE(tervane::app::RouteEntry)
