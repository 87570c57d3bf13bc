// The proxy views over the main shell's ProxyStore of the signed-in sample account (or a guest),
// as the program builds it over the fake web API and the test daemon: what they show follows the
// store's inputs as they change, with no call in a binding that would need something else to move
// first.
#include "app/logic/directory/directory_store.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/shell_scope.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "router/screen_table.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/wire_proxy.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/qml_harness/qml_harness.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using namespace tervane;
using namespace tervane::app;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeFault;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

// A purchased proxy in the service's wire form: an IPv4 exit offering HTTP and SOCKS5, and VLESS
// when asked.
Json purchased(qint64 id, bool vless = false)
{
    return tervane::testing::wireProxy({.id = id,
                                        .dateStart = "2025-10-01T08:00:00.000Z",
                                        .dateEnd = "2026-06-01T08:00:00.000Z",
                                        .vless = vless});
}

// The account's active proxies are these, the first of them the one in use.
std::function<void(FakeWebApi &)> activeProxies(QList<Json> proxies)
{
    return [proxies = std::move(proxies)](FakeWebApi &server) {
        auto &area = server.state().area<FakeProxyArea>();
        area.proxies.clear();
        for (const Json &proxy : proxies)
            area.proxies.push_back({QStringLiteral("active"), proxy});
    };
}

class ProxyStoreViewTest : public tervane::testing::ProgramTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join(u'\n').toStdString();
        // The views go before the stores they read.
        harness.reset();
        closeWorld();
    }

    app::ProxyStore &store() { return *stores().proxyStore(); }
    app::ProxyService &service() { return *locator().get<app::ProxyService>(); }

    // Connected through the proxy in use; the latencies of the connect's URL test have arrived.
    void connect()
    {
        finish(store().onTapMainButtonAsync());
        ASSERT_EQ(store().stateProxy(), StateProxy::on) << store().connectErrorMessage().toStdString();
        ASSERT_TRUE(settleUntil([&] { return !store().isTestingLatency(); }));
        harness->settle();
    }

    // The view over the store; a list of proxies also gets the program's country list.
    QQuickItem *show(const QByteArray &view, bool withCountries = false)
    {
        QVariantMap properties{{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())}};
        if (withCountries)
            properties.insert(QStringLiteral("directoryStore"),
                              QVariant::fromValue<QObject *>(stores().directoryStore()));
        QQuickItem *root = harness->loadInline(
            "import QtQuick\nimport Tervane.Proxy\n" + view + " {\n    width: 420\n    height: 800\n}\n", properties);
        EXPECT_NE(root, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        return root;
    }

    // The picker's cell of a protocol.
    QQuickItem *cellOf(TypeProxyEnum protocol)
    {
        for (QQuickItem *cell : harness->findAll(QStringLiteral("protocolCell"))) {
            if (cell->property("protocol").toInt() == static_cast<int>(protocol))
                return cell;
        }
        return nullptr;
    }

    // The account's proxy as the program lists it.
    domain::ProxyModel listed(qint64 id)
    {
        for (const auto &proxy : service().proxyList()) {
            if (proxy.id == id)
                return proxy;
        }
        ADD_FAILURE() << "proxy " << id << " is not listed";
        return {};
    }

    QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QStringLiteral("<missing>"); }

    std::optional<tervane::testing::QmlHarness> harness{std::in_place, QSize(420, 800)};
};

} // namespace

// The notes page in the desktop side panel, over the real store, driven with real keys: notes of
// proxy A edited, then left by Escape or by a switch to another tab (the panel leaves the view),
// then the notes of proxy B opened: B's note, not in edit mode, and nothing of A's text.
namespace {

class NotesInThePanelTest : public ProxyStoreViewTest {
protected:
    // `leave` takes the user off the notes page of A while it is in edit mode.
    void editLeaveAndOpenAnother(const std::function<void(QQuickItem *frame)> &leave)
    {
        const auto withNote = [](qint64 id, const char *note) {
            Json proxy = purchased(id);
            proxy["comment"] = note;
            return proxy;
        };
        ASSERT_NO_FATAL_FAILURE(openSignedIn(activeProxies({withNote(12, "note of A"), withNote(15, "note of B")})));
        // The program's side panel, over its screens, in the main shell.
        panel().setScreens(app::appScreens());
        // The side panel as the main frame holds it: a tab switch takes it out of the view.
        QQuickItem *frame =
            harness->loadInline(R"(
    import QtQuick
    import Tervane.Shell

    Item {
        id: frame

        required property ShellScope scope
        property bool panelShown: true

        width: 420
        height: 800

        Loader {
            anchors.fill: parent
            active: frame.panelShown
            sourceComponent: PanelNavigatorView { scope: frame.scope }
        }
    }
    )",
                                {{QStringLiteral("scope"), QVariant::fromValue<QObject *>(mainShell.get())}});
        ASSERT_NE(frame, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        ASSERT_TRUE(panel().attached());

        // Lets the views follow, the pages' icons finish loading (a page never leaves with a load
        // in flight) and the pages that left go.
        const auto settle = [this] {
            harness->settle();
            harness->processUntil([this] {
                for (QQuickItem *picture : harness->findAll(QStringLiteral("imagePicture"))) {
                    if (picture->property("status").toInt() == 2)
                        return false;
                }
                return true;
            });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            harness->settle();
        };
        const auto openNotes = [&](qint64 id) {
            // The row menu's "Notes": the detail proxy, then the page.
            store().setDetailProxy(listed(id));
            panel().open(QStringLiteral("/notes"));
            settle();
        };
        const auto visible = [this](const char *objectName) {
            QQuickItem *found = harness->find(QString::fromLatin1(objectName));
            return found != nullptr && found->isVisible();
        };

        openNotes(12);
        ASSERT_TRUE(visible("notesEdit"));
        harness->click(harness->find(QStringLiteral("notesEdit")));
        settle();
        ASSERT_TRUE(store().isEditingNotes());
        ASSERT_TRUE(visible("notesField"));
        harness->keyClick(Qt::Key_End);
        harness->typeText(QStringLiteral(" and more"));
        settle();
        ASSERT_EQ(store().notesText(), QStringLiteral("note of A and more"));

        leave(frame);
        settle();
        EXPECT_FALSE(store().isEditingNotes()) << "leaving the page leaves edit mode";
        EXPECT_EQ(panel().routeNames(), QStringList{QStringLiteral("/my_proxy")});

        openNotes(15);
        EXPECT_FALSE(store().isEditingNotes());
        EXPECT_FALSE(visible("notesField"));
        ASSERT_TRUE(visible("notesText"));
        EXPECT_EQ(harness->find(QStringLiteral("notesText"))->property("text").toString(), QStringLiteral("note of B"));
        // Editing B starts from B's note.
        harness->click(harness->find(QStringLiteral("notesEdit")));
        settle();
        EXPECT_EQ(store().notesText(), QStringLiteral("note of B"));
        harness->keyClick(Qt::Key_Escape);
        settle();
        EXPECT_FALSE(store().isEditingNotes());
        EXPECT_TRUE(api.requestsTo(QStringLiteral("/proxy/<id>/comment")).isEmpty()) << "nothing was saved";
        // The panel's pages go before the panel, the scope and the store they read.
        harness->loadInline("import QtQuick\nItem {}\n");
        settle();
    }
};

} // namespace

TEST_F(NotesInThePanelTest, EscapeLeavesEditMode)
{
    editLeaveAndOpenAnother([this](QQuickItem *) { harness->keyClick(Qt::Key_Escape); });
}

TEST_F(NotesInThePanelTest, ASwitchToAnotherTabLeavesEditMode)
{
    editLeaveAndOpenAnother([this](QQuickItem *frame) {
        frame->setProperty("panelShown", false);
        harness->settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame->setProperty("panelShown", true);
    });
}

TEST_F(ProxyStoreViewTest, ThePickerSelectsTheNewDefaultProtocolAndShowsLatenciesAsTheyArrive)
{
    ASSERT_NO_FATAL_FAILURE(openSignedIn(activeProxies({purchased(12, true)})));
    show("ProtocolPickerWidget");
    ASSERT_NE(cellOf(TypeProxyEnum::vless), nullptr);
    EXPECT_TRUE(cellOf(TypeProxyEnum::http)->property("isEffective").toBool());

    // The settings load after the proxies and name VLESS.
    const auto preferences = tervane::testing::runTask(locator().get<data::PlatformPreferences>()->open());
    ASSERT_TRUE(tervane::testing::runTask(preferences->saveProtocol(QStringLiteral("VLESS"))));
    finish(locator().get<SettingsService>()->fetchProtocol());
    harness->settle();
    EXPECT_TRUE(cellOf(TypeProxyEnum::vless)->property("isEffective").toBool());
    EXPECT_FALSE(cellOf(TypeProxyEnum::http)->property("isEffective").toBool());

    // The daemon's URL test after the connect measures these.
    daemon.setKnobs({{"urlTestDelays", {{"vless-12", 42}, {"http-12", 310}}}});
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_EQ(cellOf(TypeProxyEnum::vless)->property("latencyText").toString(), QStringLiteral("42ms"));
    EXPECT_EQ(cellOf(TypeProxyEnum::http)->property("latencyText").toString(), QStringLiteral("310ms"));
}

TEST_F(ProxyStoreViewTest, PurchasedRowsShowTodaysTrafficThatArrivesAfterThem)
{
    ASSERT_NO_FATAL_FAILURE(openSignedIn(activeProxies({purchased(12), purchased(13)})));
    show("MyProxyScreen", true);
    const auto texts = [this] {
        QStringList shown;
        for (QQuickItem *text : harness->findAll(QStringLiteral("proxyTrafficText")))
            shown << textOf(text);
        return shown;
    };
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("0B"), QStringLiteral("0B")}));

    api.state().area<FakeProxyArea>().todaysTraffic.insert(13, 4096);
    finish(service().fetchTodaysTraffic({12, 13}));
    harness->settle();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("0B"), QStringLiteral("4.0KB")}));
}

TEST_F(ProxyStoreViewTest, AConnectedLocalProxysRowCountsWhileConnected)
{
    ASSERT_NO_FATAL_FAILURE(openShells());
    auto own = tervane::testing::newOwnProxy({.name = QStringLiteral("Local 1"),
                                              .host = QStringLiteral("192.0.2.5"),
                                              .port = 8080,
                                              .protocol = TypeProxyEnum::http,
                                              .username = QStringLiteral("local1")},
                                             tervane::testing::formStamp(clock->now()));
    own = finish(service().createLocalProxy(own, QStringLiteral("local-password")));
    // Every reading of the daemon adds this much to the session's download.
    daemon.setKnobs({{"downlinkPerTick", 768}});
    ASSERT_NO_FATAL_FAILURE(enterAsGuest());
    ASSERT_TRUE(store().usesLocalProxy());
    ASSERT_NO_FATAL_FAILURE(connect());
    show("MyProxyScreen");
    QQuickItem *traffic = harness->find(QStringLiteral("localProxyTrafficText"));
    ASSERT_NE(traffic, nullptr);
    const QString key = QStringLiteral("guest:%1").arg(own.localId);
    ASSERT_EQ(key, QStringLiteral("guest:1"));

    // The readings arrive as the daemon sends them; the row follows each, in whole readings.
    const auto nextReading = [&](const QString &before) {
        EXPECT_TRUE(settleUntil([&] {
            harness->settle();
            return textOf(traffic) != before;
        }));
        return textOf(traffic);
    };
    const QString first = nextReading(QStringLiteral("0B"));
    EXPECT_NE(first, QStringLiteral("0B"));
    EXPECT_NE(nextReading(first), first) << "it counts on while connected";
}

TEST_F(ProxyStoreViewTest, TheDaysLeftOfARowMoveOnAsTimePasses)
{
    ASSERT_NO_FATAL_FAILURE(openSignedIn(activeProxies({purchased(12)})));
    // The proxy ends a day and half a minute from now: the list is loaded again, the clock held.
    api.state().area<FakeProxyArea>().proxies[0].proxy["date_end"] =
        clock->now().addSecs(24 * 3600 + 30).toString(Qt::ISODateWithMs).toStdString();
    const auto reload = tervane::testing::start(service().reloadProxyList());
    ASSERT_TRUE(answered([&] { return reload->done; }));
    show("MyProxyScreen", true);
    QQuickItem *badge = harness->find(QStringLiteral("proxyDaysBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral("1 day"));

    clock->advance(1min);
    harness->settle();
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral("23 hours"));
}

// "Add" closes the chip editor as it sends the whole list. Opened again before the answer, the
// editor would start from the proxy's old list and its own "Add" would drop the first chip: it
// stays busy instead and starts over once that answer has landed, so both chips are kept.
TEST_F(ProxyStoreViewTest, AChipEditorReopenedBeforeTheAnswerKeepsBothChips)
{
    ASSERT_NO_FATAL_FAILURE(openSignedIn([](FakeWebApi &server) {
        Json proxy = purchased(12);
        proxy["tags"] = Json::array({{{"id", 1}, {"value", "home"}, {"color", "green"}}});
        activeProxies({proxy})(server);
        server.state().area<tervane::testing::FakeSettingsArea>().tags = Json::array({
            {{"id", 1}, {"value", "home"}, {"color", "green"}},
            {{"id", 2}, {"value", "work"}, {"color", "blue"}},
            {{"id", 3}, {"value", "office"}, {"color", "blue"}},
        });
        // Each new list is answered a second after it is sent.
        server.addFault(FakeFault::delayed(1s).on(QStringLiteral("POST"), QStringLiteral("/proxies/<id>/tags")));
    }));
    store().setDetailProxy(listed(12));

    const auto openEditor = [this] {
        QQuickItem *root = harness->loadInline(
            "import QtQuick\nimport Tervane.Proxy\nEditProxyChipsWidget { width: 420; height: 800 }\n",
            {{QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(&store())}, {QStringLiteral("kind"), 0}});
        EXPECT_NE(root, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        return root;
    };
    const auto choose = [this](QQuickItem *editor, qint64 id, const char *value) {
        const domain::TagsModel tag{.id = id, .value = QString::fromLatin1(value), .color = shared::TagsColor::blue};
        QMetaObject::invokeMethod(editor, "chooseSuggestion", Q_ARG(QVariant, QVariant::fromValue(tag)));
        harness->settle();
    };
    const auto chips = [this] {
        QStringList values;
        for (const QVariant &chip : harness->find(QStringLiteral("chosenChips"))->property("chips").toList())
            values << chip.toMap().value(QStringLiteral("value")).toString();
        return values;
    };
    // The lists the server was sent, each with its proxy.
    const auto sentIds = [this] {
        QStringList sent;
        for (const auto &request : api.requestsTo(QStringLiteral("/proxies/<id>/tags")))
            sent << QString::fromStdString(request.json()["ids"].dump()) + QStringLiteral("@")
                        + request.path.section(QLatin1Char('/'), 2, 2);
        return sent;
    };
    // Runs the program until the server has had `count` lists, without moving the clock.
    const auto sent = [&](qsizetype count) { return answered([&] { return sentIds().size() >= count; }); };

    QQuickItem *first = openEditor();
    choose(first, 2, "work");
    harness->click(tervane::testing::inside(harness->find(QStringLiteral("chipsApply")), "buttonTapArea"));
    EXPECT_TRUE(store().isSavingTags());
    ASSERT_TRUE(sent(1));

    QQuickItem *second = openEditor();
    EXPECT_EQ(chips(), QStringList{QStringLiteral("home")}) << "the proxy still carries its old list";
    EXPECT_TRUE(harness->find(QStringLiteral("chipsApply"))->property("isLoading").toBool());
    EXPECT_FALSE(harness->find(QStringLiteral("chipSearchField"))->isEnabled());
    harness->click(tervane::testing::inside(harness->find(QStringLiteral("chipsApply")), "buttonTapArea"));
    EXPECT_FALSE(sent(2));
    EXPECT_EQ(sentIds().size(), 1) << "a busy editor sends nothing";

    clock->advance(1s);
    EXPECT_TRUE(answered([&] { return !store().isSavingTags(); }));
    harness->settle();
    EXPECT_EQ(sentIds(), QStringList{QStringLiteral("[1,2]@12")});
    EXPECT_FALSE(store().isSavingTags());
    EXPECT_EQ(chips(), (QStringList{QStringLiteral("home"), QStringLiteral("work")}));
    EXPECT_FALSE(harness->find(QStringLiteral("chipsApply"))->property("isLoading").toBool());

    choose(second, 3, "office");
    harness->click(tervane::testing::inside(harness->find(QStringLiteral("chipsApply")), "buttonTapArea"));
    ASSERT_TRUE(sent(2));
    clock->advance(1s);
    EXPECT_TRUE(answered([&] { return !store().isSavingTags(); }));
    EXPECT_EQ(sentIds(), (QStringList{QStringLiteral("[1,2]@12"), QStringLiteral("[1,2,3]@12")}));
    EXPECT_EQ(store().detailProxy().tags.size(), 3);
}
