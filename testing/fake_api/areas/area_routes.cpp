/*
 * Registers the routes of all six areas, billing included, on the one fake API it is given.
 */
#include "testing/fake_api/areas/area_routes.h"

namespace tervane::testing {

void registerAreaRoutes(FakeWebApi &api)
{
    registerProxyRoutes(api);
    registerOrdersRoutes(api);
    registerDirectoryRoutes(api);
    registerSettingsRoutes(api);
    registerTicketsRoutes(api);
    registerBillingRoutes(api);
}

} // namespace tervane::testing
