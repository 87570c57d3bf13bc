#include "router/screen_table.h"

#include "router/pages.h"

namespace tervane::app {

namespace {
QString pageOr(const QHash<QString, QString> &pages, const QString &key)
{
    return pages.value(key, pages::placeholder);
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

} // namespace tervane::app
