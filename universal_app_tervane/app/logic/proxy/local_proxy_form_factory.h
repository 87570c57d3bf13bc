#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

namespace tervane::shared {
class Clock;
class LocalizationService;
} // namespace tervane::shared

namespace tervane::app {

class LocalProxyFormStore;
class NavigationService;
class PanelNavigator;
class ProxyService;

// Makes the local-proxy form's store each time the form's page opens, with the container's
// ProxyService and the localisation in force then. The store belongs to the page that asks: it
// goes with it.
class LocalProxyFormFactory : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        ProxyService *proxyService = nullptr;
        shared::LocalizationService *localization = nullptr;
        NavigationService *navigation = nullptr;
        PanelNavigator *panel = nullptr;
        std::shared_ptr<shared::Clock> clock;
    };

    explicit LocalProxyFormFactory(Dependencies dependencies, QObject *parent = nullptr);

    // proxy: the LocalProxyModel to edit, or anything else to add one. inPanel: the form is a page
    // of the desktop side panel (it closes there), else of the router.
    Q_INVOKABLE tervane::app::LocalProxyFormStore *create(const QVariant &proxy, bool inPanel, QObject *owner);

private:
    QPointer<ProxyService> _proxyService;
    QPointer<shared::LocalizationService> _localization;
    NavigationService *_navigation;
    PanelNavigator *_panel;
    std::shared_ptr<shared::Clock> _clock;
};

} // namespace tervane::app
