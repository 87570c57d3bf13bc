/*
 * Ties one test daemon and one fake clock to the code under test, so that time limits pass without
 * real waiting. The environment points a client at both, makeDesktop() initialises a desktop with
 * it, and finish() and driveUntil() run work against that same clock.
 */
#pragma once

#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_daemon/daemon_test_driver.h"

#include <gtest/gtest.h>

namespace tessel::singbox::testing {

using namespace std::chrono_literals;
using tervane::testing::Clocked;
using tervane::testing::FakeClock;
using tervane::testing::FakeDaemon;
using tervane::testing::processPostedEvents;
using tervane::testing::start;

// A test with its own test daemon, a fake clock and a client environment pointing at both.
class DaemonTest : public ::testing::Test {
protected:
    [[nodiscard]] DesktopEnvironment environment() const { return tervane::testing::environmentFor(daemon, clock); }

    [[nodiscard]] std::shared_ptr<SingboxDesktop> makeDesktop() const
    {
        auto desktop = std::make_shared<SingboxDesktop>(environment());
        desktop->initialize(EngineOptions{.grpcPort = daemon.port()});
        return desktop;
    }

    template<typename T>
    T finish(QCoro::Task<T> task, Clocked clocked = Clocked::yes)
    {
        return tervane::testing::finish(*clock, std::move(task), clocked);
    }

    // With Clocked::no the clock is left alone, for tests that step it by hand to an exact limit.
    bool driveUntil(const std::function<bool()> &done, Clocked clocked = Clocked::yes)
    {
        return tervane::testing::drive(*clock, done, clocked);
    }

    FakeDaemon daemon;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

} // namespace tessel::singbox::testing
