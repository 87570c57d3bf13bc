// The connect tab as a user meets it, end to end: a signed-in account on the fake web API, the
// program's own container and connect tab's store, the real core client against the test daemon,
// and the tab's views. A tap connects
// and the button turns to its connected look while the daemon holds the configuration; a second
// tap disconnects; a daemon that refuses the configuration leaves the failure on the tab.
//
// Setting TERVANE_CONNECT_SHOTS to a folder saves a picture of every state there.
#include "app/logic/connect_tab_format/connect_tab_format.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"
#include "app/logic/settings/settings_service.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/qml_harness/qml_harness.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <QColor>
#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)

using namespace std::chrono_literals;
using namespace tervane;
using namespace tervane::app;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

class ConnectTabWalkTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        // The selected proxy runs for 2 days and 5 hours more when the fake clock starts.
        ASSERT_NO_FATAL_FAILURE(openProgram([](FakeWebApi &server) {
            server.state().area<FakeProxyArea>().proxies[0].proxy["date_end"] = "2026-01-03T17:00:00.000Z";
        }));
    }

    void TearDown() override
    {
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
        // The tab goes before the store it reads.
        harness.loadInline("import QtQuick\nItem {}\n");
        closeWorld();
    }

    bool driveUntil(const std::function<bool()> &done) { return tervane::testing::drive(*clock, done); }

    // The signed-in session's proxy state, then the tab over it; the default protocol is the one
    // the user chose in the settings.
    QQuickItem *openConnectTab(TypeProxyEnum defaultProtocol = TypeProxyEnum::vless)
    {
        signInChoosing(defaultProtocol);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        makeStore();
        if (!driveUntil([&] { return store->stateProxy() == StateProxy::off; }))
            return nullptr;
        // The tab tells the time left by the same clock as the rest of the program.
        QQmlComponent probe(&harness.engine());
        probe.setData("import QtQml\nimport Tervane.Proxy\nQtObject { readonly property QtObject target: ConnectTabFormat }",
                      QUrl(QStringLiteral("qrc:/tests/format_probe.qml")));
        std::unique_ptr<QObject> probed(probe.create());
        if (auto *format = probed ? qobject_cast<ConnectTabFormat *>(probed->property("target").value<QObject *>()) : nullptr)
            format->setClock(clock);
        QQuickItem *home = harness.loadInline("import QtQuick\nimport Tervane.Proxy\nHomeScreen {}\n",
                                              {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store.get())}});
        EXPECT_NE(home, nullptr) << harness.warnings().join(u'\n').toStdString();
        return home;
    }

    QString text(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found ? found->property("text").toString() : QString();
    }
    void tapConnectButton() { harness.click(harness.find(QStringLiteral("connectButton"))); }
    // Lets the daemon answer what the store asked, then the views follow the store and are drawn.
    void settleViews()
    {
        tervane::testing::waitForAnswers(*clock);
        harness.settle();
    }
    void shoot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("TERVANE_CONNECT_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        harness.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    tervane::testing::QmlHarness harness{QSize(440, 900)};
};

} // namespace

TEST_F(ConnectTabWalkTest, ATapConnectsASecondTapDisconnects)
{
    ASSERT_NE(openConnectTab(), nullptr);
    settleViews();
    EXPECT_EQ(text("connectButtonTitle"), QStringLiteral("ON"));
    EXPECT_EQ(text("statusTitle"), QStringLiteral("No connection"));
    EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Tap the button to connect"));
    EXPECT_TRUE(harness.find(QStringLiteral("selectedProxyCard"))->isVisible());
    // The fake clock has moved on while the store loaded.
    EXPECT_TRUE(text("remainingText").startsWith(QStringLiteral("2 days "))) << text("remainingText").toStdString();
    shoot(QStringLiteral("1-off"));

    tapConnectButton();
    EXPECT_EQ(store->stateProxy(), StateProxy::pending);
    EXPECT_TRUE(harness.find(QStringLiteral("connectButtonPendingIcon"))->isVisible());
    shoot(QStringLiteral("2-pending"));

    ASSERT_TRUE(driveUntil([&] { return store->stateProxy() != StateProxy::pending; }));
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    settleViews();
    EXPECT_EQ(text("connectButtonTitle"), QStringLiteral("OFF"));
    EXPECT_EQ(text("connectButtonSubtitle"), QStringLiteral("DISABLE"));
    EXPECT_EQ(text("statusTitle"), QStringLiteral("Connected"));
    EXPECT_EQ(QColor(harness.find(QStringLiteral("connectButton"))->property("glowColor").toString()).rgba(),
              0xFFDE1E1Eu);
    // The daemon runs the configuration of the selected proxy.
    const auto starts = daemon.calls(QStringLiteral("StartService"));
    ASSERT_EQ(starts.size(), 1U);
    const Json config = Json::parse(starts.back().value("config", std::string()));
    bool hasVless = false;
    for (const auto &outbound : config["outbounds"])
        hasVless = hasVless || outbound.value("type", std::string()) == "vless";
    EXPECT_TRUE(hasVless);
    // Latencies arrive from the daemon's URL test.
    driveUntil([&] { return !store->isTestingLatency(); });
    settleViews();
    shoot(QStringLiteral("3-on"));

    tapConnectButton();
    ASSERT_TRUE(driveUntil([&] { return store->stateProxy() != StateProxy::pending; }));
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    settleViews();
    EXPECT_EQ(text("connectButtonTitle"), QStringLiteral("ON"));
    EXPECT_EQ(text("statusTitle"), QStringLiteral("No connection"));
    EXPECT_EQ(daemon.calls(QStringLiteral("StopService")).size(), 1U);
    shoot(QStringLiteral("4-off-again"));
}

TEST_F(ConnectTabWalkTest, ADaemonThatRefusesTheConfigurationLeavesTheFailureOnTheTab)
{
    ASSERT_NE(openConnectTab(), nullptr);
    daemon.setKnobs({{"startError", "configuration rejected: outbound vless-101 is invalid"}});
    tapConnectButton();
    ASSERT_TRUE(driveUntil([&] { return store->stateProxy() != StateProxy::pending; }));
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    settleViews();
    const QString failure = store->connectErrorMessage();
    ASSERT_FALSE(failure.isEmpty());
    EXPECT_EQ(text("statusSubtitle"), failure);
    EXPECT_EQ(harness.find(QStringLiteral("statusSubtitle"))->property("color").value<QColor>().rgba(), 0xFFE23A3Au);
    EXPECT_EQ(text("connectButtonTitle"), QStringLiteral("ON"));
    shoot(QStringLiteral("5-refused"));
}

TEST_F(ConnectTabWalkTest, AProxyChosenWhileConnectingIsTheOneTheDaemonUsesAndTheCardNames)
{
    // The second proxy exits over IPv4 like the first, so the running session only switches its
    // outbound; an exit of the other family connects anew, which the store tests hold. Nothing
    // has asked the backend for proxies yet.
    auto &second = api.state().area<FakeProxyArea>().proxies[1].proxy;
    second["ip"] = "198.51.100.12";
    second["ip_version"] = 4;
    second["ip_type"] = 1;
    ASSERT_NE(openConnectTab(), nullptr);
    ASSERT_EQ(proxyService()->proxyList().size(), 2);
    const domain::ProxyModel chosen = proxyService()->proxyList().at(1);
    ASSERT_NE(chosen.id, store->currentProxy().id);

    tapConnectButton();
    // The daemon is being configured for the first proxy when the user picks the second.
    ASSERT_TRUE(driveUntil([&] { return !daemon.calls(QStringLiteral("StartService")).empty(); }));
    ASSERT_EQ(store->stateProxy(), StateProxy::pending);
    store->selectCurrentProxy(chosen);
    ASSERT_TRUE(driveUntil([&] {
        if (store->stateProxy() != StateProxy::on)
            return false;
        const auto selections = daemon.calls(QStringLiteral("SelectOutbound"));
        return !selections.empty()
            && QString::fromStdString(selections.back().value("outboundTag", std::string()))
                   .endsWith(QStringLiteral("-%1").arg(chosen.id));
    })) << store->connectErrorMessage().toStdString();
    EXPECT_EQ(daemon.calls(QStringLiteral("StartService")).size(), 1U) << "an outbound switch, not a new session";
    EXPECT_EQ(store->currentProxy().id, chosen.id);
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());
    settleViews();
    EXPECT_EQ(text("proxyIp"), chosen.ip);
}

// The picker shows what the daemon routes through: a default protocol chosen in the settings while
// connected moves the running session to it, and with a local proxy in use nothing on the tab
// reaches a purchased proxy's outbound.
TEST_F(ConnectTabWalkTest, TheProtocolPickerFollowsTheProxyTheDaemonUses)
{
    // A local proxy of the user's own, beside the purchased ones.
    const auto own = tervane::testing::newOwnProxy({.name = QStringLiteral("Local 7"),
                                                    .host = QStringLiteral("127.0.0.1"),
                                                    .port = 8080,
                                                    .protocol = TypeProxyEnum::http,
                                                    .username = QStringLiteral("local7")},
                                                   tervane::testing::formStamp(clock->now()));
    (void)finish(proxyService()->createLocalProxy(own, QStringLiteral("local-password")));
    // The settings' own default protocol, HTTP.
    SettingsService &settings = *locator().get<SettingsService>();
    ASSERT_NE(openConnectTab(TypeProxyEnum::http), nullptr);
    tapConnectButton();
    ASSERT_TRUE(driveUntil([&] { return store->stateProxy() != StateProxy::pending; }));
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
    driveUntil([&] { return !store->isTestingLatency(); });

    // The user picks another protocol the proxy offers as the default in the settings.
    const domain::ProxyModel proxy = store->currentProxy();
    const TypeProxyEnum before = store->effectiveProtocol();
    TypeProxyEnum chosen = TypeProxyEnum::none;
    for (const TypeProxyEnum offered : store->availableProtocolsForCurrent()) {
        if (offered != before && (offered == TypeProxyEnum::http || offered == TypeProxyEnum::socks))
            chosen = offered;
    }
    ASSERT_NE(chosen, TypeProxyEnum::none) << "the sample proxy offers HTTP and SOCKS5";
    const QString tag = SingboxConfigBuilder::outboundTag(proxy, chosen);
    (void)finish(settings.changeProtocol(chosen));
    ASSERT_TRUE(driveUntil([&] {
        const auto selections = daemon.calls(QStringLiteral("SelectOutbound"));
        return !selections.empty()
            && QString::fromStdString(selections.back().value("outboundTag", std::string())) == tag;
    })) << "the daemon is asked for " << tag.toStdString();
    EXPECT_EQ(daemon.calls(QStringLiteral("StartService")).size(), 1U) << "an outbound switch, not a new session";
    EXPECT_EQ(store->effectiveProtocol(), chosen);
    settleViews();
    QStringList effective;
    for (QQuickItem *cell : harness.findAll(QStringLiteral("protocolCell"))) {
        if (cell->isVisible() && cell->property("isEffective").toBool())
            effective << cell->property("label").toString();
    }
    EXPECT_EQ(effective, QStringList{shared::label(chosen)});

    // The local proxy becomes the one in use: connected anew through it.
    store->selectLocalProxy(proxyService()->localProxyList().first());
    ASSERT_TRUE(driveUntil([&] {
        return daemon.calls(QStringLiteral("StartService")).size() == 2 && store->stateProxy() == StateProxy::on;
    })) << store->connectErrorMessage().toStdString();
    ASSERT_TRUE(store->usesLocalProxy());
    settleViews();
    EXPECT_FALSE(harness.find(QStringLiteral("protocolPicker"))->isVisible());
    for (QQuickItem *cell : harness.findAll(QStringLiteral("protocolCell")))
        EXPECT_FALSE(cell->isVisible());
    EXPECT_TRUE(store->availableProtocolsForCurrent().isEmpty());

    // Nothing asks the daemon for a purchased proxy's outbound or latency any more.
    const auto selectionsBefore = daemon.calls(QStringLiteral("SelectOutbound")).size();
    const auto testsBefore = daemon.calls(QStringLiteral("URLTest")).size();
    for (const TypeProxyEnum protocol : {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::vless})
        store->selectProtocol(protocol);
    store->testCurrentCountryLatency();
    (void)finish(settings.changeProtocol(before));
    settleViews();
    EXPECT_EQ(daemon.calls(QStringLiteral("SelectOutbound")).size(), selectionsBefore);
    EXPECT_EQ(daemon.calls(QStringLiteral("URLTest")).size(), testsBefore);
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_TRUE(store->usesLocalProxy());
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());
}
