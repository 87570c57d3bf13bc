#pragma once

// The program's objects as the shell's views know them.

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/overlay_model.h"
#include "app/navigation/panel_navigator.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/navigation/snack_bar_type.h"
#include "app/shell/root_view.h"
#include "app/shell/server_html.h"
#include "app/shell/shell_scope.h"
#include "app/shell/shell_stores.h"
#include "domain/enums/domain_enums.h"
#include "router/router.h"
#include "shared/enums/shared_enums.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The enumerations every layer shares, read scoped: SharedEnums.TypeProxyEnum.http,
// SharedEnums.StatusProxy.active, ...
namespace SharedEnumsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::shared)
QML_NAMED_ELEMENT(SharedEnums)
} // namespace SharedEnumsForeign

// The domain's enumerations, read scoped: DomainEnums.LocalProxyAuthenticationMethod.ipAddress.
namespace DomainEnumsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::domain)
QML_NAMED_ELEMENT(DomainEnums)
} // namespace DomainEnumsForeign

// The snack bar's looks, read scoped: SnackBar.SnackBarType.error.
namespace SnackBarForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::snack_bar)
QML_NAMED_ELEMENT(SnackBar)
} // namespace SnackBarForeign

struct ShellScopeForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ShellScope)
    QML_NAMED_ELEMENT(ShellScope)
};

// What a shell scope provides, by typed property: scope.stores.proxyStore.
struct ShellStoresForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ShellStores)
    QML_NAMED_ELEMENT(ShellStores)
    QML_UNCREATABLE("Made by a shell scope")
};

// Server HTML made safe for rich text; one for the whole engine.
struct ServerHtmlForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ServerHtml)
    QML_NAMED_ELEMENT(ServerHtml)
    QML_SINGLETON
};

struct RootViewForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::RootView)
    QML_NAMED_ELEMENT(RootView)
    QML_UNCREATABLE("Made by the program")
};

struct RouterForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::Router)
    QML_NAMED_ELEMENT(Router)
    QML_UNCREATABLE("Made by the program")
};

struct NavigationServiceForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::NavigationService)
    QML_NAMED_ELEMENT(NavigationService)
    QML_UNCREATABLE("Made by the program")
};

struct PanelNavigatorForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::PanelNavigator)
    QML_NAMED_ELEMENT(PanelNavigator)
    QML_UNCREATABLE("Made by the program")
};

struct SnackBarQueueForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::SnackBarQueue)
    QML_NAMED_ELEMENT(SnackBarQueue)
    QML_UNCREATABLE("Made by the program")
};

struct OverlayModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::OverlayModel)
    QML_NAMED_ELEMENT(OverlayModel)
    QML_UNCREATABLE("Made by the program")
};

struct MainStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::MainStore)
    QML_NAMED_ELEMENT(MainStore)
    QML_UNCREATABLE("Made by the main shell")
};

struct LocaleStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LocaleStore)
    QML_NAMED_ELEMENT(LocaleStore)
    QML_UNCREATABLE("Made by the root view")
};

struct DirectoryStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::DirectoryStore)
    QML_NAMED_ELEMENT(DirectoryStore)
    QML_UNCREATABLE("Made by the root view")
};

struct SessionServiceForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::SessionService)
    QML_NAMED_ELEMENT(SessionService)
    QML_UNCREATABLE("Made by the program")
};

// The stores that views of several areas read, known by type in each of them.
struct ProxyStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ProxyStore)
    QML_NAMED_ELEMENT(ProxyStore)
    QML_UNCREATABLE("Made by the main shell")
};

struct SettingsStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::SettingsStore)
    QML_NAMED_ELEMENT(SettingsStore)
    QML_UNCREATABLE("Made by the main shell")
};

struct DebugStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::DebugStore)
    QML_NAMED_ELEMENT(DebugStore)
    QML_UNCREATABLE("Made by the root view")
};

struct LogoStoreFactoryForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LogoStoreFactory)
    QML_NAMED_ELEMENT(LogoStoreFactory)
    QML_UNCREATABLE("Made by the root view")
};

struct BalanceStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::BalanceStore)
    QML_NAMED_ELEMENT(BalanceStore)
    QML_UNCREATABLE("Made by the main shell")
};

struct OrdersStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::OrdersStore)
    QML_NAMED_ELEMENT(OrdersStore)
    QML_UNCREATABLE("Made by the main shell")
};
