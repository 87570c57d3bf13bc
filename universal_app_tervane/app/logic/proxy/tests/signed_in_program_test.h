#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/tests/program_world_test.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "testing/fake_api/fake_api_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tervane::testing {

// The started program with the sample account signed in and its proxies loaded, and the connect
// tab's store as the program's factory builds it, connecting through the test daemon.
class SignedInProgramTest : public ProgramWorldTest {
protected:
    void TearDown() override
    {
        dropStore();
        service.reset();
        closeWorld();
    }

    // The program over the fake web API, whose data `serverSetUp` changes first.
    void openProgram(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        startProgram();
        service = locator.get<app::ProxyService>();
    }

    // Signs the sample account in and loads its proxies, as the main shell's session start does;
    // `defaultProtocol` is the one the user chose in the settings.
    void signIn(shared::TypeProxyEnum defaultProtocol = shared::TypeProxyEnum::vless)
    {
        ASSERT_TRUE(finish(locator.get<app::AuthService>()->requestLogin(
            QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword), {})))
            << errors.join(u'\n').toStdString();
        finish(locator.get<app::SessionService>()->setAuthenticated());
        ASSERT_TRUE(finish(locator.get<app::SettingsService>()->changeProtocol(defaultProtocol)).has_value());
        finish(service->init(false));
    }

    // Signs in and builds the store; it settles `off`.
    void buildStore()
    {
        ASSERT_NO_FATAL_FAILURE(signIn());
        makeStore();
        ASSERT_TRUE(drive(*clock, [&] { return store->stateProxy() == shared::StateProxy::off; }));
    }

    // The program's proxy state, which the store reads.
    std::shared_ptr<app::ProxyService> service;
};

} // namespace tervane::testing
