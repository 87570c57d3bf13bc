#pragma once

#include "router/screen_table.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QQmlComponent;

namespace tervane::shared {
class LocalizationService;
}

namespace tervane::app {

class BillingHook;
class LocaleStore;
class NavigationService;
class PanelNavigator;
class Router;
class SessionService;
class ShellProviderRegistry;
class ShellScope;

// The glue of the root view: the root scope with the application-wide stores, the router, the
// theme mode and the language. Each change of language refreshes the localisation that code
// without a view reads.
class RootView : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/logic/session/session_service.h")
    Q_MOC_INCLUDE("app/navigation/navigation_service.h")
    Q_MOC_INCLUDE("app/navigation/panel_navigator.h")
    Q_MOC_INCLUDE("app/shell/shell_scope.h")
    Q_MOC_INCLUDE("router/router.h")
    Q_PROPERTY(tervane::app::ShellScope *scope READ scope CONSTANT)
    Q_PROPERTY(tervane::app::Router *router READ router CONSTANT)
    Q_PROPERTY(tervane::app::NavigationService *navigation READ navigation CONSTANT)
    Q_PROPERTY(tervane::app::PanelNavigator *panel READ panel CONSTANT)
    Q_PROPERTY(tervane::app::SessionService *session READ session CONSTANT)
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString subscriptionsPanelPage READ subscriptionsPanelPage CONSTANT)
    Q_PROPERTY(QString balanceHeaderPage READ balanceHeaderPage CONSTANT)
public:
    struct Parts {
        Router *router = nullptr;
        NavigationService *navigation = nullptr;
        PanelNavigator *panel = nullptr;
        SessionService *session = nullptr;
        shared::LocalizationService *localization = nullptr;
        const BillingHook *billing = nullptr;
        std::shared_ptr<const ShellProviderRegistry> providers;
        ScreenTable screens;
        bool isDesktop = true;
        // The platform's brightness; read again when the platform's palette changes.
        std::function<bool()> platformIsDark;
    };

    explicit RootView(Parts parts, QObject *parent = nullptr);
    ~RootView() override;

    [[nodiscard]] ShellScope *scope() const { return _scope; }
    [[nodiscard]] Router *router() const { return _parts.router; }
    [[nodiscard]] NavigationService *navigation() const { return _parts.navigation; }
    [[nodiscard]] PanelNavigator *panel() const { return _parts.panel; }
    [[nodiscard]] SessionService *session() const { return _parts.session; }
    [[nodiscard]] bool isDesktop() const { return _parts.isDesktop; }
    [[nodiscard]] bool isDark() const { return _isDark; }
    [[nodiscard]] QString language() const;
    [[nodiscard]] QString subscriptionsPanelPage() const;
    [[nodiscard]] QString balanceHeaderPage() const;
    // The fixed side-panel content of a navigation entry ("personalSettings", ...).
    Q_INVOKABLE [[nodiscard]] QString sidePanelPage(const QString &entry) const;

    // The desktop opens the sheet over the whole window, phones as a modal bottom sheet.
    Q_INVOKABLE int showAdaptivePanelBottomSheet(QQmlComponent *sheet, const QVariantMap &properties = {});

    // Platform brightness from the application palette: a dark window colour means dark.
    [[nodiscard]] static bool paletteIsDark();

Q_SIGNALS:
    void isDarkChanged();
    void languageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildTheme();
    void rebuildLocalization();

    Parts _parts;
    ShellScope *_scope = nullptr;
    QPointer<LocaleStore> _localeStore;
    // The session's end closing the side panel's sheets, for as long as this view and the panel live.
    QMetaObject::Connection _closePanelSheets;
    bool _isDark = false;
};

} // namespace tervane::app
