/*
 * Builds the root scope and keeps the theme and the language in step with the locale store found
 * in it. Store signals and the platform's palette event lead to rebuildTheme or
 * rebuildLocalization, which update the state that QML binds to. The parts come from outside and
 * most may be missing, so lookups fall back to defaults such as the placeholder page. The
 * destructor detaches from the navigation before it disposes of the scope's stores.
 */
#include "app/shell/root_view.h"

#include "app/shell/billing_hook.h"
#include "app/logic/locale/locale_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/shell_scope.h"
#include "router/pages.h"
#include "shared/l10n/localization.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace tervane::app {

RootView::RootView(Parts parts, QObject *parent)
    : QObject(parent)
    , _parts(std::move(parts))
{
    // rebuildTheme calls this without a check, so it has to be set before the first rebuild below.
    if (!_parts.platformIsDark)
        _parts.platformIsDark = &RootView::paletteIsDark;
    _scope = new ShellScope(shells::root, _parts.providers, nullptr, this);
    // This object is offered before the first lookup, so a store built by that lookup can already
    // find it in the scope.
    _scope->provideExisting(this);
    _localeStore = _scope->lookup<LocaleStore>();
    if (_localeStore) {
        connect(_localeStore, &LocaleStore::isDarkModeChanged, this, &RootView::rebuildTheme);
        connect(_localeStore, &LocaleStore::isSystemModeChanged, this, &RootView::rebuildTheme);
        connect(_localeStore, &LocaleStore::selectLocalizationChanged, this, &RootView::rebuildLocalization);
    }
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    // The first values are computed here because the connections above only report later changes.
    rebuildTheme();
    rebuildLocalization();
    if (_parts.navigation)
        _parts.navigation->setRootViewAttached(true);
    // The side panel keeps its sheets apart from the window's; they are the session's all the same.
    // The panel is the context: a panel gone before the root view is never called.
    if (_parts.navigation && _parts.panel) {
        _closePanelSheets = connect(_parts.navigation, &NavigationService::sessionScreensClosed, _parts.panel,
                                    &PanelNavigator::closeSheets);
    }
}

RootView::~RootView()
{
    // The navigation and the panel may serve the next root view.
    disconnect(_closePanelSheets);
    if (_parts.navigation)
        _parts.navigation->setRootViewAttached(false);
    // The root stores go with the root view (the directory store ends its reaction).
    _scope->disposeAll();
}

QString RootView::language() const
{
    // Russian is the language when the scope provides no locale store.
    return _localeStore ? _localeStore->selectLocalization() : QStringLiteral("ru");
}

QString RootView::subscriptionsPanelPage() const
{
    const QString page = _parts.billing ? _parts.billing->subscriptionsPanelPage() : QString();
    return page.isEmpty() ? pages::placeholder : page;
}

QString RootView::balanceHeaderPage() const
{
    const QString page = _parts.billing ? _parts.billing->balanceHeaderPage() : QString();
    return page.isEmpty() ? pages::placeholder : page;
}

QString RootView::sidePanelPage(const QString &entry) const
{
    return _parts.screens.sidePanel(entry);
}

bool RootView::paletteIsDark()
{
    // Lightness runs from 0 to 255 and is split at the middle: a window colour of #202020 gives 32
    // and is dark, #f0f0f0 gives 240 and is light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool RootView::eventFilter(QObject *watched, QEvent *event)
{
    // The event matters only when the application object itself receives it; other objects' events
    // pass through the same filter.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        rebuildTheme();
    return QObject::eventFilter(watched, event);
}

void RootView::rebuildTheme()
{
    // Following the system: the platform's brightness; otherwise the stored dark flag alone.
    const bool dark = _localeStore && _localeStore->isSystemMode() ? _parts.platformIsDark()
                                                                    : (_localeStore && _localeStore->isDarkMode());
    // A palette change while the stored flag decides ends here, so the views are not told of a
    // change that did not happen.
    if (_isDark == dark)
        return;
    _isDark = dark;
    Q_EMIT isDarkChanged();
}

void RootView::rebuildLocalization()
{
    // The new localisation is set before the signal, so code that reacts to languageChanged reads
    // the new texts.
    if (_parts.localization)
        _parts.localization->setLocalizations(shared::AppLocalizations(shared::localeFromLanguageCode(language())));
    Q_EMIT languageChanged();
}

int RootView::showAdaptivePanelBottomSheet(QQmlComponent *sheet, const QVariantMap &properties)
{
    OverlayContent content;
    content.component = sheet;
    content.properties = properties;
    if (!_parts.isDesktop)
        return _parts.navigation->showBottomSheet(std::move(content));
    OverlayModel::Options options;
    options.kind = OverlayModel::Kind::windowSheet;
    return _parts.navigation->overlays()->open(std::move(content), options);
}

} // namespace tervane::app

#include "moc_root_view.cpp"
