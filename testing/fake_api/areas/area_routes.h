#pragma once

namespace tervane::testing {

class FakeWebApi;

// The routes of the proxy, orders, directory, settings and ticket areas.
void registerAreaRoutes(FakeWebApi &api);

void registerProxyRoutes(FakeWebApi &api);
void registerOrdersRoutes(FakeWebApi &api);
void registerDirectoryRoutes(FakeWebApi &api);
void registerSettingsRoutes(FakeWebApi &api);
void registerTicketsRoutes(FakeWebApi &api);
void registerBillingRoutes(FakeWebApi &api);

} // namespace tervane::testing
