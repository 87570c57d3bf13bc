#pragma once

#include "fake_api_process.h"

#include "app/logic/proxy/proxy_store.h"
#include "testing/program/program_fixture.h"
#include "testing/fake_daemon/fake_daemon.h"

#include <functional>

namespace tervane::bench {

// A signed-in account of generated proxies on the fake web API (its own process), the program's
// own container, proxy state and connect tab's store on the real clock, and the real core client
// against the test daemon: the connect road as the program runs it.
class ConnectWorld {
public:
    explicit ConnectWorld(int proxies);
    ~ConnectWorld();
    ConnectWorld(const ConnectWorld &) = delete;
    ConnectWorld &operator=(const ConnectWorld &) = delete;

    // False when a part did not come up (the reason is printed).
    [[nodiscard]] bool ready() const { return _ready; }
    [[nodiscard]] app::ProxyStore &store() { return *_world.store; }
    [[nodiscard]] const FakeApiProcess &api() const { return _api; }
    [[nodiscard]] testing::FakeDaemon &daemon() { return _world.daemon; }

private:
    bool start();

    FakeApiProcess _api;
    testing::ProgramFixture _world;
    bool _opened = false;
    bool _ready = false;
};

// Runs the event loop until `done` holds or `limitMs` of real time have passed.
bool runUntil(const std::function<bool()> &done, int limitMs);

} // namespace tervane::bench
