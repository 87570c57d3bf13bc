/*
 * Puts the routes of the health, sign-in and remaining areas on one FakeWebApi.
 */
#include "testing/fake_api/routes/default_routes.h"

#include "testing/fake_api/areas/area_routes.h"

namespace tervane::testing {

void registerDefaultRoutes(FakeWebApi &api)
{
    registerHealthRoutes(api);
    registerAuthRoutes(api);
    registerAreaRoutes(api);
}

} // namespace tervane::testing
