/*
 * Runs the side panel's own stack of pages and sheets, apart from the window's router. attach lays
 * the first page, and pushNamed adds one and suspends its caller on that page's OneShot until pop
 * or clear fires it. Pushes are refused while the panel is detached. pagesChanged makes the view
 * read pages, which builds its list from the stack on each call.
 */
#include "app/navigation/panel_navigator.h"

#include "app/navigation/one_shot.h"
#include "paths/route_paths.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

namespace tervane::app {

PanelNavigator::PanelNavigator(QObject *parent)
    : QObject(parent)
{
}

PanelNavigator::~PanelNavigator()
{
    // Pushes still waiting complete with nothing, as when the panel leaves the view: a push
    // nobody pops would keep its task, and the value it awaits, alive for ever.
    clear();
}

void PanelNavigator::attach()
{
    clear();
    // Nobody awaits the first page, but it gets a OneShot too, so that clear can fire every page
    // without a null check.
    _pages.append(Page{_nextId++, initialRoute, {}, std::make_shared<OneShot>()});
    _attached = true;
    Q_EMIT pagesChanged();
    Q_EMIT attachedChanged();
}

void PanelNavigator::detach()
{
    if (!_attached)
        return;
    clear();
    _attached = false;
    Q_EMIT pagesChanged();
    Q_EMIT attachedChanged();
}

void PanelNavigator::closeSheets()
{
    _sheets.clear();
}

void PanelNavigator::clear()
{
    _sheets.clear();
    // Firing resumes the waiting task at once, and that task may use this navigator. The stack is
    // therefore emptied first and the loop walks a local list that such calls cannot change.
    const auto pages = std::exchange(_pages, {});
    for (const auto &page : pages)
        page.result->fire();
}

QCoro::Task<QVariant> PanelNavigator::pushNamed(QString name, QVariant arguments)
{
    if (!_attached) {
        shared::Log::w(QStringLiteral("The side panel is not shown; %1 was not opened").arg(name),
                       QStringLiteral("panel"));
        co_return QVariant();
    }
    // Shared by the page and this task, so the result outlives the page, which pop removes before
    // it fires.
    auto result = std::make_shared<OneShot>();
    _pages.append(Page{_nextId++, std::move(name), std::move(arguments), result});
    Q_EMIT pagesChanged();
    // A page popped while pagesChanged was being handled has already fired, and the task then
    // completes without suspending.
    co_return co_await *result;
}

void PanelNavigator::open(const QString &name, const QVariant &arguments)
{
    // Nothing here receives the page's result; callers that need it await pushNamed.
    shared::spawn(pushNamed(name, arguments));
}

bool PanelNavigator::pop(const QVariant &result)
{
    // A closed sheet counts as success too, so false means that no sheet was open and at most the
    // first page is left.
    if (_sheets.closeTop(result))
        return true;
    if (!canPop())
        return false;
    // The page leaves the stack before its pusher resumes, so a page pushed in response lands on
    // the stack already shortened.
    const Page page = _pages.takeLast();
    Q_EMIT pagesChanged();
    page.result->fire(result);
    return true;
}

int PanelNavigator::showSheet(OverlayContent content, QColor barrierColor)
{
    OverlayModel::Options options;
    options.kind = OverlayModel::Kind::panelSheet;
    options.barrierColor = barrierColor;
    return _sheets.open(std::move(content), options);
}

int PanelNavigator::showSheet(QQmlComponent *component, const QVariantMap &properties, const QColor &barrierColor)
{
    OverlayContent content;
    content.component = component;
    content.properties = properties;
    return showSheet(std::move(content), barrierColor);
}

void PanelNavigator::setScreens(ScreenTable screens)
{
    _screens = std::move(screens);
    // The stack is unchanged, but its entries carry components from the table, so the view has to
    // read them again.
    Q_EMIT pagesChanged();
}

QString PanelNavigator::shownRoute(const QString &name)
{
    static const QStringList known = {paths::aboutProxy, paths::notes, paths::localProxyForm};
    return known.contains(name) ? name : initialRoute;
}

QVariantList PanelNavigator::pages() const
{
    QVariantList result;
    for (const auto &page : _pages) {
        const QString route = shownRoute(page.name);
        // path holds the route shown and name the one asked for. For an unknown name they differ:
        // path is then initialRoute.
        const RouteEntry entry{
            .path = route, .name = page.name, .page = _screens.panelRoute(route), .extra = page.arguments};
        // Page ids run on across attaches, so a fresh stack does not repeat a key such as
        // "panel:1".
        result.append(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("panel:%1").arg(page.id)},
            {QStringLiteral("type"), QStringLiteral("page")},
            {QStringLiteral("transition"), QStringLiteral("instant")},
            {QStringLiteral("entry"), QVariant::fromValue(entry)},
        });
    }
    return result;
}

QStringList PanelNavigator::routeNames() const
{
    QStringList names;
    // These are the names as pushed, before shownRoute replaces unknown ones.
    for (const auto &page : _pages)
        names << page.name;
    return names;
}

} // namespace tervane::app

#include "moc_panel_navigator.cpp"
