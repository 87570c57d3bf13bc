#pragma once

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_service.h"
#include "testing/program/program_fixture.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace tervane::testing {

// The program over the test's seams (ProgramFixture) as a test fixture: its members and steps under
// the same names, a step that fails failing the test. The window is a choice of the test's class
// (`ProgramTest(Face::window)`); the session is opened by the test with signIn or enterAsGuest,
// and a test without shells (`openProgram`) signs accounts in and out, connects and lets the
// clock run.
class ProgramTest : public ::testing::Test, protected ProgramFixture {
public:
    // A second account on the server (`addSecondAccount`), for a test that signs one account out
    // and another in.
    static inline const QString secondEmail = QStringLiteral("second@tervane.test");
    static inline const QString secondPassword = QStringLiteral("Second-pass-7");
    static void addSecondAccount(FakeWebApi &server)
    {
        server.state().accounts.append(FakeAccount{secondEmail, secondPassword, true});
    }

    // Far more than a session's end may take on the fake clock (its stop waits 15 s, a state query
    // 3 s, the service probe 10 s): a wait past it has met a fault.
    static constexpr std::chrono::minutes sessionEndLimit{3};

protected:
    ProgramTest() = default;
    explicit ProgramTest(Face face)
        : ProgramFixture(Options{.face = face})
    {
    }

    // The fixture's one teardown; a test with more to end first ends it, then calls closeWorld.
    void TearDown() override { closeWorld(); }

    // `serverSetUp` adds routes and accounts before the fake web API starts.
    void openWorld(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        ASSERT_TRUE(ProgramFixture::openWorld(serverSetUp));
    }

    // The program made for the desktop or a phone and started, with its root view and shells open on
    // the first page.
    void openShells(const std::function<void(FakeWebApi &)> &serverSetUp = {}, bool isDesktop = true)
    {
        platformConfig = formFactor(isDesktop);
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        startProgram();
        openShellsOn();
    }

    void signIn(const QString &email = QString::fromLatin1(FakeApiState::sampleEmail),
                const QString &password = QString::fromLatin1(FakeApiState::samplePassword),
                const std::function<void()> &beforeSession = {})
    {
        ASSERT_TRUE(ProgramFixture::signIn(email, password, beforeSession)) << errors.join(u'\n').toStdString();
    }
    void enterAsGuest() { ASSERT_TRUE(ProgramFixture::enterAsGuest()); }
    void openMainShell() { ASSERT_TRUE(ProgramFixture::openMainShell()); }

    // The program made and started without its shells, over the fake web API whose data
    // `serverSetUp` changes first.
    void openProgram(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        startProgram();
    }

    // Signs the sample account in; `defaultProtocol` is the one the user chose in the settings
    // before.
    void signInChoosing(shared::TypeProxyEnum defaultProtocol)
    {
        bool changed = false;
        ASSERT_NO_FATAL_FAILURE(signIn(
            QString::fromLatin1(FakeApiState::sampleEmail), QString::fromLatin1(FakeApiState::samplePassword), [&] {
                changed = finish(locator().get<app::SettingsService>()->changeProtocol(defaultProtocol)).has_value();
            }));
        ASSERT_TRUE(changed);
    }

    // Signs in (VLESS chosen) and builds the connect tab's store (`store`); it settles `off`.
    void buildStore()
    {
        ASSERT_NO_FATAL_FAILURE(signInChoosing(shared::TypeProxyEnum::vless));
        makeStore();
        ASSERT_TRUE(drive(*clock, [&] { return store->stateProxy() == shared::StateProxy::off; }));
    }

    // The program's proxy state, which the stores read.
    [[nodiscard]] std::shared_ptr<app::ProxyService> proxyService() const
    {
        return program->locator().get<app::ProxyService>();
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

    // Whether the test daemon runs a VPN, as the core client sees it.
    [[nodiscard]] bool daemonRuns()
    {
        return finish(app::ProxyVpnCore::create({.client = std::make_shared<app::SingboxCoreClient>(platform),
                                                 .clock = clock})
                          ->isConnected());
    }

    // The desktop program with the sample account signed in, its server data changed first by
    // `serverSetUp`, then at `location` when one is given.
    void openSignedIn(const std::function<void(FakeWebApi &)> &serverSetUp = {}, const QString &location = {})
    {
        ASSERT_NO_FATAL_FAILURE(openShells(serverSetUp));
        ASSERT_NO_FATAL_FAILURE(signIn());
        if (!location.isEmpty())
            router()->go(location);
    }
};

} // namespace tervane::testing
