#pragma once

namespace tervane::testing {

class FakeWebApi;

// Every area's routes. An area adds its own register function in its own file and one line in
// registerDefaultRoutes.
void registerDefaultRoutes(FakeWebApi &api);

void registerHealthRoutes(FakeWebApi &api);
void registerAuthRoutes(FakeWebApi &api);

} // namespace tervane::testing
