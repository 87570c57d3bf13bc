#pragma once

#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/tests/program_world_test.h"
#include "app/logic/session/session_service.h"
#include "testing/fake_api/fake_api_state.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tervane::testing {

// Sessions of the started program over the world: a second account waits on the server, and a
// test signs accounts in and out, connects and lets the clock run.
class ProgramSessionTest : public ProgramWorldTest {
public:
    static inline const QString secondEmail = QStringLiteral("second@tervane.test");
    static inline const QString secondPassword = QStringLiteral("Second-pass-7");

    // Far more than a session's end may take on the fake clock (its stop waits 15 s, a state query
    // 3 s, the service probe 10 s): a wait past it has met a fault.
    static constexpr std::chrono::minutes sessionEndLimit{3};

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld([](FakeWebApi &server) {
            server.state().accounts.append(FakeAccount{secondEmail, secondPassword, true});
        }));
        startProgram();
    }

    void TearDown() override
    {
        dropMainShell();
        dropStore();
        closeWorld();
    }

    // Signs in and loads the account's proxies, as the main shell's session start does.
    void signIn(const QString &email = QString::fromLatin1(FakeApiState::sampleEmail),
                const QString &password = QString::fromLatin1(FakeApiState::samplePassword))
    {
        ASSERT_TRUE(finish(locator.get<app::AuthService>()->requestLogin(email, password, {})))
            << errors.join(u'\n').toStdString();
        finish(locator.get<app::SessionService>()->setAuthenticated());
        finish(locator.get<app::ProxyService>()->init(false));
        ASSERT_FALSE(locator.get<app::ProxyService>()->proxyList().isEmpty());
    }

    // Waits out the store's start (its check whether a VPN runs) and connects.
    void connect(app::ProxyStore &proxies)
    {
        ASSERT_TRUE(drive(*clock, [&] { return proxies.stateProxy() == shared::StateProxy::off; }));
        finish(proxies.onTapMainButtonAsync());
        ASSERT_EQ(proxies.stateProxy(), shared::StateProxy::on) << proxies.connectErrorMessage().toStdString();
    }

    // Lets every check the stores start (the adoption's connected check among them) run out.
    void runFor(std::chrono::milliseconds duration)
    {
        const auto until = clock->monotonicNow() + duration;
        const auto sentinel = clock->startTimer(duration, [] {});
        ASSERT_TRUE(drive(*clock, [&] { return clock->monotonicNow() >= until; }));
    }

    [[nodiscard]] bool daemonRuns()
    {
        return finish(app::ProxyVpnCore::create({.client = std::make_shared<app::SingboxCoreClient>(platform),
                                                 .clock = clock})
                          ->isConnected());
    }
};

} // namespace tervane::testing
