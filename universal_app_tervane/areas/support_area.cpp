/*
 * Adds the support area's routes, pages and stores to the tables the shells are built from. The
 * route table says where a path is reachable, the screen table ties the same path to a QML page
 * and to the stores that page reads, and the providers build two of those stores, one per shell. A
 * page works only if a shell around it provides each store it needs, so the three functions have
 * to change together.
 */
#include "areas/support_area.h"

#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/main/main_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/tickets/support_chat.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/logic/tickets/tickets_store.h"
#include "areas/shell_wiring.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "paths/route_paths.h"
#include "router/pages.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

using pages::placeholder;

void supportRoutes(RouteSlots &table, const RouteContext &)
{
    // The chat is a main tab, while the FAQ and the feedback form are routes of the main shell
    // beside the tabs.
    table.mainTabs.append(route(paths::jivoChat, placeholder, PageKind::fade));
    table.main.append({
        route(paths::faq, placeholder, PageKind::slide, {route(paths::feedback, placeholder, PageKind::slide)}),
        route(paths::feedback, placeholder, PageKind::slide),
    });
}

void supportScreens(ScreenTable &screens)
{
    // TicketsStore and DirectoryStore come from supportProviders below; SettingsStore has to come
    // from another area's provider.
    screens.setRoute(paths::jivoChat, QStringLiteral("qrc:/Tervane/Support/ContactChatRoutePage.qml"),
                     needs<TicketsStore, SettingsStore, DirectoryStore>());
    screens.setSidePanel(QStringLiteral("chatBar"), QStringLiteral("qrc:/Tervane/Support/TicketsPanelRoutePage.qml"),
                         needs<TicketsStore>());
    screens.setRoute(paths::faq, QStringLiteral("qrc:/Tervane/Support/FAQRoutePage.qml"),
                     needs<DirectoryStore, MainStore, SettingsStore>());
    const QString feedback = QStringLiteral("qrc:/Tervane/Support/FeedbackRoutePage.qml");
    // Feedback is reachable under the FAQ and by itself, so one page is registered twice; the
    // nested entry's key is the parent's path followed by the child's.
    screens.setRoute(paths::faq + paths::feedback, feedback, needs<DirectoryStore>());
    screens.setRoute(paths::feedback, feedback, needs<DirectoryStore>());
}

QList<ShellProvider> supportProviders(const QString &shell, const ShellWiring &wiring)
{
    if (shell == shells::root) {
        return {provide<DirectoryStore>([wiring](ShellScope &) { return makeDirectoryStore(wiring); },
                                        [](DirectoryStore &store) { store.disposeControllers(); })};
    }
    if (shell == shells::main) {
        // Built when a support view first asks for it; building it loads the first page of tickets.
        return {provide<TicketsStore>([wiring](ShellScope &) { return makeTicketsStore(wiring); },
                                      [](TicketsStore &store) { store.disposeControllers(); })};
    }
    // Any other shell gets no store from this area.
    return {};
}

} // namespace

Area supportArea()
{
    return {.name = "support", .routes = supportRoutes, .screens = supportScreens, .providers = supportProviders};
}

DirectoryStore *makeDirectoryStore(const ShellWiring &wiring)
{
    auto *locator = wiring.locator;
    // The chat plugin is passed as a lookup, so it is resolved when the opener calls it and not
    // while the store is built.
    auto *store = new DirectoryStore(locator->get<DirectoryService>().get(), locator->get<LocaleService>().get(),
                                     *wiring.navigation, *wiring.clock,
                                     supportChatOpener([locator] { return locator->get<jivosdk::JivoPlugin>(); }));
    // The root shell outlives the session; the feedback form does not: it ends with a sign-out
    // whose state could not be stored, and with a guest's session when the guest signs in.
    auto *session = locator->get<SessionService>().get();
    // The store is also the connection's context object, so the connection ends with it and the
    // captured bare pointer is not used afterwards.
    QObject::connect(session, &SessionService::sessionEnded, store, [store] { store->endSession(); });
    return store;
}

TicketsStore *makeTicketsStore(const ShellWiring &wiring)
{
    // The store gets a bare pointer; the service belongs to the container and keeps its tickets
    // when the store goes.
    return new TicketsStore(wiring.locator->get<TicketsService>().get(), *wiring.navigation);
}

} // namespace tervane::app
