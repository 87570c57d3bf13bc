/*
 * Answers GET /health-check with a fixed {"status": "ok"}, without looking at the request or any
 * state.
 */
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"

namespace tervane::testing {

void registerHealthRoutes(FakeWebApi &api)
{
    api.route(QStringLiteral("GET"), QStringLiteral("/health-check"),
              [](const FakeRequest &) { return FakeResponse::json({{"status", "ok"}}); });
}

} // namespace tervane::testing
