/*
 * Puts session, proxy state, VPN engine and connect store together on the signed-in world. The
 * store holds raw pointers to the session and the proxy service, so both must outlive it, and
 * teardown follows that order. A derived test calls start() before buildStore(), which uses the
 * repository and platform made there.
 */
#pragma once

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "app/logic/proxy/tests/signed_in_proxy_world.h"
#include "app/logic/session/session_service.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <gtest/gtest.h>

#include <memory>

namespace tervane::testing {

// A signed-in session over the fake web API whose proxy store connects through the test daemon.
class SignedInStoreTest : public ::testing::Test, protected SignedInProxyWorld {
protected:
    void TearDown() override
    {
        // The store is null when a test ended before buildStore() created it.
        if (store)
            store->disposeControllers();
        store.reset();
        service.reset();
        session.reset();
        stop();
    }

    // Loads the account's proxies and builds the store over them; it settles `off`.
    void buildStore()
    {
        session = std::make_shared<app::SessionService>(useCases());
        finish(session->setAuthenticated());
        service = std::make_shared<app::ProxyService>(requests, useCases(), clock);
        finish(service->init(false));
        auto engine = std::make_shared<app::ProxyVpnEngine>(
            app::ProxyVpnCore::create({.client = std::make_shared<app::SingboxCoreClient>(platform), .clock = clock}),
            nullptr);
        store = std::make_unique<app::ProxyStore>(app::ProxyStore::Dependencies{
            .proxyService = service.get(),
            .session = session.get(),
            .defaultProtocol = [] { return shared::TypeProxyEnum::vless; },
            .engine = engine,
            .clock = clock,
        });
        // Drives the fake clock until the store settles; on failure only buildStore() returns,
        // with the store already built.
        ASSERT_TRUE(drive(*clock, [&] { return store->stateProxy() == shared::StateProxy::off; }));
    }

    // Declared before the store, so default destruction also removes the store first.
    std::shared_ptr<app::SessionService> session;
    std::shared_ptr<app::ProxyService> service;
    std::unique_ptr<app::ProxyStore> store;
};

} // namespace tervane::testing
