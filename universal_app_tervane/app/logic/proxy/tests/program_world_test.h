#pragma once

#include "app/logic/proxy/tests/program_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace tervane::testing {

// The program's world (ProgramWorld) as a test fixture: its members and steps under the same
// names, a world that did not come up failing the test.
class ProgramWorldTest : public ::testing::Test, protected ProgramWorld {
protected:
    // `serverSetUp` adds routes and accounts before the fake web API starts.
    void openWorld(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        ASSERT_TRUE(ProgramWorld::openWorld(serverSetUp));
    }
};

} // namespace tervane::testing
