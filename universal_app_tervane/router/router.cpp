/*
 * Turns a location into stack entries, and the stack into nested page groups for the views. Each
 * navigation passes through entriesFor, which follows redirects, finds the route chain and makes
 * one entry per route in it; go keeps them all, while push and pushReplacement take the last. The
 * pages method then folds neighbouring entries that share a shell into one group. The constructor
 * leaves the stack empty until the first navigation.
 */
#include "router/router.h"

#include "paths/route_paths.h"
#include "shared/logging/log.h"

#include <QRegularExpression>

namespace tervane::app {

namespace {

const QString routerLog = QStringLiteral("router");

// The path part of a location, without query, fragment or trailing "/".
QString pathOf(const QString &location)
{
    QString path = location;
    // The query is cut first because a "/" may stand just before it: "/faq/?a=1" becomes "/faq/"
    // and then "/faq".
    const auto cut = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        path.truncate(cut);
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Depth-first search that leaves in chain the nodes from the root to the match. A shell adds
// nothing to the path and cannot match itself, so its children are compared under the parent's
// path. A node whose children fail is removed again, so a failed search leaves chain as it was.
bool findChain(const QList<RouteNode> &nodes, const QString &parentPath, const QString &target,
               QList<const RouteNode *> &chain)
{
    for (const RouteNode &node : nodes) {
        const QString full = node.isShell() ? parentPath : joinPath(parentPath, node.path);
        chain.append(&node);
        if (!node.isShell() && full == target)
            return true;
        if (findChain(node.children, full, target, chain))
            return true;
        chain.removeLast();
    }
    return false;
}

} // namespace

Router::Router(QList<RouteNode> routes, Options options, QObject *parent)
    : QObject(parent)
    , _routes(std::move(routes))
    , _options(std::move(options))
{
    // The index holds pointers into the tree, so it is built from the member and is valid while
    // _routes stays unchanged.
    indexShells(_routes);
}

void Router::indexShells(const QList<RouteNode> &nodes)
{
    for (const RouteNode &node : nodes) {
        if (node.isShell())
            _shells.insert(node.shell, &node);
        indexShells(node.children);
    }
}

QString Router::initialLocation(const QString &platformDefaultRoute)
{
    return platformDefaultRoute.isEmpty() || platformDefaultRoute == u"/" ? paths::splash : platformDefaultRoute;
}

std::optional<RouteMatch> Router::match(const QString &location) const
{
    QList<const RouteNode *> chain;
    if (!findChain(_routes, QString(), pathOf(location), chain))
        return std::nullopt;
    return RouteMatch{chain, location};
}

std::optional<QString> Router::redirected(const QString &path) const
{
    QString target = path;
    // With the default limit of 5 the callback runs at most six times: five hops succeed if the
    // sixth call changes nothing, and a sixth hop gives up.
    for (int round = 0; round <= _options.redirectLimit; ++round) {
        const auto next = _options.redirect ? _options.redirect(target) : std::nullopt;
        if (!next || *next == target)
            return target;
        target = *next;
    }
    return std::nullopt;
}

RouteEntry Router::errorEntry(const QString &path, const QString &reason)
{
    shared::Log::w(reason, routerLog);
    RouteEntry entry;
    entry.id = _nextId++;
    entry.path = path;
    entry.name = QStringLiteral("error");
    entry.page = _options.errorPage;
    entry.extra = reason;
    entry.transition = QStringLiteral("instant");
    return entry;
}

QList<RouteEntry> Router::entriesFor(const QString &path, const QVariant &extra)
{
    const auto target = redirected(path);
    if (!target)
        return {errorEntry(path, QStringLiteral("Too many redirects for %1").arg(path))};
    const auto found = match(*target);
    if (!found)
        return {errorEntry(*target, QStringLiteral("No route for %1").arg(*target))};

    // A found chain ends on a route, so at least one entry results and last() below is valid.
    QList<RouteEntry> result;
    QStringList shells;
    QString parentPath;
    for (const RouteNode *node : found->chain) {
        if (node->isShell()) {
            shells.append(node->shell);
            continue;
        }
        parentPath = joinPath(parentPath, node->path);
        RouteEntry entry;
        entry.id = _nextId++;
        entry.path = parentPath;
        entry.name = node->name;
        entry.page = node->page;
        entry.shells = node->onRootNavigator ? QStringList() : shells;
        entry.transition = transitionName(node->effectiveKind(), _options.isDesktop);
        result.append(entry);
    }
    // Only the page of the location itself carries the location's query and extra data.
    result.last().path = *target;
    result.last().extra = extra;
    return result;
}

void Router::go(const QString &path, const QVariant &extra)
{
    QList<RouteEntry> next = entriesFor(path, extra);
    // A page already shown for the same location at the same depth is kept, as is its state.
    for (qsizetype i = 0; i < next.size() && i < _entries.size(); ++i) {
        const RouteEntry &old = _entries[i];
        if (old.path != next[i].path || old.extra != next[i].extra || old.page != next[i].page)
            break;
        // The id is what keeps a page, since its view key is built from it. From "/my_proxy" to
        // "/my_proxy/filter", entry 0 takes its old id and entry 1 keeps its new one.
        next[i].id = old.id;
    }
    _entries = std::move(next);
    Q_EMIT changed();
}

void Router::push(const QString &path, const QVariant &extra)
{
    // Ancestors in the chain are dropped: pushing "/my_proxy/about_proxy" adds one page, not two.
    _entries.append(entriesFor(path, extra).last());
    Q_EMIT changed();
}

void Router::pushReplacement(const QString &path, const QVariant &extra)
{
    const RouteEntry entry = entriesFor(path, extra).last();
    if (_entries.isEmpty())
        _entries.append(entry);
    else
        _entries.last() = entry;
    Q_EMIT changed();
}

bool Router::pop()
{
    if (_entries.size() <= 1) {
        shared::Log::w(QStringLiteral("There is nothing to pop"), routerLog);
        return false;
    }
    _entries.removeLast();
    Q_EMIT changed();
    return true;
}

QString Router::location() const
{
    return _entries.isEmpty() ? QString() : _entries.last().path;
}

QVariantList Router::pages() const
{
    return group(0, _entries.size(), 0);
}

// Groups the entries in [from, to) by their shell at depth, then repeats one level down inside
// each shell. Entries with shells [main], [main], [] give one main group of two pages, then a
// plain page.
QVariantList Router::group(qsizetype from, qsizetype to, qsizetype depth) const
{
    QVariantList result;
    QHash<QString, int> occurrences;
    qsizetype i = from;
    while (i < to) {
        const RouteEntry &entry = _entries[i];
        if (entry.shells.size() <= depth) {
            result.append(QVariantMap{
                {QStringLiteral("key"), QStringLiteral("page:%1").arg(entry.id)},
                {QStringLiteral("type"), QStringLiteral("page")},
                {QStringLiteral("entry"), QVariant::fromValue(entry)},
                {QStringLiteral("transition"), entry.transition},
            });
            ++i;
            continue;
        }
        const QString shell = entry.shells[depth];
        qsizetype end = i;
        while (end < to && _entries[end].shells.size() > depth && _entries[end].shells[depth] == shell)
            ++end;
        const RouteNode *node = _shells.value(shell);
        // Numbers separate runs of one shell among these siblings: main, auth, main gives
        // "shell:main#0", "shell:auth#0", "shell:main#1". With no entry id in it, the key stays
        // steady while the pages inside change.
        const int occurrence = occurrences[shell]++;
        result.append(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("shell:%1#%2").arg(shell).arg(occurrence)},
            {QStringLiteral("type"), QStringLiteral("shell")},
            {QStringLiteral("shell"), shell},
            {QStringLiteral("page"), node ? node->page : QString()},
            {QStringLiteral("transition"),
             node ? transitionName(node->effectiveKind(), _options.isDesktop) : QStringLiteral("instant")},
            {QStringLiteral("pages"), group(i, end, depth + 1)},
        });
        i = end;
    }
    return result;
}

} // namespace tervane::app

#include "moc_router.cpp"
