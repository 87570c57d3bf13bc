/*
 * Looks up screens by key in three separate tables. A key that was not set gives the placeholder
 * page or an empty list of needs, so it is not an error. The two panel tables can also be read
 * together as one map of needs.
 */
#include "router/screen_table.h"

#include "router/pages.h"

namespace tervane::app {

namespace {
template <typename Screens>
QString pageOr(const Screens &screens, const QString &key)
{
    const auto found = screens.constFind(key);
    return found == screens.cend() ? pages::placeholder : found->page;
}
} // namespace

QString ScreenTable::route(const QString &fullPath) const
{
    return pageOr(_routes, fullPath);
}

QString ScreenTable::panelRoute(const QString &name) const
{
    return pageOr(_panelRoutes, name);
}

QString ScreenTable::sidePanel(const QString &entry) const
{
    return pageOr(_sidePanels, entry);
}

QList<StoreNeed> ScreenTable::routeNeeds(const QString &fullPath) const
{
    const auto found = _routes.constFind(fullPath);
    return found == _routes.cend() ? QList<StoreNeed>() : found->needs;
}

QHash<QString, QList<StoreNeed>> ScreenTable::panelNeeds() const
{
    QHash<QString, QList<StoreNeed>> result;
    // The prefix keeps equal keys of the two tables apart: "/notes" becomes "panel route /notes".
    for (auto it = _panelRoutes.cbegin(); it != _panelRoutes.cend(); ++it)
        result.insert(QStringLiteral("panel route ") + it.key(), it->needs);
    for (auto it = _sidePanels.cbegin(); it != _sidePanels.cend(); ++it)
        result.insert(QStringLiteral("side panel ") + it.key(), it->needs);
    return result;
}

} // namespace tervane::app
