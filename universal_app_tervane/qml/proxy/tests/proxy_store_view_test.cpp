// The proxy views over the real ProxyStore (in-memory repositories, a scripted engine, the real
// settings): what they show follows the store's inputs as they change, with no call in a binding
// that would need something else to move first.
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/tests/fake_settings_repository.h"
#include "app/logic/settings/tests/settings_use_cases.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "app/shell/shell_scope.h"
#include "router/screen_table.h"
#include "testing/qml_harness/qml_harness.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using namespace tervane::app;
using domain::SessionState;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::localProxy;
using tervane::testing::purchasedProxy;

namespace {

class ProxyStoreViewTest : public ::testing::Test {
protected:
    ~ProxyStoreViewTest() override
    {
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
        // The views go before the store they read.
        harness.loadInline("import QtQuick\nItem {}\n");
        if (store)
            store->disposeControllers();
        world.settle();
    }

    void signedIn(QList<domain::ProxyModel> active, qint64 currentId)
    {
        world.setSession(SessionState::authenticated);
        world.proxies->active = std::move(active);
        world.proxies->savedId = currentId;
        world.finish(world.service->init(false));
    }

    void makeStore()
    {
        store = std::make_unique<ProxyStore>(ProxyStore::Dependencies{
            .proxyService = world.service.get(),
            .session = world.session.get(),
            .settings = &settings,
            .engine = engine,
            .clock = world.clock,
        });
        world.settle();
    }

    void connect()
    {
        world.finish(store->onTapMainButtonAsync());
        ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
        world.clock->advance(16s);
        world.settle();
    }

    // The view over the store; `body` adds to its properties.
    QQuickItem *show(const QByteArray &view, const QByteArray &body = {})
    {
        QQuickItem *root = harness.loadInline(
            "import QtQuick\nimport Tervane.Proxy\n" + view + " {\n    width: 420\n    height: 800\n" + body + "}\n",
            {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store.get())}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }

    // The picker's cell of a protocol.
    QQuickItem *cellOf(TypeProxyEnum protocol)
    {
        for (QQuickItem *cell : harness.findAll(QStringLiteral("protocolCell"))) {
            if (cell->property("protocol").toInt() == static_cast<int>(protocol))
                return cell;
        }
        return nullptr;
    }

    QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QStringLiteral("<missing>"); }

    tervane::testing::ProxyWorld world;
    std::shared_ptr<tervane::testing::ScriptedVpnEngine> engine =
        std::make_shared<tervane::testing::ScriptedVpnEngine>(world.clock);
    std::shared_ptr<tervane::testing::FakeSettingsRepository> settingsRepository =
        std::make_shared<tervane::testing::FakeSettingsRepository>(world.clock);
    SettingsService settings{world.requests,
                             tervane::testing::UseCaseSet(tervane::testing::settingsUseCases(settingsRepository))};
    std::unique_ptr<ProxyStore> store;
    tervane::testing::QmlHarness harness{QSize(420, 800)};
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
            return purchasedProxy(id).copyWith({.comment = QString::fromLatin1(note)});
        };
        signedIn({withNote(12, "note of A"), withNote(15, "note of B")}, 12);
        makeStore();
        app::PanelNavigator panel;
        app::ScreenTable screens;
        screens.setPanelRoute(QStringLiteral("/notes"), QStringLiteral("qrc:/Tervane/Proxy/NotesRoutePage.qml"));
        panel.setScreens(screens);
        app::NavigationService navigation(*world.clock);
        app::ShellScope scope(QStringLiteral("main"), std::make_shared<app::ShellProviderRegistry>());
        scope.provideExisting(store.get());
        scope.provideExisting(&panel);
        scope.provideExisting(&navigation);
        // The side panel as the main frame holds it: a tab switch takes it out of the view.
        QQuickItem *frame = harness.loadInline(R"(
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
                                               {{QStringLiteral("scope"), QVariant::fromValue<QObject *>(&scope)}});
        ASSERT_NE(frame, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        ASSERT_TRUE(panel.attached());

        // Lets the views follow, the pages' icons finish loading (a page never leaves with a load
        // in flight) and the pages that left go.
        const auto settle = [this] {
            harness.settle();
            harness.processUntil([this] {
                for (QQuickItem *picture : harness.findAll(QStringLiteral("imagePicture"))) {
                    if (picture->property("status").toInt() == 2)
                        return false;
                }
                return true;
            });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            harness.settle();
        };
        const auto openNotes = [&](qint64 id) {
            // The row menu's "Notes": the detail proxy, then the page.
            for (const auto &proxy : world.service->proxyList()) {
                if (proxy.id == id)
                    store->setDetailProxy(proxy);
            }
            panel.open(QStringLiteral("/notes"));
            settle();
        };
        const auto visible = [this](const char *objectName) {
            QQuickItem *found = harness.find(QString::fromLatin1(objectName));
            return found != nullptr && found->isVisible();
        };

        openNotes(12);
        ASSERT_TRUE(visible("notesEdit"));
        harness.click(harness.find(QStringLiteral("notesEdit")));
        settle();
        ASSERT_TRUE(store->isEditingNotes());
        ASSERT_TRUE(visible("notesField"));
        harness.keyClick(Qt::Key_End);
        harness.typeText(QStringLiteral(" and more"));
        settle();
        ASSERT_EQ(store->notesText(), QStringLiteral("note of A and more"));

        leave(frame);
        settle();
        EXPECT_FALSE(store->isEditingNotes()) << "leaving the page leaves edit mode";
        EXPECT_EQ(panel.routeNames(), QStringList{QStringLiteral("/my_proxy")});

        openNotes(15);
        EXPECT_FALSE(store->isEditingNotes());
        EXPECT_FALSE(visible("notesField"));
        ASSERT_TRUE(visible("notesText"));
        EXPECT_EQ(harness.find(QStringLiteral("notesText"))->property("text").toString(), QStringLiteral("note of B"));
        // Editing B starts from B's note.
        harness.click(harness.find(QStringLiteral("notesEdit")));
        settle();
        EXPECT_EQ(store->notesText(), QStringLiteral("note of B"));
        harness.keyClick(Qt::Key_Escape);
        settle();
        EXPECT_FALSE(store->isEditingNotes());
        EXPECT_TRUE(world.proxies->edits.isEmpty()) << "nothing was saved";
        // The panel's pages go before the panel, the scope and the store they read.
        harness.loadInline("import QtQuick\nItem {}\n");
        settle();
    }
};

} // namespace

TEST_F(NotesInThePanelTest, EscapeLeavesEditMode)
{
    editLeaveAndOpenAnother([this](QQuickItem *) { harness.keyClick(Qt::Key_Escape); });
}

TEST_F(NotesInThePanelTest, ASwitchToAnotherTabLeavesEditMode)
{
    editLeaveAndOpenAnother([this](QQuickItem *frame) {
        frame->setProperty("panelShown", false);
        harness.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame->setProperty("panelShown", true);
    });
}

TEST_F(ProxyStoreViewTest, ThePickerSelectsTheNewDefaultProtocolAndShowsLatenciesAsTheyArrive)
{
    signedIn({purchasedProxy(12, QStringLiteral("de"), true)}, 12);
    makeStore();
    show("ProtocolPickerWidget");
    ASSERT_NE(cellOf(TypeProxyEnum::vless), nullptr);
    EXPECT_TRUE(cellOf(TypeProxyEnum::http)->property("isEffective").toBool());

    // The settings load after the proxies and name VLESS.
    settingsRepository->storedProtocol = QStringLiteral("VLESS");
    world.finish(settings.fetchProtocol());
    harness.settle();
    EXPECT_TRUE(cellOf(TypeProxyEnum::vless)->property("isEffective").toBool());
    EXPECT_FALSE(cellOf(TypeProxyEnum::http)->property("isEffective").toBool());

    world.proxies->enableAnswers.insert(
        QStringLiteral("12/vless"),
        shared::Json::parse(R"({"link": "vless://8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b@198.51.100.12:443#x"})"));
    connect();
    engine->emitLatencies({{QStringLiteral("vless-12"), 42}, {QStringLiteral("http-12"), 310}});
    harness.settle();
    EXPECT_EQ(cellOf(TypeProxyEnum::vless)->property("latencyText").toString(), QStringLiteral("42ms"));
    EXPECT_EQ(cellOf(TypeProxyEnum::http)->property("latencyText").toString(), QStringLiteral("310ms"));
}

TEST_F(ProxyStoreViewTest, PurchasedRowsShowTodaysTrafficThatArrivesAfterThem)
{
    signedIn({purchasedProxy(12), purchasedProxy(13)}, 12);
    makeStore();
    show("MyProxyScreen");
    const auto texts = [this] {
        QStringList shown;
        for (QQuickItem *text : harness.findAll(QStringLiteral("proxyTrafficText")))
            shown << textOf(text);
        return shown;
    };
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("0B"), QStringLiteral("0B")}));

    world.proxies->traffic.insert(13, 4096);
    world.finish(world.service->fetchTodaysTraffic({12, 13}));
    harness.settle();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("0B"), QStringLiteral("4.0KB")}));
}

TEST_F(ProxyStoreViewTest, AConnectedLocalProxysRowCountsWhileConnected)
{
    world.setSession(SessionState::guest);
    world.locals->proxies << localProxy(1);
    world.locals->passwords.insert(localProxy(1).secretId, QStringLiteral("local-password"));
    world.finish(world.service->init(true));
    makeStore();
    connect();
    show("MyProxyScreen");
    QQuickItem *traffic = harness.find(QStringLiteral("localProxyTrafficText"));
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(textOf(traffic), QStringLiteral("0B"));

    engine->addDownloaded(QStringLiteral("guest:1"), 1000);
    harness.settle();
    EXPECT_EQ(textOf(traffic), QStringLiteral("1000B"));
    engine->addDownloaded(QStringLiteral("guest:1"), 500);
    harness.settle();
    EXPECT_EQ(textOf(traffic), QStringLiteral("1.5KB"));
}

TEST_F(ProxyStoreViewTest, TheDaysLeftOfARowMoveOnAsTimePasses)
{
    // The proxy ends a day and a half minute from now.
    const QDateTime end = world.clock->now().addSecs(24 * 3600 + 30);
    signedIn({purchasedProxy(12).copyWith({.dateEnd = end.toString(Qt::ISODate)})}, 12);
    makeStore();
    show("MyProxyScreen");
    QQuickItem *badge = harness.find(QStringLiteral("proxyDaysBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral("1 day"));

    world.clock->advance(1min);
    harness.settle();
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral("23 hours"));
}

// "Add" closes the chip editor as it sends the whole list. Opened again before the answer, the
// editor would start from the proxy's old list and its own "Add" would drop the first chip: it
// stays busy instead and starts over once that answer has landed, so both chips are kept.
TEST_F(ProxyStoreViewTest, AChipEditorReopenedBeforeTheAnswerKeepsBothChips)
{
    domain::ProxyModel proxy = purchasedProxy(12);
    proxy.tags = {{.id = 1, .value = QStringLiteral("home"), .color = shared::TagsColor::green}};
    signedIn({proxy}, 12);
    makeStore();
    store->setDetailProxy(proxy);
    world.proxies->editDelay = 1s;

    const auto openEditor = [this] {
        QQuickItem *root = harness.loadInline(
            "import QtQuick\nimport Tervane.Proxy\nEditProxyChipsWidget { width: 420; height: 800 }\n",
            {{QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(store.get())},
             {QStringLiteral("kind"), 0}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    };
    const auto choose = [this](QQuickItem *editor, qint64 id, const char *value) {
        const domain::TagsModel tag{.id = id, .value = QString::fromLatin1(value), .color = shared::TagsColor::blue};
        QMetaObject::invokeMethod(editor, "chooseSuggestion", Q_ARG(QVariant, QVariant::fromValue(tag)));
        harness.settle();
    };
    const auto chips = [this] {
        QStringList values;
        for (const QVariant &chip : harness.find(QStringLiteral("chosenChips"))->property("chips").toList())
            values << chip.toMap().value(QStringLiteral("value")).toString();
        return values;
    };
    const auto sentIds = [this] {
        QStringList sent;
        for (const auto &[body, proxyId] : world.proxies->edits)
            sent << QString::fromStdString(body["ids"].dump()) + QStringLiteral("@") + QString::number(proxyId);
        return sent;
    };

    QQuickItem *first = openEditor();
    choose(first, 2, "work");
    harness.click(tervane::testing::inside(harness.find(QStringLiteral("chipsApply")), "buttonTapArea"));
    EXPECT_TRUE(store->isSavingTags());

    QQuickItem *second = openEditor();
    EXPECT_EQ(chips(), QStringList{QStringLiteral("home")}) << "the proxy still carries its old list";
    EXPECT_TRUE(harness.find(QStringLiteral("chipsApply"))->property("isLoading").toBool());
    EXPECT_FALSE(harness.find(QStringLiteral("chipSearchField"))->isEnabled());
    harness.click(tervane::testing::inside(harness.find(QStringLiteral("chipsApply")), "buttonTapArea"));
    EXPECT_TRUE(world.proxies->edits.isEmpty()) << "a busy editor sends nothing";

    world.clock->advance(1s);
    world.settle();
    harness.settle();
    EXPECT_EQ(sentIds(), QStringList{QStringLiteral("[1,2]@12")});
    EXPECT_FALSE(store->isSavingTags());
    EXPECT_EQ(chips(), (QStringList{QStringLiteral("home"), QStringLiteral("work")}));
    EXPECT_FALSE(harness.find(QStringLiteral("chipsApply"))->property("isLoading").toBool());

    choose(second, 3, "office");
    harness.click(tervane::testing::inside(harness.find(QStringLiteral("chipsApply")), "buttonTapArea"));
    world.clock->advance(1s);
    world.settle();
    EXPECT_EQ(sentIds(), (QStringList{QStringLiteral("[1,2]@12"), QStringLiteral("[1,2,3]@12")}));
    EXPECT_EQ(store->detailProxy().tags.size(), 3);
}
