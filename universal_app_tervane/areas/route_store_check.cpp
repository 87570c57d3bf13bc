/*
 * Finds the stores that pages need but no surrounding shell provides. A recursive walk carries the
 * parent path and the shells entered so far, compares each page's needs with those shells'
 * providers, and collects a line per miss; the side panel's pages are checked afterwards against a
 * fixed pair of shells.
 */
#include "areas/route_store_check.h"

#include "app/shell/shell_scope.h"
#include "router/pages.h"
#include "router/screen_table.h"

#include <QHash>

#include <algorithm>

namespace tervane::app {

namespace {

class Walk {
public:
    Walk(const ScreenTable &screens, const ShellProviderRegistry &providers)
        : _screens(screens)
        , _providers(providers)
    {
    }

    void routes(const QList<RouteNode> &nodes, const QString &parentPath, const QStringList &shellsAround)
    {
        for (const RouteNode &node : nodes) {
            if (node.isShell()) {
                // A shell adds no path segment, only its name. The extended list is a new one, so
                // siblings are unaffected: the orders tab is checked against root, main and
                // mainTab.
                routes(node.children, parentPath, shellsAround + QStringList{node.shell});
                continue;
            }
            const QString full = joinPath(parentPath, node.path);
            check(full, _screens.routeNeeds(full), node.onRootNavigator ? QStringList{shells::root} : shellsAround);
            // The children get the full list even below a root-navigator page, since each node's
            // own flag decides which shells count.
            routes(node.children, full, shellsAround);
        }
    }

    void check(const QString &where, const QList<StoreNeed> &needs, const QStringList &shellsAround)
    {
        for (const StoreNeed &need : needs) {
            // One provider with the same key in any of the shells is enough.
            const bool provided = std::any_of(shellsAround.cbegin(), shellsAround.cend(), [&](const QString &shell) {
                const auto &list = providersOf(shell);
                return std::any_of(list.cbegin(), list.cend(),
                                   [&](const ShellProvider &provider) { return provider.key() == need.key; });
            });
            if (!provided) {
                missing << QStringLiteral("%1: no shell around it (%2) provides %3")
                               .arg(where, shellsAround.join(QStringLiteral(", ")), need.name);
            }
        }
    }

    QStringList missing;

private:
    const QList<ShellProvider> &providersOf(const QString &shell)
    {
        // Routes share shells, so each shell's list is fetched once and kept. The returned
        // reference may dangle after a later insert; callers must finish with it before asking for
        // another shell.
        auto found = _lists.find(shell);
        if (found == _lists.end())
            found = _lists.insert(shell, _providers.providersFor(shell));
        return *found;
    }

    const ScreenTable &_screens;
    const ShellProviderRegistry &_providers;
    QHash<QString, QList<ShellProvider>> _lists;
};

} // namespace

QStringList storesMissingFromShells(const QList<RouteNode> &routes, const ScreenTable &screens,
                                    const ShellProviderRegistry &providers)
{
    Walk walk(screens, providers);
    walk.routes(routes, QString(), {shells::root});
    const auto panels = screens.panelNeeds();
    for (auto it = panels.cbegin(); it != panels.cend(); ++it)
        walk.check(it.key(), it.value(), {shells::root, shells::main});
    // Sorting makes the report independent of the order of the walk.
    walk.missing.sort();
    return walk.missing;
}

} // namespace tervane::app
