/*
 * Builds the services a view test does not make itself, over repositories held in memory. The
 * constructor prepares the fakes, addUseCases puts use cases over them into the test's set, and
 * registerServices gives the locator factories that read that set when a service is first asked
 * for. The set must therefore be filled and registered before the first lookup. Use cases of one
 * area share one repository, so a test can arrange or inspect the state behind a service through
 * the public fakes.
 */
#include "app/shell/tests/program_service_fakes.h"

#include "app/logic/debug/debug_service.h"
#include "app/shell/billing_hook.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/splash/notification_service.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "build_settings.h"
#include "di/app_injection.h"
#include "domain/usecases/debug/fetch_debug_settings_use_case.h"
#include "domain/usecases/debug/update_debug_settings_use_case.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "domain/usecases/local_proxy/create_local_proxy_use_case.h"
#include "domain/usecases/local_proxy/delete_local_proxy_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxies_use_case.h"
#include "domain/usecases/local_proxy/fetch_local_proxy_password_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/fetch_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/save_selected_local_proxy_id_use_case.h"
#include "domain/usecases/local_proxy/save_selected_proxy_source_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_egress_identity_use_case.h"
#include "domain/usecases/local_proxy/update_local_proxy_use_case.h"
#include "domain/usecases/orders/fetch_orders_use_case.h"
#include "domain/usecases/proxy/change_notes_use_case.h"
#include "domain/usecases/proxy/change_type_proxy_use_case.h"
#include "domain/usecases/proxy/delete_proxy_accessip_use_case.h"
#include "domain/usecases/proxy/delete_proxy_tags_use_case.h"
#include "domain/usecases/proxy/enable_protocol_use_case.h"
#include "domain/usecases/proxy/fetch_mt_proxies_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_count_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ids_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_ips_use_case.h"
#include "domain/usecases/proxy/fetch_proxy_use_case.h"
#include "domain/usecases/proxy/fetch_public_ip_info_use_case.h"
#include "domain/usecases/proxy/fetch_todays_proxy_traffic_use_case.h"
#include "domain/usecases/proxy/get_id_selected_proxy_use_case.h"
#include "domain/usecases/proxy/put_id_selected_proxy_use_case.h"
#include "domain/usecases/proxy/put_proxy_accessip_use_case.h"
#include "domain/usecases/proxy/put_proxy_tags_use_case.h"
#include "domain/usecases/tickets/create_ticket_message_use_case.h"
#include "domain/usecases/tickets/create_ticket_use_case.h"
#include "domain/usecases/tickets/fetch_ticket_messages_use_case.h"
#include "domain/usecases/tickets/fetch_tickets_use_case.h"
#include "domain/usecases/tickets/mark_ticket_messages_viewed_use_case.h"
#include "domain/usecases/traffic/clear_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_checkpoint_use_case.h"
#include "domain/usecases/traffic/fetch_proxy_traffic_use_case.h"
#include "domain/usecases/traffic/save_proxy_traffic_use_case.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "vpn/traffic/vpn_traffic_service.h"

namespace tervane::testing {

namespace {

// Sets the member unless the test has.
template<typename UseCase, typename Repository>
void fill(std::shared_ptr<UseCase> &member, const std::shared_ptr<Repository> &repository)
{
    // A use case the test has set is left as it is, so a test can replace one and take the rest
    // from here; calling addUseCases twice changes nothing the second time.
    if (!member)
        member = std::make_shared<UseCase>(repository);
}

} // namespace

// An aliasing shared_ptr with an empty owner: it points at the test's clock but never deletes it,
// and copies of it do not keep the clock alive. The member is declared before the proxy and order
// fakes because their initializers already take it.
ProgramServiceFakes::ProgramServiceFakes(FakeClock &clock)
    // The test owns the clock and outlives these fakes.
    : clock(std::shared_ptr<FakeClock>(), &clock)
{
    // A failed lookup would retry after a pause on a clock these tests never move.
    proxies->laterPublicIp = domain::PublicIpInfoModel{QStringLiteral("192.0.2.1"), QStringLiteral("NL")};
}

// Writes only to the set passed in, which is why it can be const. Traffic and the developer
// password check are absent here: registerServices builds their use cases itself, so a test cannot
// swap those through the set.
void ProgramServiceFakes::addUseCases(tervane::testing::UseCaseSet &members) const
{
    // Reading and updating go to the same repository object, not to two separate fakes.
    fill(members.fetchDebugSettingsUseCase, debugSettings);
    fill(members.updateDebugSettingsUseCase, debugSettings);

    // Purchased proxies, with their tags, notes, allowed addresses and selected id, all stand on
    // one repository. The public address lookup belongs to it too, and finds the address the
    // constructor has set.
    fill(members.fetchPublicIpInfoUseCase, proxies);
    fill(members.fetchTodaysProxyTrafficUseCase, proxies);
    fill(members.fetchProxyUseCase, proxies);
    fill(members.fetchMtProxiesUseCase, proxies);
    fill(members.fetchProxyCountUseCase, proxies);
    fill(members.putProxyAccessipUseCase, proxies);
    fill(members.putProxyTagsUseCase, proxies);
    fill(members.deleteProxyAccessipUseCase, proxies);
    fill(members.deleteProxyTagsUseCase, proxies);
    fill(members.changeNotesUseCase, proxies);
    fill(members.getIdSelectedProxyUseCase, proxies);
    fill(members.putIdSelectedProxyUseCase, proxies);
    fill(members.changeTypeProxyUseCase, proxies);
    fill(members.fetchProxyIdsUseCase, proxies);
    fill(members.fetchProxyIpsUseCase, proxies);
    fill(members.enableProtocolUseCase, proxies);

    // Local proxies have a repository of their own, so their selected id is kept apart from the
    // purchased one above. The choice of source is stored here as well.
    fill(members.fetchLocalProxiesUseCase, localProxies);
    fill(members.createLocalProxyUseCase, localProxies);
    fill(members.updateLocalProxyUseCase, localProxies);
    fill(members.updateLocalProxyEgressIdentityUseCase, localProxies);
    fill(members.deleteLocalProxyUseCase, localProxies);
    fill(members.fetchLocalProxyPasswordUseCase, localProxies);
    fill(members.fetchSelectedLocalProxyIdUseCase, localProxies);
    fill(members.saveSelectedLocalProxyIdUseCase, localProxies);
    fill(members.fetchSelectedProxySourceUseCase, localProxies);
    fill(members.saveSelectedProxySourceUseCase, localProxies);

    fill(members.fetchOrdersUseCase, orders);

    fill(members.createTicketUseCase, tickets);
    fill(members.createTicketMessageUseCase, tickets);
    fill(members.fetchTicketsUseCase, tickets);
    fill(members.fetchTicketMessagesUseCase, tickets);
    fill(members.markTicketMessagesViewedUseCase, tickets);
}

// Only stores factories, so the order of the registrations does not matter among themselves. The
// factories hold the locator by reference and look up the use case set and the request handler
// when they run; both must be there by the first lookup of a service that needs them.
void ProgramServiceFakes::registerServices(shared::ServiceLocator &locator, app::NavigationService &navigation) const
{
    using namespace app;
    locator.registerLazySingleton<domain::VerifyDevPasswordUseCase>([] {
        // The expected hash comes from the build's own settings, so the password check follows the
        // configuration the tests were built with.
        return std::make_shared<domain::VerifyDevPasswordUseCase>(QString::fromLatin1(build::devPasswordSha256));
    });
    // The set is dereferenced only when the service is first asked for, so use cases added between
    // registration and that moment are still seen.
    locator.registerLazySingleton<DebugService>([&locator] {
        return std::make_shared<DebugService>(*locator.get<tervane::testing::UseCaseSet>(),
                                              std::make_shared<shared::RuntimeFlavor>());
    });
    // The clock pointer is copied into the factory instead of capturing this object, so the
    // factory does not depend on these fakes still being there. The clock itself must be, as the
    // copy does not own it.
    locator.registerLazySingleton<ProxyService>([&locator, clock = clock] {
        // The billing hooks are passed default-built: nothing here connects the proxy service to
        // the billing service the test registers.
        return std::make_shared<ProxyService>(locator.get<NetworkRequestHandler>(),
                                              *locator.get<tervane::testing::UseCaseSet>(), clock, ProxyBillingHooks());
    });
    locator.registerLazySingleton<OrdersService>([&locator] {
        return std::make_shared<OrdersService>(locator.get<NetworkRequestHandler>(),
                                               *locator.get<tervane::testing::UseCaseSet>());
    });
    locator.registerLazySingleton<TicketsService>([&locator] {
        return std::make_shared<TicketsService>(locator.get<NetworkRequestHandler>(),
                                                *locator.get<tervane::testing::UseCaseSet>());
    });
    locator.registerLazySingleton<NotificationService>([] { return std::make_shared<NotificationService>(); });
    // All four use cases share the one traffic repository: a save replaces the row with the same
    // key and sets the checkpoint, which the fetch then returns. Clearing drops the checkpoint and
    // leaves the counted rows.
    locator.registerLazySingleton<VpnTrafficService>([traffic = traffic] {
        return std::make_shared<VpnTrafficService>(std::make_shared<domain::FetchProxyTrafficUseCase>(traffic),
                                                   std::make_shared<domain::FetchProxyTrafficCheckpointUseCase>(traffic),
                                                   std::make_shared<domain::SaveProxyTrafficUseCase>(traffic),
                                                   std::make_shared<domain::ClearProxyTrafficCheckpointUseCase>(traffic));
    });
    // Wired as the program wires it, through the test's navigation service.
    app::registerSessionEnd(locator, navigation);
}

} // namespace tervane::testing
