// The user's own proxies across starts of the program's own container, with the real preferences
// and local database in a temporary home: a reset configuration folder (the preferences file gone,
// the database intact) deletes none of them; each lists, and one whose password went with the
// file asks for it when it is used.
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"
#include "app/logic/session/session_service.h"
#include "data/preferences/app_preferences.h"
#include "shared/l10n/localization.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::runTask;

namespace {

class OwnProxyRestartTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openWorld()); }
    domain::LocalProxyModel ownProxy(const QString &name, domain::LocalProxyAuthenticationMethod method) const
    {
        return tervane::testing::newOwnProxy(
            {.name = name,
             .host = QStringLiteral("192.0.2.44"),
             .port = 1080,
             .protocol = TypeProxyEnum::socks,
             .authenticationMethod = method,
             .username = method == domain::LocalProxyAuthenticationMethod::ipAddress ? QString() : name},
            tervane::testing::formStamp(clock->now()));
    }
};

} // namespace

TEST_F(OwnProxyRestartTest, AResetPreferencesFileDeletesNoOwnProxy)
{
    startProgram();
    auto service = locator().get<ProxyService>();
    const auto office = runTask(service->createLocalProxy(
        ownProxy(QStringLiteral("Office"), domain::LocalProxyAuthenticationMethod::credentials),
        QStringLiteral("office-pw")));
    const auto router = runTask(service->createLocalProxy(
        ownProxy(QStringLiteral("Router"), domain::LocalProxyAuthenticationMethod::ipAddress), QString()));
    service.reset();

    // The next start, after ~/.config was reset.
    restartProgram();
    ASSERT_TRUE(
        QFile::remove(QDir(data::AppPreferences::defaultDirectory()).filePath(QStringLiteral("preferences.json"))));
    startProgram();
    QCoreApplication::processEvents();
    finish(locator().get<SessionService>()->enterGuestMode());
    service = locator().get<ProxyService>();
    finish(service->fetchLocalProxies());
    QList<qint64> listed;
    for (const auto &proxy : service->localProxyList())
        listed.append(proxy.localId);
    EXPECT_EQ(listed, (QList<qint64>{office.localId, router.localId}));

    // Used, the proxy whose password went with the file asks for it.
    makeStore();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
    store->selectLocalProxy(service->localProxyList().first());
    finish(store->onTapMainButtonAsync());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_TRUE(store->connectErrorMessage().contains(QStringLiteral("enter its password")))
        << store->connectErrorMessage().toStdString();
    EXPECT_TRUE(daemon.calls(QStringLiteral("StartService")).empty());
}
