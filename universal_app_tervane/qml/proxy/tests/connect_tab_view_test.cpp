// The connect tab's views over a fake proxy state: the button's four looks, the card's status,
// actions and selected proxy, the protocol picker, the developer strip and the phone logo's
// developer dialog, and the proxy rows, in both languages and both layouts. Any QML warning fails
// the test.
#include "app/debug/logo_store_factory.h"
#include "app/design/design_system.h"
#include "app/logic/connect_tab_format/connect_tab_format.h"
#include "app/navigation/navigation_service.h"
#include "testing/fake_stores/fake_proxy_store.h"
#include "testing/fake_stores/fake_developer_stores.h"
#include "testing/qml_harness/keyboard_walk.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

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
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeDebugStore;
using tervane::testing::FakeProxyStore;

namespace {

const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

domain::ProxyModel purchasedProxy()
{
    domain::ProxyModel proxy;
    proxy.id = 12;
    proxy.ip = QStringLiteral("203.0.113.12");
    proxy.countryId = QStringLiteral("de");
    proxy.ipType = shared::IpType::shared;
    proxy.dateEnd = now.addDays(2).addSecs(5 * 3600 + 60).toString(Qt::ISODate);
    return proxy;
}

class ConnectTabViewTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeProxyStore store{now};
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);
    FakeDebugStore debug;
    // Real logo stores on the test's clock; counting taps needs none of the developer services.
    app::LogoStoreFactory logoStores{nullptr, nullptr, nullptr, *clock};
    app::NavigationService navigation{*clock};
    tervane::testing::QmlHarness harness{QSize(440, 960)};

    void SetUp() override
    {
        // The formatter singleton of this engine tells the time by the test's clock.
        QQmlComponent probe(&harness.engine());
        probe.setData("import QtQml\nimport Tervane.Proxy\nQtObject { readonly property QtObject target: ConnectTabFormat }",
                      QUrl(QStringLiteral("qrc:/tests/format_probe.qml")));
        std::unique_ptr<QObject> probed(probe.create());
        ASSERT_NE(probed, nullptr) << probe.errorString().toStdString();
        auto *format = qobject_cast<app::ConnectTabFormat *>(probed->property("target").value<QObject *>());
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    QQuickItem *loadHome()
    {
        QQuickItem *root = harness.loadInline("import QtQuick\nimport Tervane.Proxy\nHomeScreen {}\n",
                                              {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        return root;
    }
    // The tab with developer mode, and the window's overlays where its dialog shows.
    QQuickItem *loadHomeWithDeveloperMode()
    {
        navigation.setRootViewAttached(true);
        const QByteArray qml = "import QtQuick\nimport Tervane.Proxy\nimport Tervane.Shell\n"
                               "Item {\n"
                               "  id: host\n"
                               "  property QtObject store\n"
                               "  property QtObject debugStore\n"
                               "  property QtObject logoStoreFactory\n"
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
        QQuickItem *root = harness.loadInline(qml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                                    {QStringLiteral("debugStore"), QVariant::fromValue<QObject *>(&debug)},
                                                    {QStringLiteral("logoStoreFactory"),
                                                     QVariant::fromValue<QObject *>(&logoStores)},
                                                    {QStringLiteral("navigation"),
                                                     QVariant::fromValue<QObject *>(&navigation)},
                                                    {QStringLiteral("width"), 440},
                                                    {QStringLiteral("height"), 960}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    void publish()
    {
        store.publish();
        harness.settle();
    }
    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    // The item's visibility as drawn (its own and its ancestors').
    bool shown(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible() && found->width() > 0;
    }
    QString text(const char *objectName)
    {
        QQuickItem *found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }
    QList<QQuickItem *> visibleAll(const char *objectName)
    {
        QList<QQuickItem *> visible;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                visible << found;
        }
        std::sort(visible.begin(), visible.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
        return visible;
    }

    // A signed-in user with the purchased proxy selected and not connected.
    void selectPurchased(StateProxy state = StateProxy::off)
    {
        store.stateProxy = state;
        store.hasAvailableProxies = true;
        store.hasSelectedProxy = true;
        store.currentProxy = purchasedProxy();
        store.availableProtocolsForCurrent = {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::vless};
        store.effectiveProtocol = TypeProxyEnum::http;
        store.statusSubtitle = QStringLiteral("Tap the button to connect");
        store.displayedIp = QStringLiteral("198.51.100.7");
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
    ASSERT_NE(loadHome(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << shared::enumName(c.state).toStdString() << " " << c.language);
        setLanguage(c.language);
        store.stateProxy = c.state;
        store.calls.clear();
        publish();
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
        harness.click(button);
        EXPECT_EQ(store.calls, QStringList{QStringLiteral("onTapMainButton")});
    }
}

// A scene with a running animation is drawn again at display rate: at rest the tab must have none.
TEST_F(ConnectTabViewTest, AtRestNothingAnimatesAndThePendingIconTurnsOnlyWhileItCanBeSeen)
{
    selectPurchased();
    ASSERT_NE(loadHome(), nullptr);
    const auto turning = [this] {
        const QStringList running = harness.runningAnimations();
        return std::any_of(running.cbegin(), running.cend(),
                           [](const QString &animation) { return animation.endsWith(u" in connectButton"); });
    };
    for (const StateProxy state : {StateProxy::off, StateProxy::on, StateProxy::disabled}) {
        SCOPED_TRACE(shared::enumName(state).toStdString());
        store.stateProxy = state;
        publish();
        EXPECT_EQ(harness.runningAnimations(), QStringList()) << harness.runningAnimations().join(u'\n').toStdString();
    }

    store.stateProxy = StateProxy::pending;
    publish();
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
    store.stateProxy = StateProxy::on;
    store.isInitProxy = true;
    publish();
    EXPECT_FALSE(harness.runningAnimations().isEmpty());
    store.isInitProxy = false;
    publish();
    EXPECT_EQ(harness.runningAnimations(), QStringList()) << harness.runningAnimations().join(u'\n').toStdString();
}

TEST_F(ConnectTabViewTest, TheIpHeaderShowsTheAddressADashOrAnEmptyBoxWhileLoading)
{
    store.displayedIp = QStringLiteral("198.51.100.7");
    ASSERT_NE(loadHome(), nullptr);
    EXPECT_EQ(text("ipTitle"), QStringLiteral("Your IP"));
    EXPECT_EQ(text("ipValue"), QStringLiteral("198.51.100.7"));
    EXPECT_FALSE(shown("ipCountryRow"));

    store.displayedIp.clear();
    store.displayedCountryCode = QStringLiteral("de");
    setLanguage("ru");
    publish();
    EXPECT_EQ(text("ipTitle"), QStringLiteral("Ваш IP"));
    EXPECT_EQ(text("ipValue"), QStringLiteral("—"));
    EXPECT_TRUE(shown("ipCountryRow"));

    store.isInitProxy = true;
    publish();
    EXPECT_FALSE(shown("ipValue"));
    EXPECT_EQ(item("showIpWidget")->height(), 65);
    EXPECT_TRUE(shown("currentProxyShimmer"));
    EXPECT_FALSE(shown("statusBlock"));
}

TEST_F(ConnectTabViewTest, TheStatusLineShowsTheStateTheSubtitleTheFailureAndTheSpeed)
{
    selectPurchased();
    ASSERT_NE(loadHome(), nullptr);
    EXPECT_EQ(text("statusTitle"), QStringLiteral("No connection"));
    EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Tap the button to connect"));
    EXPECT_EQ(item("statusSubtitle")->property("color").value<QColor>().rgba(), 0xFFCBCBCBu);
    EXPECT_FALSE(shown("connectionSpeed"));

    // A failed connect: back to off with the store's message in red.
    store.connectErrorMessage = QStringLiteral("Connection failed");
    publish();
    EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Connection failed"));
    EXPECT_EQ(item("statusSubtitle")->property("color").value<QColor>().rgba(), 0xFFE23A3Au);
    EXPECT_EQ(item("indicatorDot")->property("outerColor").value<QColor>().rgba(), 0xFFFF3F3Fu);

    // The message shows only while off.
    store.stateProxy = StateProxy::on;
    store.statusSubtitle = QStringLiteral("Скорость подключения");
    store.connectionSpeed = QStringLiteral("12.35");
    setLanguage("ru");
    publish();
    EXPECT_EQ(text("statusTitle"), QStringLiteral("Подключено"));
    EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Скорость подключения"));
    EXPECT_EQ(text("connectionSpeed"), QStringLiteral("12.35 Mbit/s"));
    EXPECT_EQ(item("indicatorDot")->property("outerColor").value<QColor>().rgba(), 0xFF93DE1Eu);

    store.stateProxy = StateProxy::disabled;
    store.hasSelectedProxy = false;
    store.connectionSpeed.clear();
    publish();
    EXPECT_EQ(text("statusTitle"), QStringLiteral("Нет подключения"));
    EXPECT_EQ(item("indicatorDot")->property("outerColor").value<QColor>().rgba(), 0xFFDEB41Eu);
}

TEST_F(ConnectTabViewTest, WithoutASelectionTheCardOffersWhatLeadsToAProxy)
{
    struct Case {
        const char *name;
        bool isGuest;
        bool hasAvailableProxies;
        const char *primary;
        bool secondAdd;
        const char *primarySignal;
    };
    const Case cases[] = {
        {"guest without proxies", true, false, "Add proxy", false, SIGNAL(openLocalProxyForm())},
        {"user without proxies", false, false, "Buy proxy", true, SIGNAL(openBuying())},
        {"user with proxies", false, true, "Select", false, SIGNAL(openProxyList())},
        {"guest with local proxies", true, true, "Select", false, SIGNAL(openProxyList())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.stateProxy = StateProxy::disabled;
        store.isGuest = c.isGuest;
        store.hasAvailableProxies = c.hasAvailableProxies;
        store.statusSubtitle = QStringLiteral("Add a proxy to connect");
        QQuickItem *home = loadHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(text("primaryActionLabel"), QString::fromUtf8(c.primary));
        EXPECT_EQ(text("statusSubtitle"), QStringLiteral("Add a proxy to connect"));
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
        }
    }
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text("primaryActionLabel"), QStringLiteral("Выбрать"));
}

TEST_F(ConnectTabViewTest, TheRussianCardNamesItsActions)
{
    setLanguage("ru");
    store.stateProxy = StateProxy::disabled;
    ASSERT_NE(loadHome(), nullptr);
    EXPECT_EQ(text("primaryActionLabel"), QStringLiteral("Купить прокси"));
    EXPECT_EQ(text("addProxyLabel"), QStringLiteral("Добавить прокси"));
    store.isGuest = true;
    publish();
    EXPECT_EQ(text("primaryActionLabel"), QStringLiteral("Добавить прокси"));
}

TEST_F(ConnectTabViewTest, TheSelectedPurchasedProxyShowsItsRowAndTheTimeLeft)
{
    selectPurchased();
    QQuickItem *home = loadHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(shown("selectedProxyCard"));
    EXPECT_FALSE(shown("primaryActionCard"));
    EXPECT_FALSE(shown("localProxyDetail"));
    EXPECT_TRUE(shown("remainingStrip"));
    EXPECT_EQ(text("remainingText"), QStringLiteral("2 days 5 hours"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(text("remainingText"), QStringLiteral("2 дня 5 часов"));

    // On the desktop the card does nothing when tapped and has no arrow.
    QSignalSpy list(home, SIGNAL(openProxyList()));
    harness.click(item("selectedProxyCard"));
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(shown("selectedProxyArrow"));
}

TEST_F(ConnectTabViewTest, TheSelectedLocalProxyShowsItsRowWithoutTheStrip)
{
    domain::LocalProxyModel local;
    local.localId = 3;
    local.name = QStringLiteral("Office");
    local.host = QStringLiteral("proxy.example.test");
    local.protocol = TypeProxyEnum::socks;
    store.stateProxy = StateProxy::off;
    store.isGuest = true;
    store.usesLocalProxy = true;
    store.hasAvailableProxies = true;
    store.hasSelectedProxy = true;
    store.currentLocalProxy = local;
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
    selectPurchased();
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

    harness.click(cells[2]);
    harness.click(cells[0]);
    EXPECT_EQ(store.calls,
              (QStringList{QStringLiteral("selectProtocol:VLESS"), QStringLiteral("selectProtocol:HTTP")}));

    store.effectiveProtocol = TypeProxyEnum::vless;
    publish();
    EXPECT_FALSE(cells[0]->property("isEffective").toBool());
    EXPECT_TRUE(cells[2]->property("isEffective").toBool());
}

TEST_F(ConnectTabViewTest, WhileConnectedEachProtocolShowsItsLatency)
{
    selectPurchased(StateProxy::on);
    store.availableProtocolsForCurrent = {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks,
                                          TypeProxyEnum::vless};
    store.latencyByProtocol = {{TypeProxyEnum::http, 99}, {TypeProxyEnum::socks, 0}, {TypeProxyEnum::vless, 300}};
    ASSERT_NE(loadHome(), nullptr);
    QList<QQuickItem *> cells = visibleAll("protocolCell");
    ASSERT_EQ(cells.size(), 4);
    QStringList texts;
    QList<QRgb> colours;
    for (QQuickItem *cell : cells) {
        texts << cell->property("latencyText").toString();
        colours << cell->property("latencyColor").value<QColor>().rgba();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("99ms"), QStringLiteral("timeout"), QStringLiteral("—"),
                                  QStringLiteral("300ms")}));
    EXPECT_EQ(colours, (QList<QRgb>{0xFF61C67B, 0xFFCBCBCB, 0xFFCBCBCB, 0xFFEC3641}));
    EXPECT_EQ(visibleAll("protocolLatency").size(), 4);

    // A new measurement reaches the cell through the store's map.
    store.latencyByProtocol[TypeProxyEnum::shadowsocks] = 150;
    setLanguage("ru");
    publish();
    EXPECT_EQ(cells[2]->property("latencyText").toString(), QStringLiteral("150ms"));
    EXPECT_EQ(cells[1]->property("latencyText").toString(), QStringLiteral("таймаут"));

    // The refresh button asks for a test; while one runs it is a progress ring and takes no tap,
    // and protocols without a result read "…".
    ASSERT_TRUE(shown("latencyRefreshButton"));
    harness.click(item("latencyRefreshButton"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("testCurrentCountryLatency")});
    store.isTestingLatency = true;
    store.latencyByProtocol.clear();
    publish();
    EXPECT_TRUE(shown("latencyProgress"));
    EXPECT_FALSE(shown("latencyRefreshIcon"));
    EXPECT_EQ(cells[0]->property("latencyText").toString(), QStringLiteral("…"));
    harness.click(item("latencyRefreshButton"));
    EXPECT_EQ(store.calls.size(), 1);
}

TEST_F(ConnectTabViewTest, WhilePendingThePickerIsDimmedAndDeafAndWithoutSelectionAbsent)
{
    selectPurchased(StateProxy::pending);
    ASSERT_NE(loadHome(), nullptr);
    QQuickItem *picker = item("protocolPicker");
    ASSERT_TRUE(shown("protocolPicker"));
    EXPECT_DOUBLE_EQ(picker->opacity(), 0.55);
    EXPECT_FALSE(shown("latencyRefreshButton"));
    harness.click(visibleAll("protocolCell").first());
    EXPECT_TRUE(store.calls.isEmpty());

    store.stateProxy = StateProxy::disabled;
    publish();
    EXPECT_FALSE(shown("protocolPicker"));
    store.stateProxy = StateProxy::off;
    store.availableProtocolsForCurrent.clear();
    publish();
    EXPECT_FALSE(shown("protocolPicker"));
}

TEST_F(ConnectTabViewTest, OnThePhoneTheSelectedProxyOpensTheListAndTheFirstLoadLooksDisabled)
{
    usePhoneLayout();
    selectPurchased();
    store.isInitProxy = true;
    QQuickItem *home = loadHome();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(harness.find(QStringLiteral("mobileHomeScreen")), nullptr);
    EXPECT_EQ(harness.find(QStringLiteral("desktopHomeScreen")), nullptr);
    EXPECT_EQ(text("connectButtonSubtitle"), QStringLiteral("ENABLE"));
    EXPECT_EQ(item("connectButtonTitle")->property("color").value<QColor>().rgba(), 0xFF5C626Du);
    // The store still decides what a tap in the first load does.
    harness.click(item("connectButton"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("onTapMainButton")});

    store.isInitProxy = false;
    publish();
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        app::setDesignSystemFormFactor(harness.engine(), c.isDesktop);
        debug.isSingBoxLogsEnabled = false;
        debug.calls.clear();
        ASSERT_NE(loadHomeWithDeveloperMode(), nullptr);
        QQuickItem *button = item("connectButton");
        QQuickItem *slot = item("debugStripSlot");
        QQuickItem *card = item("currentProxyWidget");
        ASSERT_TRUE(button && slot && card);
        const auto top = [](QQuickItem *found) { return found->mapToScene({}).y(); };
        const auto bottom = [&top](QQuickItem *found) { return top(found) + found->height(); };
        // The strip takes the tab's core at once, even while it shows nothing.
        EXPECT_EQ(debug.calls, QStringList{QStringLiteral("setVpnCore")});

        // Empty: no room taken, the card at its usual distance from the button.
        EXPECT_EQ(slot->height(), 0);
        EXPECT_FALSE(shown("debugLogButton"));
        EXPECT_FALSE(shown("debugMockButton"));
        EXPECT_EQ(top(card) - bottom(button), c.gapToCard);

        debug.isSingBoxLogsEnabled = true;
        debug.publish();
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

        debug.isSingBoxLogsEnabled = false;
        debug.publish();
        harness.settle();
        EXPECT_EQ(top(card) - bottom(button), c.gapToCard);
        EXPECT_EQ(debug.calls.count(QStringLiteral("setVpnCore")), 1);
    }
}

TEST_F(ConnectTabViewTest, FiveQuickTapsOnThePhoneLogoOpenTheDeveloperDialog)
{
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
// the card: nothing selected, a purchased proxy selected, connected with the latency button.
TEST_F(ConnectTabViewTest, EveryFocusableItemOfTheTabHasANameAndARole)
{
    struct Case {
        const char *name;
        bool selected;
        StateProxy state;
        QStringList mustReach;
    };
    const Case cases[] = {
        {"nothing selected", false, StateProxy::disabled,
         {QStringLiteral("connectButtonTapArea"), QStringLiteral("primaryActionCard"), QStringLiteral("addProxyCard")}},
        {"a proxy selected", true, StateProxy::off, {QStringLiteral("connectButtonTapArea"), QStringLiteral("protocolCell")}},
        {"connected", true, StateProxy::on,
         {QStringLiteral("connectButtonTapArea"), QStringLiteral("protocolCell"), QStringLiteral("latencyRefreshButton")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selected) {
            selectPurchased(c.state);
        } else {
            store.stateProxy = c.state;
            store.hasSelectedProxy = false;
            store.hasAvailableProxies = false;
            store.availableProtocolsForCurrent.clear();
        }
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

// The compact rows of a purchased and of a local proxy.
class ProxyRowsTest : public ConnectTabViewTest {
protected:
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

