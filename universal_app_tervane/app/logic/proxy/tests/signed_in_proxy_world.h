#pragma once

#include "app/logic/tests/use_case_set.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
#include "data/network/http_client_builder.h"
#include "data/preferences/app_preferences.h"
#include "domain/repositories/proxy_repository.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QTemporaryDir>

#include <memory>

namespace tervane::testing {

// A signed-in sample account on the fake web API, the real data layer for proxies over it, and
// the real core client against the test daemon: what the connect road needs end to end. A test
// tunes `backend` before start() and disposes its own stores before stop(); stop() ends the
// requests and fake-clock waits still pending, whose coroutines would otherwise keep the world
// alive past the test.
class SignedInProxyWorld {
public:
    void start();
    void stop();

    // The use cases the proxy state reads, over this world's repositories.
    [[nodiscard]] tervane::testing::UseCaseSet useCases() const;

    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        return testing::finish(*clock, std::move(task));
    }

    QTemporaryDir directory;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // Makes every HTTP client of the world, so stop() can end the requests still in flight.
    std::shared_ptr<data::HttpClientBuilder> httpClients;
    std::shared_ptr<FakeApiState> backend = std::make_shared<FakeApiState>();
    std::unique_ptr<FakeWebApi> server;
    std::shared_ptr<data::AppPreferences> preferences;
    std::shared_ptr<domain::ProxyRepository> repository;
    std::shared_ptr<FakeLocalProxyRepository> locals = std::make_shared<FakeLocalProxyRepository>();
    std::shared_ptr<MemorySessionRepository> sessions = std::make_shared<MemorySessionRepository>();
    FakeDaemon daemon;
    // The core client's platform instance over the test daemon.
    std::shared_ptr<tessel::singbox::SingboxDesktop> platform;
    // The services' request handler: it reports failures nowhere.
    std::shared_ptr<app::NetworkRequestHandler> requests =
        std::make_shared<app::NetworkRequestHandler>(app::NetworkRequestHandler::Dependencies{});
};

} // namespace tervane::testing
