#pragma once

// The services the program always registers beside the ones a view test builds over its own
// fakes: the developer settings and password check, purchased and local proxies, orders,
// tickets, the traffic counter, the notification permission and the end of a session, each over
// repositories in memory. The shell makes its stores from all of them and a missing one fails
// at the lookup, as it does in the program.

#include "app/debug/tests/fake_debug_settings_repository.h"
#include "app/logic/tests/use_case_set.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
#include "app/shell/tests/shell_fakes.h"
#include "domain/repositories/proxy_traffic_repository.h"
#include "testing/support/fake_clock.h"

#include <QList>

#include <memory>
#include <optional>

namespace tervane::shared {
class ServiceLocator;
}

namespace tervane::app {
class NavigationService;
}

namespace tervane::testing {

// Counted traffic in memory.
class FakeProxyTrafficRepository final : public domain::ProxyTrafficRepository {
public:
    QList<domain::ProxyTrafficModel> rows;
    std::optional<domain::ProxyTrafficCheckpointModel> checkpoint;

    QCoro::Task<QList<domain::ProxyTrafficModel>> fetchAll() override
    {
        const auto all = rows;
        co_return all;
    }
    QCoro::Task<> save(domain::ProxyTrafficCheckpointModel saved, domain::ProxyTrafficModel traffic) override
    {
        checkpoint = std::move(saved);
        rows.removeIf([&](const auto &row) { return row.trafficKey == traffic.trafficKey; });
        rows << std::move(traffic);
        co_return;
    }
    QCoro::Task<std::optional<domain::ProxyTrafficCheckpointModel>> fetchCheckpoint() override
    {
        const auto stored = checkpoint;
        co_return stored;
    }
    QCoro::Task<> clearCheckpoint() override
    {
        checkpoint.reset();
        co_return;
    }
};

class ProgramServiceFakes {
public:
    // The proxy and order fakes wait on this clock when a test gives them delays.
    explicit ProgramServiceFakes(FakeClock &clock);

    // Sets the use cases of these areas on a facade the test builds, keeping those it set itself.
    void addUseCases(tervane::testing::UseCaseSet &members) const;
    // Registers the services. They take their facade from the container, so the test's facade
    // must have been through addUseCases; the settings, session, main and billing services the
    // test registers itself (the session's end stands on them), and the request handler.
    void registerServices(shared::ServiceLocator &locator, app::NavigationService &navigation) const;

    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakeDebugSettingsRepository> debugSettings = std::make_shared<FakeDebugSettingsRepository>();
    std::shared_ptr<FakeProxyRepository> proxies = std::make_shared<FakeProxyRepository>(clock);
    std::shared_ptr<FakeLocalProxyRepository> localProxies = std::make_shared<FakeLocalProxyRepository>();
    std::shared_ptr<FakeOrdersRepository> orders = std::make_shared<FakeOrdersRepository>(clock);
    std::shared_ptr<FakeTicketsRepository> tickets = std::make_shared<FakeTicketsRepository>();
    std::shared_ptr<FakeProxyTrafficRepository> traffic = std::make_shared<FakeProxyTrafficRepository>();
};

} // namespace tervane::testing
