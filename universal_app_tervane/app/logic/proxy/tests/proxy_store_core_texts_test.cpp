// What the program's desktop core never reports, and how the store words it: "unsupported
// platform" (the desktop core is always supported here), a connect failure without a message (the
// desktop core always gives its own text), and an error status while connected (the desktop core
// reports a failed session as stopped before its fault). Only a scripted engine can say these, so
// these cases alone fill the store's parts by hand; everything else runs over the program's own
// world (proxy_store_program_test.cpp and its neighbours).
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/tests/proxy_fakes.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using domain::SessionState;
using shared::StateProxy;
using tervane::testing::ProxyWorld;
using tervane::testing::purchasedProxy;
using tervane::testing::ScriptedVpnEngine;

namespace {

// A signed-in world with purchased proxy 12 current.
void signIn(ProxyWorld &world)
{
    world.setSession(SessionState::authenticated);
    world.proxies->active = {purchasedProxy(12)};
    world.finish(world.service->init(false));
}

} // namespace

TEST(ProxyStoreCoreTextsTest, FailuresOnlyAScriptedCoreReportsAreWordedInBothLanguages)
{
    struct Case {
        const char *name;
        ConnectFailure failure;
        QString english;
        QString russian;
    };
    for (const Case &c : {Case{"unsupported platform", {connect_failure_codes::unsupportedPlatform, QStringLiteral("x")},
                               QStringLiteral("Sing-box VPN is not supported on this platform"),
                               QStringLiteral("Sing-box VPN не поддерживается на этой платформе")},
                          Case{"a failure without a message", {connect_failure_codes::connectFailed, QString()},
                               QStringLiteral("Connection failed"), QStringLiteral("Не удалось подключиться")}}) {
        for (const shared::LocaleEnum locale : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
            SCOPED_TRACE(std::string(c.name) + (locale == shared::LocaleEnum::ru ? " (ru)" : " (en)"));
            ProxyWorld world;
            signIn(world);
            shared::LocalizationService localization;
            localization.setLocalizations(shared::AppLocalizations(locale));
            auto engine = std::make_shared<ScriptedVpnEngine>(world.clock);
            engine->connectResults = {c.failure};
            ProxyStore store({.proxyService = world.service.get(), .session = world.session.get(),
                              .localization = &localization, .engine = engine, .clock = world.clock});
            world.settle();
            ASSERT_EQ(store.stateProxy(), StateProxy::off);
            world.finish(store.onTapMainButtonAsync());
            EXPECT_EQ(store.stateProxy(), StateProxy::off);
            EXPECT_EQ(store.connectErrorMessage(), locale == shared::LocaleEnum::ru ? c.russian : c.english);
            store.disposeControllers();
            world.settle();
        }
    }
}

TEST(ProxyStoreCoreTextsTest, AnErrorStatusWhileConnectedTurnsTheButtonOffWithTheText)
{
    ProxyWorld world;
    signIn(world);
    auto engine = std::make_shared<ScriptedVpnEngine>(world.clock);
    ProxyStore store({.proxyService = world.service.get(), .session = world.session.get(), .engine = engine,
                      .clock = world.clock});
    world.settle();
    world.finish(store.onTapMainButtonAsync());
    ASSERT_EQ(store.stateProxy(), StateProxy::on);
    engine->emitStatus(ConnectionStatus::error);
    world.settle();
    EXPECT_EQ(store.stateProxy(), StateProxy::off);
    EXPECT_EQ(store.connectErrorMessage(), QStringLiteral("Connection failed"));
    EXPECT_TRUE(store.latencyMap().isEmpty());
    store.disposeControllers();
    world.settle();
}
