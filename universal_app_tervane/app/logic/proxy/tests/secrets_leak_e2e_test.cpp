// End to end over the program's own container: the fake web API, the test daemon, and the real
// preferences and local database in a temporary home, in the develop flavour (whose request log
// writes every request and answer). One signed-in use of the program (sign in, a local proxy with
// a password, a connection through a bought proxy and one through the local proxy, sign out) may
// leave no secret in the clear in any file under the home nor in anything the program logged.
#include "di/feature_billing_hook.h"
#include "di/feature_proxy_renewal_hook.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/proxy_vpn_engine.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "resources/app_platform_config.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/di/service_locator.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "tessel_singbox_client/platform/singbox_client.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeApiState;
using tervane::testing::runTask;

namespace {

// What the whole run wrote through the program's log and Qt's message handler.
QStringList *capturedMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedMessages)
        capturedMessages->append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

struct Secret {
    QString what;
    QString value;
};

// The secrets found in the clear in a text or file contents.
QStringList secretsIn(const QByteArray &contents, const QList<Secret> &secrets)
{
    QStringList found;
    for (const auto &secret : secrets) {
        if (contents.contains(secret.value.toUtf8()))
            found << secret.what;
    }
    return found;
}

class SecretsLeakTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        capturedMessages = &logged;
        previousHandler = qInstallMessageHandler(captureMessage);
        shared::Log::logger().setConsoleOutput(false);
        logConnection = QObject::connect(&shared::Log::logger(), &shared::AppLogger::recordAdded,
                                         [this](const shared::LogRecord &record) {
                                             logged << record.text << record.stackTrace;
                                         });

        ASSERT_NO_FATAL_FAILURE(openWorld());
    }

    void TearDown() override
    {
        closeWorld();
        QObject::disconnect(logConnection);
        qInstallMessageHandler(previousHandler);
        capturedMessages = nullptr;
    }

    // Every file below the home, read whole: the program's preferences, key file, database and
    // caches, whatever their names.
    QStringList leaksInFiles(const QList<Secret> &secrets) const
    {
        QStringList leaks;
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                leaks << QStringLiteral("unreadable ") + path;
                continue;
            }
            for (const auto &what : secretsIn(file.readAll(), secrets))
                leaks << what + QStringLiteral(" in ") + QDir(home.path()).relativeFilePath(path);
        }
        return leaks;
    }

    QStringList logged;
    QMetaObject::Connection logConnection;
};

} // namespace

TEST_F(SecretsLeakTest, ASignedInUseLeavesNoSecretInFilesOrTheLog)
{
    startProgram();
    // The developer's switch to the develop server: from here every request and answer is logged.
    if (locator().get<shared::RuntimeFlavor>()->flavor() != shared::Flavor::develop)
        runTask(locator().get<DebugService>()->switchToOppositeServer());
    ASSERT_EQ(locator().get<shared::RuntimeFlavor>()->flavor(), shared::Flavor::develop);

    const QString email = QString::fromLatin1(FakeApiState::sampleEmail);
    const QString password = QString::fromLatin1(FakeApiState::samplePassword);
    // The secrets the program holds once signed in, before the session starts: kept for the silent
    // re-login, and the session's tokens.
    QString accessToken;
    QString refreshToken;
    ASSERT_NO_FATAL_FAILURE(signIn(email, password, [&] {
        const auto preferences = locator().get<data::AppPreferences>();
        ASSERT_EQ(runTask(preferences->passwordUser()), password);
        accessToken = runTask(preferences->accessToken());
        refreshToken = runTask(preferences->refreshToken());
    }));
    ASSERT_FALSE(accessToken.isEmpty());
    ASSERT_FALSE(refreshToken.isEmpty());

    auto service = locator().get<ProxyService>();
    ASSERT_FALSE(service->proxyList().isEmpty());
    // Stamped as the local-proxy form stamps a new record; the database stores these as dates.
    domain::LocalProxyModel local = tervane::testing::homeRouter(tervane::testing::formStamp(clock->now()));
    const QString localPassword = QStringLiteral("Lp-9fQz7wX2mK4t");
    local = runTask(service->createLocalProxy(local, localPassword));
    ASSERT_FALSE(local.secretId.isEmpty());

    // A bought proxy through VLESS (its share link comes from the web API), then the local proxy.
    makeStore();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return store->stateProxy() == StateProxy::off; }));
    finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    store->selectLocalProxy(local);
    finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    ASSERT_EQ(daemon.calls(QStringLiteral("StartService")).size(), 2U);

    // Signing out as the settings page does.
    ASSERT_TRUE(runTask(locator().get<SettingsService>()->logout()));
    runTask(locator().get<SessionService>()->setUnauthorized());
    store->disposeControllers();
    store.reset();
    tervane::testing::waitForAnswers(*clock);

    const QList<Secret> secrets{
        {QStringLiteral("the account password"), password},
        {QStringLiteral("the local proxy's password"), localPassword},
        {QStringLiteral("the access token"), accessToken},
        {QStringLiteral("the refresh token"), refreshToken},
        // The user information of the VLESS and Shadowsocks share links and the password inside the
        // latter, and the bought proxies' own credentials.
        {QStringLiteral("a VLESS link's UUID"), QStringLiteral("8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b")},
        {QStringLiteral("a Shadowsocks link's user information"),
         QStringLiteral("Y2hhY2hhMjAtaWV0Zi1wb2x5MTMwNTpzczEwMS1zZWNyZXQ")},
        {QStringLiteral("a Shadowsocks password"), QStringLiteral("ss101-secret")},
        {QStringLiteral("a bought proxy's password"), QStringLiteral("p101-secret")},
    };
    // The run did log its requests, and did reach a VLESS configuration with the link in it.
    ASSERT_FALSE(logged.filter(QStringLiteral("POST ")).isEmpty());
    const auto starts = daemon.calls(QStringLiteral("StartService"));
    ASSERT_TRUE(QByteArray::fromStdString(starts.front().value("config", std::string()))
                    .contains("8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b"));

    EXPECT_EQ(leaksInFiles(secrets), QStringList());
    QStringList inLog;
    for (const auto &what : secretsIn(logged.join(u'\n').toUtf8(), secrets))
        inLog << what;
    EXPECT_EQ(inLog, QStringList()) << logged.join(u'\n').toStdString();
}
