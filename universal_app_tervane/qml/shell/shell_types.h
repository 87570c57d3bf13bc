#pragma once

// The program's objects as the shell's views know them.

#include "app/debug/debug_store.h"
#include "app/debug/logo_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/auth/variation_auth_flow_screen.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_bloks.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/overlay_model.h"
#include "app/navigation/panel_navigator.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/navigation/snack_bar_type.h"
#include "app/shell/root_view.h"
#include "app/shell/scope_stores.h"
#include "app/shell/server_html.h"
#include "app/shell/shell_scope.h"
#include "app/shell/shell_stores.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/order_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/ticket_model.h"
#include "domain/entities/user_model.h"
#include "domain/enums/domain_enums.h"
#include "feature_billing/domain/entities/billing_models.h"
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

// The bases of ShellStores and of each area's own stores object (qml/<area>/<area>_area_stores.h):
// the areas' modules import this one.
struct ScopeStoresForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ScopeStores)
    QML_ANONYMOUS
};

struct AreaStoresForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::AreaStores)
    QML_ANONYMOUS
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

// The stores that views of several areas read, known by type in each of them. A store only its
// own area's views read is registered in that area's module, beside its AreaStores object.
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

// The logo widget of the shell makes its own.
struct LogoStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LogoStore)
    QML_NAMED_ELEMENT(LogoStore)
    QML_UNCREATABLE("Made by a logo store factory")
};

// The sign-in forms, read scoped: AuthFlows.VariationAuthFlowScreen.login.
namespace AuthFlowsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::auth_flow)
QML_NAMED_ELEMENT(AuthFlows)
} // namespace AuthFlowsForeign

// The hub's blocks and the cabinet's rows, read scoped: Bloks.SettingsBloks.faq,
// Bloks.PersonalDesktopSettings.account (both enums have an "account").
namespace SettingsBloksForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::settings_bloks)
QML_NAMED_ELEMENT(Bloks)
} // namespace SettingsBloksForeign

// The records the stores hand out, known to QML (and to qmllint) as value types without a name.
struct ProxyModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::ProxyModel)
    QML_ANONYMOUS
};

struct LocalProxyModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::LocalProxyModel)
    QML_ANONYMOUS
};

struct TagsModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::TagsModel)
    QML_ANONYMOUS
};

struct UserModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::UserModel)
    QML_ANONYMOUS
};

struct OrderModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::OrderModel)
    QML_ANONYMOUS
};

struct AccessIpModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::AccessIpModel)
    QML_ANONYMOUS
};

struct TicketModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::domain::TicketModel)
    QML_ANONYMOUS
};

struct BalanceModelForeign {
    Q_GADGET
    QML_FOREIGN(tervane::billing::BalanceModel)
    QML_ANONYMOUS
};
