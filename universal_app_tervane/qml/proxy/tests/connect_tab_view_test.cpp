// The connect tab's views over the main shell's stores of the program's own wiring: the sample
// account on the fake web API with a purchased proxy in front, the test daemon behind the VPN, the
// fake clock. The button's four looks, the card's status, actions and selected proxy, the
// protocol picker, the developer strip and the phone logo's developer dialog, in both languages
// and both layouts; then the proxy rows on their own. Any QML warning fails the test.
#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/design/design_system.h"
#include "app/logic/connect_tab_format/connect_tab_format.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/navigation/navigation_service.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_view_test.h"
#include "shared/l10n/localization.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/wire_proxy.h"
#include "testing/qml_harness/keyboard_walk.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"
#include "testing/support/fake_clock.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <QAccessible>
#include <QColor>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)
// The developer strip and dialog are loaded by address from the settings module.
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)

using namespace tervane;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeFault;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

// Where the world's clock starts.
const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
constexpr qint64 proxyId = 12;

// The purchased proxy the tab selects (the first of the account's list), in the fake web API's
// wire form: HTTP, SOCKS5 and VLESS, ending in 2 days and 5 hours (with the better part of an
// hour to spare for the clock's moves while the program loads).
Json purchasedProxy()
{
    return tervane::testing::wireProxy(
        {.id = proxyId,
         .ip = "203.0.113.12",
         .ipType = 2,
         .portHttp = 8080,
         .username = "alice",
         .password = "s3cret",
         .orderId = 4711,
         .dateStart = "2025-12-01T10:30:00.000Z",
         .dateEnd = now.addDays(2).addSecs(5 * 3600 + 55 * 60).toString(Qt::ISODateWithMs).toStdString(),
         .vless = true});
}

// An own proxy as the user adds it.
domain::LocalProxyModel ownProxy(const char *name, const char *host, TypeProxyEnum protocol)
{
    return tervane::testing::newOwnProxy({.name = QString::fromLatin1(name),
                                          .host = QString::fromLatin1(host),
                                          .port = 1080,
                                          .protocol = protocol,
                                          .username = QStringLiteral("router-user")},
                                         now.toString(Qt::ISODateWithMs));
}

// The item's visibility as drawn (its own and its ancestors').
bool shownIn(const tervane::testing::QmlHarness &harness, const char *objectName)
{
    QQuickItem *found = harness.find(QString::fromLatin1(objectName));
    return found != nullptr && found->isVisible() && found->width() > 0;
}
QString textIn(const tervane::testing::QmlHarness &harness, const char *objectName)
{
    QQuickItem *found = tervane::testing::expectItem(harness, objectName);
    return found ? found->property("text").toString() : QString();
}

class ConnectTabViewTest : public tervane::testing::ProgramViewTest {
protected:
    ConnectTabViewTest()
        : ProgramViewTest(QSize(440, 960))
    {
    }

    // The account's purchased proxies while the server has taken them away.
    QList<tervane::testing::FakeProxyEntry> removedProxies;
    std::optional<qint64> lastPrompt;

    void TearDown() override
    {
        closeViews();
        // A prompt still open is approved and the connect ends, so nothing of it outlives the test.
        if (lastPrompt && mainShell) {
            daemon.releasePkexec();
            settleUntil([&] { return store().stateProxy() != StateProxy::pending; });
        }
        closeWorld();
    }

    // The signed-in sample account with the purchased proxy first in its list (`serverSetUp`
    // changes the server's data further), its main shell open and the tab's store settled.
    void openSignedInTab(const std::function<void(FakeWebApi &)> &serverSetUp = {}, bool isDesktop = true)
    {
        ASSERT_NO_FATAL_FAILURE(openShells(
            [&serverSetUp](FakeWebApi &server) {
                server.state().area<FakeProxyArea>().proxies.prepend({QStringLiteral("active"), purchasedProxy()});
                if (serverSetUp)
                    serverSetUp(server);
            },
            isDesktop));
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(prepareViews());
    }
    // The sample account without purchased proxies.
    void openSignedInWithoutProxies()
    {
        ASSERT_NO_FATAL_FAILURE(
            openShells([](FakeWebApi &server) { server.state().area<FakeProxyArea>().proxies.clear(); }));
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(prepareViews());
    }
    void openGuestTab()
    {
        ASSERT_NO_FATAL_FAILURE(openShells());
        ASSERT_NO_FATAL_FAILURE(enterAsGuest());
        ASSERT_NO_FATAL_FAILURE(prepareViews());
    }

    // The store's start (its check whether a VPN runs) is over, and the tab's formatter tells the
    // time by the world's clock.
    void prepareViews()
    {
        ASSERT_TRUE(settleUntil([&] { return store().stateProxy() != StateProxy::pending; }));
        ASSERT_TRUE(tervane::testing::waitForAnswers(*clock));
        auto *format = tervane::testing::qmlSingleton<app::ConnectTabFormat>(harness, "Tervane.Proxy", "ConnectTabFormat");
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
    }

    app::ProxyStore &store() { return *stores().proxyStore(); }
    app::DebugStore &debug() { return *stores().debugStore(); }
    std::shared_ptr<app::ProxyService> service() { return locator().get<app::ProxyService>(); }

    // The program's language, which the store's texts follow, and the views'.
    void setLanguage(const char *language)
    {
        const QString code = QString::fromLatin1(language);
        locator().get<shared::LocalizationService>()->setLocalizations(shared::AppLocalizations::forLanguageCode(code));
        app::setDesignSystemLanguage(harness.engine(), code);
        harness.settle();
    }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    QQuickItem *loadHome()
    {
        QQuickItem *root = harness.loadInline("import QtQuick\nimport Tervane.Proxy\nHomeScreen {}\n",
                                              {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    // The tab with developer mode, and the window's overlays where its dialog shows.
    QQuickItem *loadHomeWithDeveloperMode()
    {
        navigation().setRootViewAttached(true);
        const QByteArray qml = "import QtQuick\nimport Tervane.Proxy\nimport Tervane.Shell\n"
                               "Item {\n"
                               "  id: host\n"
                               "  property ProxyStore store\n"
                               "  property DebugStore debugStore\n"
                               "  property LogoStoreFactory logoStoreFactory\n"
                               "  property NavigationService navigation\n"
                               "  HomeScreen {\n"
                               "    anchors.fill: parent\n"
                               "    store: host.store\n"
                               "    debugStore: host.debugStore\n"
                               "    logoStoreFactory: host.logoStoreFactory\n"
                               "    navigation: host.navigation\n"
                               "  }\n"
                               "  OverlayLayer { anchors.fill: parent; navigation: host.navigation }\n"
                               "}\n";
        QQuickItem *root = harness.loadInline(
            qml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())},
                  {QStringLiteral("debugStore"), QVariant::fromValue<QObject *>(&debug())},
                  {QStringLiteral("logoStoreFactory"), QVariant::fromValue<QObject *>(stores().logoStoreFactory())},
                  {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
                  {QStringLiteral("width"), 440},
                  {QStringLiteral("height"), 960}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }

    // --- the ways the program reaches each state ---

    // The program runs until `done` holds, and the views follow.
    bool settle(const std::function<bool()> &done)
    {
        const bool held = settleUntil(done);
        harness.settle();
        return held;
    }
    bool settledIn(StateProxy state)
    {
        return settle([&] { return store().stateProxy() == state; });
    }
    // Every state the store passes through while `step` runs, in order. A tap sets pending at once,
    // but the views' settling after it runs the events the test daemon has answered meanwhile: a
    // quick disconnect may already be over when the step returns.
    QList<StateProxy> statesDuring(const std::function<void()> &step)
    {
        QList<StateProxy> passed;
        const QMetaObject::Connection watch = QObject::connect(
            &store(), &app::ProxyStore::stateProxyChanged, [&] { passed << store().stateProxy(); });
        step();
        QObject::disconnect(watch);
        return passed;
    }
    // The button's own road: a tap connects or disconnects, and the program runs until it ends.
    void tapMainButton()
    {
        harness.click(harness.find(QStringLiteral("connectButton")));
        ASSERT_TRUE(settle([&] { return store().stateProxy() != StateProxy::pending; }))
            << store().connectErrorMessage().toStdString();
    }
    // Connects (off → on) and waits out the latency test that follows.
    void connect()
    {
        finish(store().onTapMainButtonAsync());
        ASSERT_EQ(store().stateProxy(), StateProxy::on) << store().connectErrorMessage().toStdString();
        ASSERT_TRUE(settle([&] { return !store().isTestingLatency(); }));
    }
    // The server takes the account's purchased proxies away, or gives them back, and the list is
    // loaded again: without them nothing is selected.
    void setProxiesOnServer(bool present)
    {
        auto &proxies = api.state().area<FakeProxyArea>().proxies;
        if (present) {
            proxies = removedProxies;
        } else {
            removedProxies = proxies;
            proxies.clear();
        }
        finish(service()->init(false));
        harness.settle();
    }
    // The connect asks for the system password (the service is not running) and nobody answers.
    void connectIntoPrompt()
    {
        daemon.killService();
        daemon.holdPkexec();
        store().onTapMainButton();
        ASSERT_TRUE(settle([&] {
            const auto prompt = daemon.heldPkexecPid();
            return prompt.has_value() && prompt != lastPrompt;
        }));
        lastPrompt = daemon.heldPkexecPid();
        ASSERT_EQ(store().stateProxy(), StateProxy::pending);
    }
    // From any state the signed-in tab with its purchased proxy has, to `target`: off with the
    // proxy selected first (the prompt approved, a connection ended, the proxies back), then on
    // (connected), pending (the password prompt open) or disabled (no proxies left).
    void reach(StateProxy target)
    {
        if (store().stateProxy() == StateProxy::pending) {
            daemon.releasePkexec();
            ASSERT_TRUE(settle([&] { return store().stateProxy() != StateProxy::pending; }));
        }
        if (store().stateProxy() == StateProxy::on)
            finish(store().onTapMainButtonAsync());
        if (store().stateProxy() == StateProxy::disabled)
            setProxiesOnServer(true);
        ASSERT_TRUE(settledIn(StateProxy::off)) << shared::enumName(store().stateProxy()).toStdString();
        switch (target) {
        case StateProxy::off:
            break;
        case StateProxy::on:
            ASSERT_NO_FATAL_FAILURE(connect());
            break;
        case StateProxy::pending:
            ASSERT_NO_FATAL_FAILURE(connectIntoPrompt());
            break;
        case StateProxy::disabled:
            setProxiesOnServer(false);
            ASSERT_TRUE(settledIn(StateProxy::disabled));
            break;
        }
        harness.settle();
    }
    // The next load of the account's proxies (the session's first load, as the program runs it
    // again) waits for the server's answer until `answerHeldLoad`.
    std::shared_ptr<tervane::testing::Outcome<void>> startHeldLoad()
    {
        api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/proxies")).count(1));
        const qsizetype held = api.heldCount();
        auto load = tervane::testing::start(service()->init(false));
        // The clock stands still while the server holds the answer: the request does not time out.
        EXPECT_TRUE(answered([&] { return api.heldCount() > held; }));
        harness.settle();
        EXPECT_TRUE(store().isInitProxy());
        return load;
    }
    void answerHeldLoad(const std::shared_ptr<tervane::testing::Outcome<void>> &load)
    {
        api.releaseHeld();
        ASSERT_TRUE(answered([&] { return load->done; }));
        harness.settle();
        load->rethrow();
    }
    [[nodiscard]] std::size_t daemonCalls(const char *method) const
    {
        return daemon.calls(QString::fromLatin1(method)).size();
    }

    // --- the views ---

    QQuickItem *item(const char *objectName) { return tervane::testing::expectItem(harness, objectName); }
    bool shown(const char *objectName) { return shownIn(harness, objectName); }
    QString text(const char *objectName) { return textIn(harness, objectName); }
    // The visible items of that name, left to right.
    QList<QQuickItem *> visibleAll(const char *objectName)
    {
        QList<QQuickItem *> visible = ProgramViewTest::visibleAll(objectName);
        std::sort(visible.begin(), visible.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
        return visible;
    }
};

TEST_F(ConnectTabViewTest, TheButtonShowsEachStateAndEveryTapGoesToTheStore)
{
    struct Case {
        StateProxy state;
        const char *language;
        const char *title;
        const char *subtitle;
        bool pending;
        QRgb textColor;
        std::optional<QRgb> glow;
        QRgb darkTone;
    };
    const Case cases[] = {
        {StateProxy::off, "en", "ON", "ENABLE", false, 0xFFFFFFFF, 0xFF93DE1E, 0xFF557326},
        {StateProxy::on, "en", "OFF", "DISABLE", false, 0xFFFFFFFF, 0xFFDE1E1E, 0xFF732626},
        {StateProxy::disabled, "en", "ON", "ENABLE", false, 0xFF5C626D, std::nullopt, 0xFF735926},
        {StateProxy::pending, "en", "", "", true, 0xFFFFFFFF, 0xFF93DE1E, 0xFF557326},
        {StateProxy::off, "ru", "ON", "ВКЛЮЧИТЬ", false, 0xFFFFFFFF, 0xFF93DE1E, 0xFF557326},
        {StateProxy::on, "ru", "OFF", "ОТКЛЮЧИТЬ", false, 0xFFFFFFFF, 0xFFDE1E1E, 0xFF732626},
        {StateProxy::disabled, "ru", "ON", "ВКЛЮЧИТЬ", false, 0xFF5C626D, std::nullopt, 0xFF735926},
    };
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    ASSERT_NE(loadHome(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << shared::enumName(c.state).toStdString() << " " << c.language);
        ASSERT_NO_FATAL_FAILURE(reach(c.state));
        setLanguage(c.language);
        QQuickItem *button = item("connectButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(shown("connectButtonLabels"), !c.pending);
        EXPECT_EQ(shown("connectButtonPendingIcon"), c.pending);
        if (!c.pending) {
            EXPECT_EQ(text("connectButtonTitle"), QString::fromUtf8(c.title));
            EXPECT_EQ(text("connectButtonSubtitle"), QString::fromUtf8(c.subtitle));
            EXPECT_EQ(item("connectButtonTitle")->property("color").value<QColor>().rgba(), c.textColor);
        }
        const QVariant glow = button->property("glowColor");
        if (c.glow)
            EXPECT_EQ(QColor(glow.toString()).rgba(), *c.glow);
        else
            EXPECT_TRUE(glow.isNull());
        EXPECT_EQ(button->property("darkTone").value<QColor>().rgba(), c.darkTone);

        // Every state forwards the tap; the store alone decides that disabled and pending do nothing.
        const std::size_t starts = daemonCalls("StartService");
        const std::size_t stops = daemonCalls("StopService");
        const qsizetype prompts = daemon.pkexecCalls().size();
        const QList<StateProxy> passed = statesDuring([&] { harness.click(button); });
        switch (c.state) {
        case StateProxy::off:
            EXPECT_EQ(passed.value(0), StateProxy::pending) << "the tap connects";
            EXPECT_TRUE(settledIn(StateProxy::on)) << store().connectErrorMessage().toStdString();
            EXPECT_EQ(daemonCalls("StartService"), starts + 1);
            break;
        case StateProxy::on:
            EXPECT_EQ(passed.value(0), StateProxy::pending) << "the tap disconnects";
            EXPECT_TRUE(settledIn(StateProxy::off));
            EXPECT_EQ(daemonCalls("StopService"), stops + 1);
            break;
        case StateProxy::disabled:
        case StateProxy::pending:
            tervane::testing::processPostedEvents();
            harness.settle();
            EXPECT_EQ(store().stateProxy(), c.state);
            EXPECT_TRUE(passed.isEmpty());
            EXPECT_EQ(daemonCalls("StartService"), starts);
            EXPECT_EQ(daemon.pkexecCalls().size(), prompts);
            break;
        }
    }
}

// A scene with a running animation is drawn again at display rate: at rest the tab must have none.
TEST_F(ConnectTabViewTest, AtRestNothingAnimatesAndThePendingIconTurnsOnlyWhileItCanBeSeen)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    ASSERT_NE(loadHome(), nullptr);
    const auto turning = [this] {
        const QStringList running = harness.runningAnimations();
        return std::any_of(running.cbegin(), running.cend(),
                           [](const QString &animation) { return animation.endsWith(u" in connectButton"); });
    };
    for (const StateProxy state : {StateProxy::off, StateProxy::on, StateProxy::disabled}) {
        SCOPED_TRACE(shared::enumName(state).toStdString());
        ASSERT_NO_FATAL_FAILURE(reach(state));
        EXPECT_EQ(harness.runningAnimations(), QStringList()) << harness.runningAnimations().join(u'\n').toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::pending));
    EXPECT_TRUE(turning());
    // A minimised or hidden window shows nothing, so nothing turns there.
    harness.window().showMinimized();
    harness.settle();
    EXPECT_EQ(harness.runningAnimations(), QStringList());
    harness.window().hide();
    harness.settle();
    EXPECT_EQ(harness.runningAnimations(), QStringList());
    harness.window().showNormal();
    harness.settle();
    EXPECT_TRUE(turning());

    // The first load's placeholders sweep while shown, and stop with them.
    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::on));
    const auto load = startHeldLoad();
    harness.settle();
    EXPECT_FALSE(harness.runningAnimations().isEmpty());
    ASSERT_NO_FATAL_FAILURE(answerHeldLoad(load));
    ASSERT_TRUE(settle([&] { return !store().isTestingLatency(); }));
    EXPECT_EQ(harness.runningAnimations(), QStringList()) << harness.runningAnimations().join(u'\n').toStdString();
}

TEST_F(ConnectTabViewTest, TheIpHeaderShowsTheAddressADashOrAnEmptyBoxWhileLoading)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab([](FakeWebApi &server) {
        server.route(QStringLiteral("GET"), QStringLiteral("ip-info"), [](const tervane::testing::FakeRequest &) {
            return tervane::testing::FakeResponse::json({{"ip", "198.51.100.7"}, {"country_code", "NL"}});
        });
    }));
    ASSERT_NE(loadHome(), nullptr);
    ASSERT_TRUE(settle([&] { return store().displayedIp() == QStringLiteral("198.51.100.7"); }));
    EXPECT_EQ(text("ipTitle"), QStringLiteral("Your IP"));
    EXPECT_EQ(text("ipValue"), QStringLiteral("198.51.100.7"));
    // The lookup named the country too.
    EXPECT_TRUE(shown("ipCountryRow"));

    // A disconnect forgets the address and looks it up again; until the answer comes neither
    // the address nor its country is known.
    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::on));
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/ip-info")).count(1));
    finish(store().onTapMainButtonAsync());
    ASSERT_TRUE(answered([&] { return api.heldCount() == 1; }));
    harness.settle();
    setLanguage("ru");
    EXPECT_EQ(text("ipTitle"), QStringLiteral("Ваш IP"));
    EXPECT_EQ(text("ipValue"), QStringLiteral("—"));
    EXPECT_FALSE(shown("ipCountryRow"));

    const auto load = startHeldLoad();
    EXPECT_FALSE(shown("ipValue"));
    EXPECT_EQ(item("showIpWidget")->height(), 65);
    EXPECT_TRUE(shown("currentProxyShimmer"));
    EXPECT_FALSE(shown("statusBlock"));
    ASSERT_NO_FATAL_FAILURE(answerHeldLoad(load));
}

TEST_F(ConnectTabViewTest, TheStatusLineShowsTheStateTheSubtitleTheFailureAndTheSpeed)
{
    // While connected the daemon reports 12.35 MB a second (a reading every 100 ms); the program
    // opens its readings' stream as it starts.
    const nlohmann::json speed{{"downlinkPerTick", 1235000}, {"statusIntervalMs", 100}};
    daemon.setKnobs(speed);
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    ASSERT_NE(loadHome(), nullptr);
    EXPECT_EQ(text("statusTitle"), QStringLiteral("No connection"));
    EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Tap the button to connect"));
    EXPECT_EQ(item("statusSubtitle")->property("color").value<QColor>().rgba(), 0xFFCBCBCBu);
    EXPECT_FALSE(shown("connectionSpeed"));

    // A failed connect (the daemon refuses the configuration): back to off with the store's
    // message in red.
    nlohmann::json refusing = speed;
    refusing["startError"] = "configuration rejected";
    daemon.setKnobs(refusing);
    ASSERT_NO_FATAL_FAILURE(tapMainButton());
    ASSERT_EQ(store().stateProxy(), StateProxy::off);
    const QString failure = store().connectErrorMessage();
    ASSERT_FALSE(failure.isEmpty());
    EXPECT_EQ(text("statusSubtitle"), failure);
    EXPECT_EQ(item("statusSubtitle")->property("color").value<QColor>().rgba(), 0xFFE23A3Au);
    EXPECT_EQ(item("indicatorDot")->property("outerColor").value<QColor>().rgba(), 0xFFFF3F3Fu);

    // The message shows only while off.
    daemon.setKnobs(speed);
    setLanguage("ru");
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(answered([&] { return store().connectionSpeedText() == QStringLiteral("12.35"); }))
        << store().connectionSpeedText().toStdString();
    harness.settle();
    EXPECT_EQ(text("statusTitle"), QStringLiteral("Подключено"));
    EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Скорость подключения"));
    EXPECT_EQ(text("connectionSpeed"), QStringLiteral("12.35 Mbit/s"));
    EXPECT_EQ(item("indicatorDot")->property("outerColor").value<QColor>().rgba(), 0xFF93DE1Eu);

    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::disabled));
    EXPECT_FALSE(store().hasSelectedProxy());
    EXPECT_FALSE(shown("connectionSpeed"));
    EXPECT_EQ(text("statusTitle"), QStringLiteral("Нет подключения"));
    EXPECT_EQ(item("indicatorDot")->property("outerColor").value<QColor>().rgba(), 0xFFDEB41Eu);
}

// The accounts the card is shown for without a selection.
enum class Account {
    guest,
    userWithoutProxies,
    // Signed in without purchased proxies, with an own proxy that is not in use.
    userWithOwnProxy,
};

struct CardCase {
    const char *name;
    Account account;
    const char *primary;
    const char *subtitle;
    bool secondAdd;
    const char *primarySignal;
    const char *russianPrimary;
};

class ConnectTabCardTest : public ConnectTabViewTest, public ::testing::WithParamInterface<CardCase> {
protected:
    void openAccount(Account account)
    {
        switch (account) {
        case Account::guest:
            ASSERT_NO_FATAL_FAILURE(openGuestTab());
            break;
        case Account::userWithoutProxies:
            ASSERT_NO_FATAL_FAILURE(openSignedInWithoutProxies());
            break;
        case Account::userWithOwnProxy:
            ASSERT_NO_FATAL_FAILURE(openSignedInWithoutProxies());
            finish(service()->createLocalProxy(ownProxy("Home router", "192.0.2.44", TypeProxyEnum::socks),
                                               QStringLiteral("Lp-9fQz7wX2mK4t")));
            harness.settle();
            break;
        }
        ASSERT_EQ(store().stateProxy(), StateProxy::disabled);
    }
};

// A guest's own proxies are always one of them in use, so the card offers "Select" only to a
// signed-in user whose purchased proxies are not in use.
TEST_P(ConnectTabCardTest, WithoutASelectionTheCardOffersWhatLeadsToAProxy)
{
    const CardCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openAccount(c.account));
    QQuickItem *home = loadHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(text("primaryActionLabel"), QString::fromUtf8(c.primary));
    EXPECT_EQ(text("statusSubtitle"), QString::fromUtf8(c.subtitle));
    EXPECT_EQ(shown("addProxyCard"), c.secondAdd);
    EXPECT_FALSE(shown("selectedProxyCard"));
    EXPECT_FALSE(shown("protocolPicker"));

    QSignalSpy primary(home, c.primarySignal);
    harness.click(item("primaryActionCard"));
    EXPECT_EQ(primary.count(), 1);
    if (c.secondAdd) {
        QSignalSpy add(home, SIGNAL(openLocalProxyForm()));
        harness.click(item("addProxyCard"));
        EXPECT_EQ(add.count(), 1);
        EXPECT_EQ(primary.count(), 1);
    }
    setLanguage("ru");
    EXPECT_EQ(text("primaryActionLabel"), QString::fromUtf8(c.russianPrimary));
    if (c.secondAdd) {
        EXPECT_EQ(text("addProxyLabel"), QStringLiteral("Добавить прокси"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, ConnectTabCardTest,
    ::testing::Values(CardCase{"GuestWithoutProxies", Account::guest, "Add proxy", "Add a proxy to connect", false,
                               SIGNAL(openLocalProxyForm()), "Добавить прокси"},
                      CardCase{"UserWithoutProxies", Account::userWithoutProxies, "Buy proxy",
                               "Purchase a proxy to connect", true, SIGNAL(openBuying()), "Купить прокси"},
                      CardCase{"UserWithAnOwnProxyNotInUse", Account::userWithOwnProxy, "Select",
                               "Tap the button to connect", false, SIGNAL(openProxyList()), "Выбрать"}),
    [](const ::testing::TestParamInfo<CardCase> &info) { return std::string(info.param.name); });

TEST_F(ConnectTabViewTest, TheSelectedPurchasedProxyShowsItsRowAndTheTimeLeft)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    QQuickItem *home = loadHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(shown("selectedProxyCard"));
    EXPECT_FALSE(shown("primaryActionCard"));
    EXPECT_EQ(harness.find(QStringLiteral("localProxyDetail")), nullptr) << "built only while an own proxy is in use";
    EXPECT_EQ(text("proxyIp"), QStringLiteral("203.0.113.12"));
    EXPECT_TRUE(shown("remainingStrip"));
    EXPECT_EQ(text("remainingText"), QStringLiteral("2 days 5 hours"));
    setLanguage("ru");
    EXPECT_EQ(text("remainingText"), QStringLiteral("2 дня 5 часов"));

    // On the desktop the card does nothing when tapped and has no arrow.
    QSignalSpy list(home, SIGNAL(openProxyList()));
    harness.click(item("selectedProxyCard"));
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(shown("selectedProxyArrow"));
}

TEST_F(ConnectTabViewTest, TheSelectedLocalProxyShowsItsRowWithoutTheStrip)
{
    ASSERT_NO_FATAL_FAILURE(openGuestTab());
    // A guest's first own proxy is the one in use.
    finish(service()->createLocalProxy(ownProxy("Office", "proxy.example.test", TypeProxyEnum::socks),
                                       QStringLiteral("Lp-9fQz7wX2mK4t")));
    ASSERT_TRUE(settledIn(StateProxy::off));
    ASSERT_TRUE(store().usesLocalProxy());
    ASSERT_NE(loadHome(), nullptr);
    EXPECT_TRUE(shown("localProxyDetail"));
    EXPECT_EQ(text("localProxyName"), QStringLiteral("Office"));
    EXPECT_EQ(text("localProxyHost"), QStringLiteral("proxy.example.test"));
    EXPECT_EQ(item("localProxyProtocolBadge")->property("text").toString(), QStringLiteral("SOCKS5"));
    EXPECT_TRUE(shown("localProxyServerBox"));
    EXPECT_FALSE(shown("localProxyTraffic"));
    EXPECT_FALSE(shown("remainingStrip"));
    // A local proxy offers no protocols of the purchased one: no picker.
    EXPECT_FALSE(shown("protocolPicker"));
}

TEST_F(ConnectTabViewTest, ThePickerListsTheOfferedProtocolsAndChoosesOne)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    ASSERT_NE(loadHome(), nullptr);
    const QList<QQuickItem *> cells = visibleAll("protocolCell");
    ASSERT_EQ(cells.size(), 3);
    QStringList labels;
    for (QQuickItem *cell : cells)
        labels << cell->property("label").toString();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("VLESS")}));
    EXPECT_EQ(cells[0]->width(), cells[2]->width());
    EXPECT_EQ(cells[0]->property("isEffective").toBool(), true);
    EXPECT_EQ(cells[2]->property("isEffective").toBool(), false);
    // Not connected: no latencies, no refresh button.
    for (QQuickItem *cell : cells)
        EXPECT_FALSE(cell->property("isConnected").toBool());
    EXPECT_FALSE(shown("latencyRefreshButton"));

    // A tap chooses the protocol, and the picker marks the one the store puts in effect.
    harness.click(cells[2]);
    EXPECT_TRUE(settle([&] { return store().effectiveProtocol() == TypeProxyEnum::vless; }));
    EXPECT_FALSE(cells[0]->property("isEffective").toBool());
    EXPECT_TRUE(cells[2]->property("isEffective").toBool());
    harness.click(cells[0]);
    EXPECT_TRUE(settle([&] { return store().effectiveProtocol() == TypeProxyEnum::http; }));
    EXPECT_TRUE(cells[0]->property("isEffective").toBool());
    EXPECT_FALSE(cells[2]->property("isEffective").toBool());
}

TEST_F(ConnectTabViewTest, WhileConnectedEachProtocolShowsItsLatency)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab([](FakeWebApi &server) {
        server.state().area<FakeProxyArea>().proxies.first().proxy["shadowsocks_enabled"] = true;
    }));
    // The daemon's URL test: HTTP answers in 99 ms, VLESS in 300 ms, SOCKS5 and Shadowsocks time out.
    const domain::ProxyModel proxy = store().currentProxy();
    const auto tag = [&proxy](TypeProxyEnum protocol) {
        return app::SingboxConfigBuilder::outboundTag(proxy, protocol).toStdString();
    };
    daemon.setKnobs({{"urlTestDelays",
                      {{tag(TypeProxyEnum::http), 99}, {tag(TypeProxyEnum::socks), 0},
                       {tag(TypeProxyEnum::vless), 300}, {tag(TypeProxyEnum::shadowsocks), 0}}}});
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_NE(loadHome(), nullptr);
    QList<QQuickItem *> cells = visibleAll("protocolCell");
    ASSERT_EQ(cells.size(), 4);
    QStringList labels;
    QStringList texts;
    QList<QRgb> colours;
    for (QQuickItem *cell : cells) {
        labels << cell->property("label").toString();
        texts << cell->property("latencyText").toString();
        colours << cell->property("latencyColor").value<QColor>().rgba();
    }
    ASSERT_EQ(labels, (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("VLESS"),
                                   QStringLiteral("Shadowsocks")}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("99ms"), QStringLiteral("timeout"), QStringLiteral("300ms"),
                                  QStringLiteral("timeout")}));
    EXPECT_EQ(colours, (QList<QRgb>{0xFF61C67B, 0xFFCBCBCB, 0xFFEC3641, 0xFFCBCBCB}));
    EXPECT_EQ(visibleAll("protocolLatency").size(), 4);

    // The refresh button asks for a test; while one runs it is a progress ring and takes no tap,
    // and protocols without a result read "…". The daemon reports the results a moment later.
    daemon.setKnobs({{"urlTestDelays",
                      {{tag(TypeProxyEnum::http), 99}, {tag(TypeProxyEnum::socks), 0},
                       {tag(TypeProxyEnum::vless), 300}, {tag(TypeProxyEnum::shadowsocks), 150}}},
                     {"groupUpdateDelayMs", 500}});
    const std::size_t tests = daemonCalls("URLTest");
    setLanguage("ru");
    ASSERT_TRUE(shown("latencyRefreshButton"));
    harness.click(item("latencyRefreshButton"));
    ASSERT_TRUE(store().isTestingLatency());
    harness.settle();
    EXPECT_TRUE(shown("latencyProgress"));
    EXPECT_FALSE(shown("latencyRefreshIcon"));
    EXPECT_EQ(cells[0]->property("latencyText").toString(), QStringLiteral("…"));
    harness.click(item("latencyRefreshButton"));

    // A new measurement reaches the cell through the store's map. The clock stands still until the
    // results are in, so the test's time limit does not run out first.
    ASSERT_TRUE(answered([&] { return store().latencyMap().value(QString::fromStdString(tag(TypeProxyEnum::shadowsocks))) == 150; }));
    ASSERT_TRUE(settle([&] { return !store().isTestingLatency(); }));
    EXPECT_EQ(daemonCalls("URLTest"), tests + 1);
    EXPECT_EQ(cells[3]->property("latencyText").toString(), QStringLiteral("150ms"));
    EXPECT_EQ(cells[1]->property("latencyText").toString(), QStringLiteral("таймаут"));
}

TEST_F(ConnectTabViewTest, WhilePendingThePickerIsDimmedAndDeafAndWithoutSelectionAbsent)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    ASSERT_NE(loadHome(), nullptr);
    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::pending));
    QQuickItem *picker = item("protocolPicker");
    ASSERT_TRUE(shown("protocolPicker"));
    EXPECT_DOUBLE_EQ(picker->opacity(), 0.55);
    EXPECT_FALSE(shown("latencyRefreshButton"));
    const TypeProxyEnum effective = store().effectiveProtocol();
    harness.click(visibleAll("protocolCell").last());
    harness.settle();
    EXPECT_EQ(store().effectiveProtocol(), effective);

    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::disabled));
    EXPECT_FALSE(shown("protocolPicker"));
    // Off with a selection that offers no purchased proxy's protocols: an own proxy in use.
    const domain::LocalProxyModel own = finish(service()->createLocalProxy(
        ownProxy("Home router", "192.0.2.44", TypeProxyEnum::socks), QStringLiteral("Lp-9fQz7wX2mK4t")));
    store().selectLocalProxy(own);
    ASSERT_TRUE(settledIn(StateProxy::off));
    EXPECT_TRUE(store().availableProtocolsForCurrent().isEmpty());
    EXPECT_FALSE(shown("protocolPicker"));
}

// The phone shows the button disabled while the proxies load, whatever the connection: here a
// connection that was on when the list began to load again.
TEST_F(ConnectTabViewTest, OnThePhoneTheSelectedProxyOpensTheListAndTheFirstLoadLooksDisabled)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab({}, false));
    usePhoneLayout();
    ASSERT_NO_FATAL_FAILURE(reach(StateProxy::on));
    const auto load = startHeldLoad();
    QQuickItem *home = loadHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(harness.find(QStringLiteral("mobileHomeScreen")), nullptr);
    EXPECT_EQ(harness.find(QStringLiteral("desktopHomeScreen")), nullptr);
    EXPECT_EQ(text("connectButtonSubtitle"), QStringLiteral("ENABLE"));
    EXPECT_EQ(item("connectButtonTitle")->property("color").value<QColor>().rgba(), 0xFF5C626Du);
    // The store still decides what a tap in the first load does: connected, it disconnects.
    const std::size_t stops = daemonCalls("StopService");
    harness.click(item("connectButton"));
    EXPECT_TRUE(answered([&] { return daemonCalls("StopService") > stops; }));

    ASSERT_NO_FATAL_FAILURE(answerHeldLoad(load));
    ASSERT_TRUE(settledIn(StateProxy::off));
    EXPECT_EQ(item("connectButtonTitle")->property("color").value<QColor>().rgba(), 0xFFFFFFFFu);
    EXPECT_TRUE(shown("selectedProxyArrow"));
    QSignalSpy list(home, SIGNAL(openProxyList()));
    harness.click(item("selectedProxyCard"));
    EXPECT_EQ(list.count(), 1);
}

TEST_F(ConnectTabViewTest, TheDeveloperStripSitsBetweenTheButtonAndTheCardOnlyWithTheCoreLogFlag)
{
    struct Case {
        const char *layout;
        bool isDesktop;
        qreal gapToCard;
    };
    const Case cases[] = {{"desktop", true, 20}, {"phone", false, 70}};
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        app::setDesignSystemFormFactor(harness.engine(), c.isDesktop);
        debug().updateSingBoxLogsEnabled(false);
        debug().setVpnCore(nullptr);
        ASSERT_NE(loadHomeWithDeveloperMode(), nullptr);
        QQuickItem *button = item("connectButton");
        QQuickItem *slot = item("debugStripSlot");
        QQuickItem *card = item("currentProxyWidget");
        ASSERT_TRUE(button && slot && card);
        const auto top = [](QQuickItem *found) { return found->mapToScene({}).y(); };
        const auto bottom = [&top](QQuickItem *found) { return top(found) + found->height(); };
        // The strip takes the tab's core at once, even while it shows nothing.
        EXPECT_TRUE(debug().hasVpnCore());

        // Empty: no room taken, the card at its usual distance from the button.
        EXPECT_EQ(slot->height(), 0);
        EXPECT_FALSE(shown("debugLogButton"));
        EXPECT_FALSE(shown("debugMockButton"));
        EXPECT_EQ(top(card) - bottom(button), c.gapToCard);

        debug().updateSingBoxLogsEnabled(true);
        harness.settle();
        EXPECT_TRUE(shown("debugLogButton"));
        EXPECT_TRUE(shown("debugMockButton"));
        EXPECT_EQ(slot->height(), 44);
        EXPECT_EQ(top(slot), bottom(button));
        EXPECT_EQ(top(card) - bottom(slot), c.gapToCard);
        // Right-aligned across the column: the key button ends where the column does.
        QQuickItem *key = item("debugMockButton");
        EXPECT_EQ(key->mapToScene({key->width(), 0}).x(), slot->mapToScene({slot->width(), 0}).x());
        EXPECT_LT(item("debugLogButton")->mapToScene({}).x(), key->mapToScene({}).x());

        debug().updateSingBoxLogsEnabled(false);
        harness.settle();
        EXPECT_EQ(top(card) - bottom(button), c.gapToCard);
        EXPECT_TRUE(debug().hasVpnCore());
    }
}

TEST_F(ConnectTabViewTest, FiveQuickTapsOnThePhoneLogoOpenTheDeveloperDialog)
{
    ASSERT_NO_FATAL_FAILURE(openSignedInTab({}, false));
    usePhoneLayout();
    ASSERT_NE(loadHomeWithDeveloperMode(), nullptr);
    const auto tapLogo = [this](int times) {
        for (int i = 0; i < times; ++i)
            harness.click(item("logo"));
        harness.settle();
    };
    const auto dialogShown = [this] {
        const QList<QQuickItem *> dialogs = harness.findAll(QStringLiteral("debugSettingsDialog"));
        return std::count_if(dialogs.begin(), dialogs.end(), [](QQuickItem *dialog) { return dialog->isVisible(); });
    };

    // Four taps, then a fifth more than three seconds after the first: a new series, no dialog.
    tapLogo(4);
    clock->advance(std::chrono::milliseconds(3001));
    tapLogo(1);
    EXPECT_EQ(dialogShown(), 0);
    // Four more within the window of that series' first tap complete it.
    clock->advance(std::chrono::milliseconds(2999));
    tapLogo(4);
    ASSERT_EQ(dialogShown(), 1);
    EXPECT_EQ(text("debugDialogTitle"), QStringLiteral("Developer access"));

    // Closed, it counts anew: five taps open it once more.
    harness.click(item("debugCancelButton")->findChild<QQuickItem *>(QStringLiteral("dialogActionTap")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    harness.settle();
    EXPECT_EQ(dialogShown(), 0);
    tapLogo(5);
    EXPECT_EQ(dialogShown(), 1);
}

// Every stop of the keyboard walk is named and has a role for a screen reader, in each state of
// the card: a purchased proxy selected, nothing selected, connected with the latency button.
TEST_F(ConnectTabViewTest, EveryFocusableItemOfTheTabHasANameAndARole)
{
    struct Case {
        const char *name;
        StateProxy state;
        QStringList mustReach;
    };
    const Case cases[] = {
        {"a proxy selected", StateProxy::off, {QStringLiteral("connectButtonTapArea"), QStringLiteral("protocolCell")}},
        {"nothing selected", StateProxy::disabled,
         {QStringLiteral("connectButtonTapArea"), QStringLiteral("primaryActionCard"), QStringLiteral("addProxyCard")}},
        {"connected", StateProxy::on,
         {QStringLiteral("connectButtonTapArea"), QStringLiteral("protocolCell"), QStringLiteral("latencyRefreshButton")}},
    };
    ASSERT_NO_FATAL_FAILURE(openSignedInTab());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(reach(c.state));
        ASSERT_NE(loadHome(), nullptr);
        harness.settle();
        const QList<QQuickItem *> stops = harness.tabWalk();
        const QStringList names = tervane::testing::stopNames(stops);
        for (const QString &wanted : c.mustReach)
            EXPECT_TRUE(names.contains(wanted)) << wanted.toStdString() << " in " << names.join(u' ').toStdString();
        const QStringList faults = tervane::testing::stopsWithoutNameOrRole(stops);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    // The button says what a press does.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(item("connectButtonTapArea"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("OFF DISABLE"));
}

// The compact rows of a purchased and of a local proxy, on their own: they read no store.
class ProxyRowsTest : public ::testing::Test {
protected:
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);
    tervane::testing::QmlHarness harness{QSize(440, 960)};

    void SetUp() override
    {
        // The formatter singleton of this engine tells the time by the test's clock.
        auto *format = tervane::testing::qmlSingleton<app::ConnectTabFormat>(harness, "Tervane.Proxy", "ConnectTabFormat");
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }

    QQuickItem *item(const char *objectName) { return tervane::testing::expectItem(harness, objectName); }
    bool shown(const char *objectName) { return shownIn(harness, objectName); }
    QString text(const char *objectName) { return textIn(harness, objectName); }

    static domain::ProxyModel purchasedProxy()
    {
        domain::ProxyModel proxy;
        proxy.id = proxyId;
        proxy.ip = QStringLiteral("203.0.113.12");
        proxy.countryId = QStringLiteral("de");
        proxy.ipType = shared::IpType::shared;
        proxy.dateEnd = now.addDays(2).addSecs(5 * 3600 + 60).toString(Qt::ISODate);
        return proxy;
    }

    QQuickItem *loadProxyDetail(const domain::ProxyModel &proxy, QVariant trafficBytes = {})
    {
        const QByteArray qml = "import QtQuick\nimport Tervane.Proxy\n"
                               "ProxyDetail {\n"
                               "  countries: ListModel {\n"
                               "    ListElement { code: \"de\"; nameEn: \"Germany\" }\n"
                               "    ListElement { code: \"nl\"; nameEn: \"Netherlands\" }\n"
                               "  }\n"
                               "}\n";
        QVariantMap properties{{QStringLiteral("proxy"), QVariant::fromValue(proxy)}};
        if (trafficBytes.isValid())
            properties.insert(QStringLiteral("trafficBytes"), trafficBytes);
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        return root;
    }
};

TEST_F(ProxyRowsTest, ThePurchasedRowShowsCountryDaysTypeAddressAndTraffic)
{
    struct Case {
        const char *name;
        qint64 secondsLeft;
        shared::IpType ipType;
        shared::IpVersion ipVersion;
        const char *language;
        bool badgeShown;
        const char *badge;
        bool expiring;
        const char *type;
    };
    const Case cases[] = {
        {"4 days", 4 * 86400 + 60, shared::IpType::shared, shared::IpVersion::four, "en", true, "4 days", true, "IPv4"},
        {"4 days ru", 4 * 86400 + 60, shared::IpType::shared, shared::IpVersion::four, "ru", true, "4 дня", true, "IPv4"},
        {"5 days", 5 * 86400 + 60, shared::IpType::dedicated, shared::IpVersion::four, "en", true, "5 days", false,
         "IPv4VIP"},
        {"10 hours", 10 * 3600 + 60, shared::IpType::shared, shared::IpVersion::six, "en", true, "10 hours", true, "IPv6"},
        {"10 hours ru", 10 * 3600 + 60, shared::IpType::shared, shared::IpVersion::six, "ru", true, "10 часов", true,
         "IPv6"},
        {"expired", -3600, shared::IpType::shared, shared::IpVersion::four, "en", false, "", false, "IPv4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setLanguage(c.language);
        domain::ProxyModel proxy = purchasedProxy();
        proxy.dateEnd = now.addSecs(c.secondsLeft).toString(Qt::ISODate);
        proxy.ipType = c.ipType;
        proxy.ipVersion = c.ipVersion;
        ASSERT_NE(loadProxyDetail(proxy, qint64(1536)), nullptr);
        EXPECT_EQ(text("proxyCountryName"), QStringLiteral("Germany"));
        EXPECT_EQ(text("proxyIp"), QStringLiteral("203.0.113.12"));
        EXPECT_EQ(item("proxyTypeBadge")->property("text").toString(), QString::fromUtf8(c.type));
        EXPECT_EQ(shown("proxyDaysBadge"), c.badgeShown);
        if (c.badgeShown) {
            EXPECT_EQ(item("proxyDaysBadge")->property("text").toString(), QString::fromUtf8(c.badge));
            EXPECT_EQ(item("proxyDaysBadge")->property("textColor").value<QColor>().rgba(),
                      c.expiring ? 0xFFE23A3Au : 0xFFCBCBCBu);
        }
        EXPECT_EQ(text("proxyTrafficText"), QStringLiteral("1.5KB"));
    }
}

TEST_F(ProxyRowsTest, APurchasedProxyOfAnUnknownCountryIsAnEmptyRowAndTrafficIsOptional)
{
    domain::ProxyModel proxy = purchasedProxy();
    proxy.countryId = QStringLiteral("zz");
    QQuickItem *row = loadProxyDetail(proxy);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->implicitHeight(), 0);
    EXPECT_FALSE(shown("proxyIp"));

    ASSERT_NE(loadProxyDetail(purchasedProxy()), nullptr);
    EXPECT_TRUE(shown("proxyIp"));
    EXPECT_FALSE(shown("proxyTraffic"));
}

TEST_F(ProxyRowsTest, ALocalProxyShowsItsFlagOrTheServerBox)
{
    domain::LocalProxyModel local;
    local.name = QStringLiteral("Home router");
    local.host = QStringLiteral("192.0.2.1");
    local.protocol = TypeProxyEnum::http;
    const QByteArray qml = "import QtQuick\nimport Tervane.Proxy\nLocalProxyDetail { width: 300 }\n";
    ASSERT_NE(harness.loadInline(qml, {{QStringLiteral("proxy"), QVariant::fromValue(local)},
                                       {QStringLiteral("trafficBytes"), qint64(150 * 1024)}}),
              nullptr);
    EXPECT_TRUE(shown("localProxyServerBox"));
    EXPECT_FALSE(shown("localProxyFlag"));
    EXPECT_TRUE(shown("localProxyTraffic"));

    ASSERT_NE(harness.loadInline(qml, {{QStringLiteral("proxy"), QVariant::fromValue(local)},
                                       {QStringLiteral("countryCode"), QStringLiteral("nl")}}),
              nullptr);
    EXPECT_FALSE(shown("localProxyServerBox"));
    EXPECT_TRUE(shown("localProxyFlag"));
    EXPECT_FALSE(shown("localProxyTraffic"));

    // A country without a packaged flag (seen with a proxy on the loopback address) shows the
    // neutral flag, and no error line: TearDown fails on any warning.
    for (const char *code : {"xx", "zz", "x1", ""}) {
        SCOPED_TRACE(code);
        ASSERT_NE(harness.loadInline(qml, {{QStringLiteral("proxy"), QVariant::fromValue(local)},
                                           {QStringLiteral("countryCode"), QString::fromLatin1(code)}}),
                  nullptr);
        harness.processUntil([&] {
            QQuickItem *flag = harness.find(QStringLiteral("countryFlag"));
            return flag == nullptr || flag->property("ready").toBool() || flag->property("failed").toBool();
        });
        if (QQuickItem *flag = harness.find(QStringLiteral("countryFlag")); flag != nullptr && shown("localProxyFlag")) {
            EXPECT_EQ(flag->property("source").toString(), QStringLiteral("assets/images/flag_placeholder.svg"));
            EXPECT_TRUE(flag->property("ready").toBool());
        }
    }
}

} // namespace

