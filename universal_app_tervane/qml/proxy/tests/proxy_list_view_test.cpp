// The proxy list, its menus and the bulk action screen over the main shell's stores of the
// program's own wiring: the account's purchased and MTProto proxies come from the fake web API,
// its local proxies from the program's local storage. The three kinds of rows, the search, the
// choice confirmed by "Select", the guest's list, the single-proxy, bulk, period, protocol and
// local menus, the bulk screen, and the MTProto row, in both languages. The desktop side panel's
// sheets are drawn beside the screen, so the test taps them as a user would. Taps are checked by
// what they change: the store, what the server was asked, the panel and the router. Any QML
// warning fails the test.
#include "app/design/design_system.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "testing/program/program_view_test.h"
#include "data/local_db/object_box_module.h"
#include "qml/proxy/proxy_list_format.h"
#include "router/router.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/wire_proxy.h"
#include "testing/qml_harness/accessible_tree.h"
#include "testing/qml_harness/keyboard_walk.h"
#include "testing/qml_harness/paged_list_place.h"
#include "testing/qml_harness/qml_harness.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)

using namespace tervane;
using shared::Json;
using shared::TypeProxyEnum;
using tervane::testing::FakeFault;
using tervane::testing::FakeProxyArea;
using tervane::testing::FakeWebApi;

namespace {

// Where the world's clock starts.
const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
const QString mtProxyUrl = QStringLiteral("tg://proxy?server=192.0.2.70&port=443&secret=ee00");

// A purchased proxy in the fake web API's wire form.
Json purchased(qint64 id, const char *ip, const char *country = "de", bool vless = true)
{
    return tervane::testing::wireProxy({.id = id,
                                        .ip = ip,
                                        .country = country,
                                        .portHttp = 8000 + id,
                                        .portSocks5 = 9000 + id,
                                        .username = "user",
                                        .password = "secret",
                                        .orderId = 4000 + id,
                                        .dateStart = "2025-12-01T10:30:00.000Z",
                                        .dateEnd = now.addDays(20).toString(Qt::ISODateWithMs).toStdString(),
                                        .vless = vless});
}

Json mtProxy(const char *country, qint64 secondsLeft)
{
    return {{"id", 70}, {"ip", "192.0.2.70"}, {"port", 443}, {"secret", "ee00"}, {"url", mtProxyUrl.toStdString()},
            {"country_id", country}, {"order_id", 6001},
            {"end_date", now.addSecs(secondsLeft).toString(Qt::ISODateWithMs).toStdString()}};
}

// A local proxy as the user enters it; reached by its address, so it keeps no password.
domain::LocalProxyModel local(const char *name)
{
    domain::LocalProxyModel proxy;
    proxy.name = QString::fromLatin1(name);
    proxy.host = QStringLiteral("office.example.test");
    proxy.port = 3128;
    proxy.protocol = TypeProxyEnum::http;
    proxy.authenticationMethod = domain::LocalProxyAuthenticationMethod::ipAddress;
    proxy.createdAt = now.toString(Qt::ISODateWithMs);
    proxy.updatedAt = proxy.createdAt;
    return proxy;
}

// The ids of a JSON list, comma-separated.
QString idsOf(const Json &ids)
{
    QStringList texts;
    if (ids.is_array()) {
        for (const auto &id : ids)
            texts << QString::number(id.get<qint64>());
    }
    return texts.join(u',');
}

// The screen as the side panel shows it, with the panel's sheets drawn over it.
const QByteArray screenQml = R"(
import QtQuick
import Tervane.Proxy
import Tervane.Shell

Item {
    id: frame

    required property ProxyStore store
    required property DirectoryStore directoryStore
    required property PanelNavigator panel
    required property NavigationService navigation
    // The keys that came up to the frame from anything inside it.
    property var keysBelow: []

    Keys.onPressed: (event) => frame.keysBelow = frame.keysBelow.concat([event.key])

    MyProxyScreen {
        anchors.fill: parent
        store: frame.store
        directoryStore: frame.directoryStore
        panel: frame.panel
        navigation: frame.navigation
    }

    OverlaySheets {
        anchors.fill: parent
        model: frame.panel.sheets
    }

    OverlayLayer {
        anchors.fill: parent
        navigation: frame.navigation
    }
}
)";

class ProxyListViewTest : public tervane::testing::ProgramTest {
protected:
    // The account on the server, shaped by a test before the program starts: its purchased
    // proxies (the first is the one in use), its MTProto proxies and today's traffic by proxy id.
    QList<Json> purchasedProxies{purchased(1, "203.0.113.1"), purchased(2, "203.0.113.2", "nl", false),
                                 purchased(3, "198.51.100.3")};
    Json mtProxies = Json::array({mtProxy("nl", 10 * 86400)});
    QMap<qint64, qint64> traffic;
    // The local proxy of the account's device, once added.
    domain::LocalProxyModel office;
    std::optional<tervane::testing::QmlHarness> harness{std::in_place, QSize(420, 900)};

    void TearDown() override
    {
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join(u'\n').toStdString();
        harness.reset();
        closeWorld();
    }

    // The program with the account signed in (or a guest's session) and its data loaded, the
    // country names included.
    void openAccount(bool isDesktop = true)
    {
        ASSERT_NO_FATAL_FAILURE(openShells([this](FakeWebApi &server) { shapeServer(server); }, isDesktop));
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(finishOpening());
    }
    void openAsGuest()
    {
        ASSERT_NO_FATAL_FAILURE(openShells([this](FakeWebApi &server) { shapeServer(server); }));
        ASSERT_NO_FATAL_FAILURE(enterAsGuest());
        ASSERT_NO_FATAL_FAILURE(finishOpening());
    }
    void shapeServer(FakeWebApi &server)
    {
        auto &area = server.state().area<FakeProxyArea>();
        area.proxies.clear();
        for (const Json &proxy : std::as_const(purchasedProxies))
            area.proxies.append({QStringLiteral("active"), proxy});
        area.mtProxies = mtProxies;
        area.todaysTraffic = traffic;
    }
    void finishOpening()
    {
        ASSERT_TRUE(settleUntil([this] { return stores().directoryStore()->countriesList()->rowCount() > 0; }));
        // The formatter singleton of this engine tells the time by the world's clock.
        auto *format = tervane::testing::qmlSingleton<app::ProxyListFormat>(*harness, "Tervane.Proxy", "ProxyListFormat");
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
        panel().attach();
        navigation().setRootViewAttached(true);
        // The journal keeps what the program asked from here on, the sign-in and loads left out.
        api.clearJournal();
    }

    // The user adds a local proxy on this device.
    domain::LocalProxyModel addLocal(const char *name)
    {
        return finish(locator().get<app::ProxyService>()->createLocalProxy(local(name), QString()));
    }

    // Two purchased proxies (the first in use), one MTProto proxy and one local proxy.
    void openFilledAccount(bool isDesktop = true)
    {
        ASSERT_NO_FATAL_FAILURE(openAccount(isDesktop));
        office = addLocal("Office");
        ASSERT_NE(office.localId, 0);
    }

    app::ProxyStore &store() { return *stores().proxyStore(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness->engine(), QString::fromLatin1(language)); }

    QQuickItem *loadScreen()
    {
        QQuickItem *root = harness->loadInline(
            screenQml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())},
                        {QStringLiteral("directoryStore"), QVariant::fromValue<QObject *>(stores().directoryStore())},
                        {QStringLiteral("panel"), QVariant::fromValue<QObject *>(&panel())},
                        {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())}});
        EXPECT_NE(root, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        return root;
    }

    // What the server was asked to renew, in the form "renewProxies:1,2:30" for an extension and
    // "setAutoRenewal:1:360" for an auto-renewal.
    [[nodiscard]] QStringList renewalsAsked() const
    {
        QStringList asked;
        for (const auto &request : api.journal()) {
            if (request.method != u"POST")
                continue;
            const Json body = request.json();
            if (request.path == u"/proxies/renew") {
                asked << QStringLiteral("renewProxies:%1:%2").arg(idsOf(body.value("selected_ids", Json())))
                             .arg(body.value("period", qint64(0)));
            } else if (request.path == u"/proxies/autorenewal") {
                asked << QStringLiteral("setAutoRenewal:%1:%2").arg(idsOf(body.value("ids", Json())))
                             .arg(body.value("autorenewal", qint64(0)));
            } else if (request.path.startsWith(u"/proxy/") && request.path.endsWith(u"/autorenewal")) {
                asked << QStringLiteral("setAutoRenewal:%1:%2").arg(request.path.section(u'/', 2, 2))
                             .arg(body.value("auto_renewal", qint64(0)));
            }
        }
        return asked;
    }
    // Every request that would change something on the server.
    [[nodiscard]] QStringList changesSent() const
    {
        QStringList sent;
        for (const auto &request : api.journal()) {
            if (request.method != u"GET")
                sent << request.method + u' ' + request.path;
        }
        return sent;
    }
    // The protocol the store holds for a purchased proxy.
    TypeProxyEnum protocolOf(qint64 id)
    {
        for (const auto &proxy : store().proxyList()) {
            if (proxy.id == id)
                return proxy.typeProtocol;
        }
        return TypeProxyEnum::none;
    }

    bool shown(const char *objectName)
    {
        QQuickItem *found = harness->find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible() && found->width() > 0;
    }
    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness->find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    // The visible items of that name, top to bottom.
    QList<QQuickItem *> visibleAll(const QString &objectName)
    {
        QList<QQuickItem *> visible;
        for (QQuickItem *found : harness->findAll(objectName)) {
            if (found->isVisible())
                visible << found;
        }
        std::sort(visible.begin(), visible.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return visible;
    }
    // The rows of the list, top to bottom, by kind ("proxyListItem", "mtProxyListItem", "localProxyListItem").
    QStringList rowKinds()
    {
        QList<QQuickItem *> rows;
        for (const char *kind : {"proxyListItem", "mtProxyListItem", "localProxyListItem"})
            rows << visibleAll(QString::fromLatin1(kind));
        std::sort(rows.begin(), rows.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        QStringList kinds;
        for (QQuickItem *row : rows)
            kinds << row->objectName();
        return kinds;
    }
    QList<QQuickItem *> rows(const char *kind) { return visibleAll(QString::fromLatin1(kind)); }
    // Whether the row shows the mark (its radio, or the checkmark of a row without selector).
    static bool marked(QQuickItem *row) { return row->property("marked").toBool(); }

    // The text a tap area shows: its first child that has one (the area's own focus ring has none).
    static QString label(QQuickItem *area)
    {
        for (QQuickItem *child : area->childItems()) {
            if (child->metaObject()->indexOfProperty("text") >= 0)
                return child->property("text").toString();
        }
        return {};
    }

    // The entries of the open sheet, top to bottom, with their texts.
    QList<QPair<QString, QQuickItem *>> menuEntries()
    {
        QList<QQuickItem *> entries;
        QList<QQuickItem *> pending{harness->window().contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *current = pending.takeFirst();
            if (current->objectName().startsWith(QLatin1String("containerButton")) && current->isVisible()
                && current->window() != nullptr) {
                QQuickItem *parent = current->parentItem();
                bool allVisible = true;
                for (; parent != nullptr; parent = parent->parentItem())
                    allVisible = allVisible && parent->isVisible();
                if (allVisible)
                    entries << current;
            }
            pending << current->childItems();
        }
        std::sort(entries.begin(), entries.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        QList<QPair<QString, QQuickItem *>> result;
        for (QQuickItem *entry : entries) {
            result.append({label(entry), entry});
        }
        return result;
    }
    QStringList menuTexts()
    {
        QStringList texts;
        for (const auto &entry : menuEntries())
            texts << entry.first;
        return texts;
    }
    void tapMenu(const QString &text)
    {
        for (const auto &entry : menuEntries()) {
            if (entry.first == text) {
                harness->click(entry.second);
                harness->settle();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << text.toStdString() << " in " << menuTexts().join(u'|').toStdString();
    }
    void tapCancel()
    {
        QList<QQuickItem *> cancels = visibleAll(QStringLiteral("actionMenuCancel"));
        ASSERT_FALSE(cancels.isEmpty());
        harness->click(cancels.last());
        harness->settle();
    }
    void click(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        harness->click(target);
        harness->settle();
    }
};

TEST_F(ProxyListViewTest, TheListShowsPurchasedThenMtProtoThenLocalRowsAndMarksTheProxyInUse)
{
    traffic = {{1, 1536}};
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_EQ(rowKinds(), (QStringList{QStringLiteral("proxyListItem"), QStringLiteral("proxyListItem"),
                                       QStringLiteral("proxyListItem"), QStringLiteral("mtProxyListItem"),
                                       QStringLiteral("localProxyListItem")}));
    const auto purchasedRows = rows("proxyListItem");
    EXPECT_TRUE(marked(purchasedRows[0]));
    EXPECT_FALSE(marked(purchasedRows[1]));
    EXPECT_FALSE(marked(rows("localProxyListItem")[0]));
    // Purchased rows have the radio and the menu; today's traffic comes from the store.
    EXPECT_EQ(visibleAll(QStringLiteral("proxyRowMenu")).size(), 4);
    EXPECT_EQ(visibleAll(QStringLiteral("proxyRowRadio")).size(), 4);
    // Only what is shown is built: the MTProto row, which cannot be chosen, has no radio or menu
    // hidden behind it, and the desktop has no phone bar.
    EXPECT_EQ(harness->findAll(QStringLiteral("proxyRowRadio")).size(), 4);
    EXPECT_EQ(harness->findAll(QStringLiteral("proxyRowMenu")).size(), 4);
    EXPECT_EQ(harness->find(QStringLiteral("myProxyPhoneBar")), nullptr);
    EXPECT_EQ(visibleAll(QStringLiteral("proxyTrafficText")).first()->property("text").toString(), QStringLiteral("1.5KB"));
    EXPECT_FALSE(shown("selectProxyButton"));

    // Another proxy on the server, loaded: the MTProto row moves down, local rows stay last.
    api.state().area<FakeProxyArea>().proxies.append({QStringLiteral("active"), purchased(4, "203.0.113.4")});
    finish(locator().get<app::ProxyService>()->reloadProxyList());
    harness->settle();
    EXPECT_EQ(rowKinds().indexOf(QStringLiteral("mtProxyListItem")), 4);
    EXPECT_EQ(rowKinds().last(), QStringLiteral("localProxyListItem"));

    // A local proxy in use carries the mark instead.
    store().selectLocalProxy(office);
    harness->settle();
    EXPECT_FALSE(marked(rows("proxyListItem")[0]));
    EXPECT_TRUE(marked(rows("localProxyListItem")[0]));
}

// The account's proxies that failed to load are no account without proxies: the error with a
// retry stands over the own proxies, and the retry brings the purchased rows.
TEST_F(ProxyListViewTest, AFailedProxyListShowsAnErrorWithARetryAboveTheOwnProxies)
{
    ASSERT_NO_FATAL_FAILURE(openShells([this](FakeWebApi &server) {
        shapeServer(server);
        server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/proxies")));
    }));
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(finishOpening());
    office = addLocal("Office");
    ASSERT_TRUE(store().isProxyListLoadFailed());
    ASSERT_NE(loadScreen(), nullptr);
    ASSERT_TRUE(shown("proxiesLoadError"));
    EXPECT_EQ(tervane::testing::textOf(
                  tervane::testing::inside(harness->find(QStringLiteral("proxiesLoadError")), "informationTitle")),
              QStringLiteral("Could not load your proxies"));
    EXPECT_TRUE(rows("proxyListItem").isEmpty());
    EXPECT_EQ(rows("localProxyListItem").size(), 1) << "the own proxies still show";

    api.clearFaults();
    harness->click(tervane::testing::inside(harness->find(QStringLiteral("proxiesLoadError")), "informationAction"));
    ASSERT_TRUE(settleUntil([this] { return !store().isProxyListLoadFailed() && !store().proxyList().isEmpty(); }));
    harness->settle();
    EXPECT_FALSE(shown("proxiesLoadError"));
    EXPECT_EQ(rows("proxyListItem").size(), 3);
}

TEST_F(ProxyListViewTest, TheSearchFieldNarrowsTheListAndClearsIt)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_EQ(item("proxySearchField")->property("hintText").toString(), QStringLiteral("Find proxy"));
    click(item("fieldInput"));
    harness->typeText(QStringLiteral("198"));
    harness->settle();
    EXPECT_EQ(store().proxySearchQuery(), QStringLiteral("198"));
    EXPECT_EQ(rowKinds(), QStringList{QStringLiteral("proxyListItem")});
    {
        // A screen reader reads back what was typed, by character, with the caret after it.
        QAccessibleInterface *search = QAccessible::queryAccessibleInterface(item("fieldInput"));
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->text(QAccessible::Name), QStringLiteral("Find proxy"));
        QAccessibleTextInterface *text = search->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("198"));
        EXPECT_EQ(text->cursorPosition(), 3);
        int start = 0;
        int end = 0;
        EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("9"));
        const tervane::testing::AccessibleTree tree(&harness->window());
        const auto node = tree.named(QStringLiteral("Find proxy"));
        ASSERT_TRUE(node.has_value());
        EXPECT_EQ(node->role, QAccessible::EditableText);
        EXPECT_EQ(node->text, QStringLiteral("198"));
    }
    EXPECT_EQ(rows("proxyListItem")[0]->property("proxy").value<domain::ProxyModel>().id, 3);

    // Nothing matches: an empty list without text and without "Select".
    store().setProxySearchQuery(QStringLiteral("nothing"));
    harness->settle();
    EXPECT_TRUE(rowKinds().isEmpty());
    EXPECT_FALSE(shown("selectProxyButton"));

    click(item("fieldSuffix"));
    EXPECT_EQ(store().proxySearchQuery(), QString());
    EXPECT_EQ(rowKinds().size(), 5);
}

TEST_F(ProxyListViewTest, ASearchThatChangesARowsKindRebuildsItsRowWithoutWarnings)
{
    // Rows: purchased 1, 2, 3, the MTProto proxy, the local one. "nl" keeps purchased 2 and the
    // MTProto proxy, so the second row turns from a purchased row into an MTProto row in place.
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    click(item("fieldInput"));
    harness->typeText(QStringLiteral("nl"));
    harness->settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    harness->settle();
    ASSERT_EQ(rowKinds(), (QStringList{QStringLiteral("proxyListItem"), QStringLiteral("mtProxyListItem")}));
    EXPECT_EQ(rows("proxyListItem")[0]->property("proxy").value<domain::ProxyModel>().id, 2);
    EXPECT_EQ(rows("mtProxyListItem")[0]->property("proxy").value<domain::MtProxyModel>().id, 70);

    // And back: every row shows its own kind again.
    click(item("fieldSuffix"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    harness->settle();
    EXPECT_EQ(rowKinds(), (QStringList{QStringLiteral("proxyListItem"), QStringLiteral("proxyListItem"),
                                       QStringLiteral("proxyListItem"), QStringLiteral("mtProxyListItem"),
                                       QStringLiteral("localProxyListItem")}));
    // TearDown fails on any QML warning (a row's bindings fed a proxy of another kind).
}

TEST_F(ProxyListViewTest, EveryFocusableItemOfTheListHasANameAndARole)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    const QList<QQuickItem *> stops = harness->tabWalk();
    const QStringList names = tervane::testing::stopNames(stops);
    for (const char *wanted : {"proxyListCardTap", "proxyRowMenu", "mtProxyCopy"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(wanted))) << wanted << " in " << names.join(u' ').toStdString();
    const QStringList faults = tervane::testing::stopsWithoutNameOrRole(stops);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A screen reader meets each row once: one stop of the walk per row, named after its proxy and
// telling whether it is the chosen one. The radio mark inside is only drawn, never a second stop
// with the same name nor an unnamed control of its own.
TEST_F(ProxyListViewTest, EachRowIsOneStopWithItsNameAndCheckedState)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    click(rows("proxyListItem")[1]);
    const QList<QQuickItem *> stops = harness->tabWalk();
    const auto inside = [](QQuickItem *item, QQuickItem *row) {
        for (; item != nullptr; item = item->parentItem()) {
            if (item == row)
                return true;
        }
        return false;
    };
    QStringList rowNames;
    for (const char *kind : {"proxyListItem", "mtProxyListItem", "localProxyListItem"}) {
        for (QQuickItem *row : rows(kind)) {
            // A row is drawn on its card (the row itself, or an item inside it).
            auto *inner = row->findChild<QQuickItem *>(QStringLiteral("proxyListCard"));
            QQuickItem *card = inner != nullptr ? inner : row;
            const QString name = card->property("accessibleName").toString();
            ASSERT_FALSE(name.isEmpty()) << kind;
            rowNames << name;
            QList<QAccessibleInterface *> named;
            for (QQuickItem *stop : stops) {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(stop);
                if (inside(stop, row) && accessible != nullptr && accessible->text(QAccessible::Name) == name)
                    named << accessible;
            }
            // A row that cannot be chosen (MTProto) is no stop itself: its own buttons are.
            if (!card->property("tappable").toBool()) {
                EXPECT_TRUE(named.isEmpty()) << kind << " " << name.toStdString();
                continue;
            }
            ASSERT_EQ(named.size(), 1) << kind << " " << name.toStdString();
            EXPECT_EQ(named[0]->state().checked, marked(row)) << name.toStdString();
            if (card->property("showsSelector").toBool()) {
                EXPECT_EQ(named[0]->role(), QAccessible::RadioButton) << name.toStdString();
            }
        }
    }
    EXPECT_EQ(rowNames.size(), 5);
    const tervane::testing::AccessibleTree tree(&harness->window());
    for (const auto &node : tree.nodes()) {
        if (node.role == QAccessible::RadioButton) {
            EXPECT_FALSE(node.name.isEmpty()) << "an unnamed radio";
        }
    }
}

TEST_F(ProxyListViewTest, ATappedRowIsMarkedAndSelectConfirmsOnlyAChange)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    QQuickItem *inUse = rows("proxyListItem")[0];
    QQuickItem *other = rows("proxyListItem")[1];
    QQuickItem *localRow = rows("localProxyListItem")[0];

    // The proxy in use: marked, but nothing to confirm.
    click(inUse);
    EXPECT_TRUE(marked(inUse));
    EXPECT_FALSE(shown("selectProxyButton"));

    click(other);
    EXPECT_TRUE(marked(other));
    EXPECT_FALSE(marked(inUse));
    EXPECT_TRUE(shown("selectProxyButton"));
    click(inUse);
    EXPECT_FALSE(shown("selectProxyButton"));

    // A local row takes the mark from the purchased one at once; its radio is a tap on the row too.
    click(visibleAll(QStringLiteral("proxyRowRadio")).last());
    EXPECT_TRUE(marked(localRow));
    EXPECT_FALSE(marked(inUse));
    ASSERT_TRUE(shown("selectProxyButton"));
    EXPECT_EQ(item("selectProxyButton")->property("text").toString(), QStringLiteral("Select"));
    // Only marked: the store still uses the purchased proxy.
    EXPECT_FALSE(store().usesLocalProxy());
    EXPECT_EQ(store().currentProxy().id, 1);
    click(item("selectProxyButton"));
    ASSERT_TRUE(store().usesLocalProxy());
    ASSERT_TRUE(store().currentLocalProxy().has_value());
    EXPECT_EQ(store().currentLocalProxy()->localId, office.localId);
    EXPECT_FALSE(shown("selectProxyButton"));

    click(rows("proxyListItem")[1]);
    click(item("selectProxyButton"));
    EXPECT_TRUE(answered([this] { return !store().usesLocalProxy() && store().currentProxy().id == 2; }));
    harness->settle();

    // The first proxy is no longer in use: marking it offers "Select" again.
    setLanguage("ru");
    click(rows("proxyListItem")[0]);
    ASSERT_TRUE(shown("selectProxyButton"));
    EXPECT_EQ(item("selectProxyButton")->property("text").toString(), QStringLiteral("Выбрать"));
}

TEST_F(ProxyListViewTest, AGuestSeesOnlyLocalProxiesAndAddsOne)
{
    ASSERT_NO_FATAL_FAILURE(openAsGuest());
    // The first proxy added is the one in use.
    office = addLocal("Office");
    const domain::LocalProxyModel home = addLocal("Home");
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_EQ(rowKinds(), (QStringList{QStringLiteral("localProxyListItem"), QStringLiteral("localProxyListItem")}));
    EXPECT_FALSE(shown("proxyMenuIcon"));
    EXPECT_FALSE(shown("proxyFilterIcon"));
    EXPECT_TRUE(marked(rows("localProxyListItem")[0]));

    click(rows("localProxyListItem")[1]);
    EXPECT_TRUE(marked(rows("localProxyListItem")[1]));
    click(item("selectProxyButton"));
    ASSERT_TRUE(store().currentLocalProxy().has_value());
    EXPECT_EQ(store().currentLocalProxy()->localId, home.localId);

    EXPECT_EQ(label(item("addLocalProxyButton")), QStringLiteral("Add"));
    click(item("addLocalProxyButton"));
    EXPECT_EQ(panel().routeNames().last(), QStringLiteral("/local_proxy_form"));
}

TEST_F(ProxyListViewTest, TheSingleProxyMenuRoutesEachAction)
{
    struct Case {
        const char *name;
        const char *action;
        // The entry of the follow-up menu, if any.
        const char *followUp;
        // The proxy became the one the details and notes show.
        bool shownInDetail;
        // The protocol now stored for it, if the action chose one.
        std::optional<TypeProxyEnum> protocol;
        // What the server was asked to renew.
        QStringList renewals;
        const char *openedPage;
    };
    const Case cases[] = {
        {"notes", "Notes", nullptr, true, std::nullopt, {}, "/notes"},
        {"details", "More details", nullptr, true, std::nullopt, {}, "/about_proxy"},
        {"protocol", "Change proxy type", "VLESS", false, TypeProxyEnum::vless, {}, nullptr},
        {"extension", "Extend proxy", "30 days", false, std::nullopt, {QStringLiteral("renewProxies:1:30")}, nullptr},
        {"auto-renewal", "Proxy auto\u2011renewal", "360 days", false, std::nullopt,
         {QStringLiteral("setAutoRenewal:1:360")}, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        api.clearJournal();
        store().setDetailProxy(domain::ProxyModel());
        const TypeProxyEnum protocolBefore = protocolOf(1);
        panel().attach();
        harness->settle();
        click(visibleAll(QStringLiteral("proxyRowMenu")).first());
        EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Notes"), QStringLiteral("Change proxy type"),
                                            QString::fromUtf8("Proxy auto\u2011renewal"), QStringLiteral("Extend proxy"),
                                            QStringLiteral("More details")}));
        tapMenu(QString::fromUtf8(c.action));
        if (c.followUp != nullptr) {
            ASSERT_EQ(panel().sheets()->count(), 1);
            tapMenu(QString::fromUtf8(c.followUp));
        }
        EXPECT_EQ(panel().sheets()->count(), 0);
        EXPECT_EQ(store().detailProxy().id, c.shownInDetail ? 1 : 0);
        if (c.protocol) {
            EXPECT_TRUE(answered([&] { return protocolOf(1) == *c.protocol; }));
        } else {
            EXPECT_EQ(protocolOf(1), protocolBefore);
        }
        EXPECT_TRUE(answered([&] { return renewalsAsked().size() >= c.renewals.size(); }));
        EXPECT_EQ(renewalsAsked(), c.renewals);
        harness->settle();
        if (c.openedPage != nullptr)
            EXPECT_EQ(panel().routeNames().last(), QString::fromUtf8(c.openedPage));
        else
            EXPECT_EQ(panel().routeNames(), QStringList{QStringLiteral("/my_proxy")});
    }
}

TEST_F(ProxyListViewTest, ThePeriodAndProtocolMenusOfferTheirChoicesAndBackLeadsToTheActionMenu)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    const auto proxiesBefore = store().proxyList();
    ASSERT_NE(loadScreen(), nullptr);
    click(visibleAll(QStringLiteral("proxyRowMenu")).first());
    tapMenu(QStringLiteral("Change proxy type"));
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("VLESS")}));
    tapCancel();
    EXPECT_EQ(panel().sheets()->count(), 0);

    setLanguage("ru");
    click(visibleAll(QStringLiteral("proxyRowMenu")).first());
    ASSERT_GE(menuTexts().size(), 2);
    EXPECT_EQ(menuTexts().at(1), QStringLiteral("Изменить тип прокси"));
    tapMenu(QStringLiteral("Продлить прокси"));
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("5 дней"), QStringLiteral("30 дней"), QStringLiteral("90 дней"),
                                        QStringLiteral("360 дней")}));
    EXPECT_EQ(visibleAll(QStringLiteral("actionMenuCancel")).last()->property("text").toString(), QStringLiteral("Назад"));
    // Back brings the action menu of the same proxy, not the list.
    tapCancel();
    ASSERT_EQ(panel().sheets()->count(), 1);
    ASSERT_FALSE(menuTexts().isEmpty());
    EXPECT_EQ(menuTexts().first(), QStringLiteral("Заметки"));
    tapCancel();
    EXPECT_EQ(panel().sheets()->count(), 0);
    // Nothing was chosen: no page, no protocol, nothing asked of the server.
    EXPECT_EQ(store().detailProxy().id, 0);
    EXPECT_EQ(store().proxyList(), proxiesBefore);
    EXPECT_EQ(changesSent(), QStringList());
}

TEST_F(ProxyListViewTest, TheLocalMenuEditsOrDeletesWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    click(visibleAll(QStringLiteral("proxyRowMenu")).last());
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Edit"), QStringLiteral("Delete")}));
    EXPECT_EQ(visibleAll(QStringLiteral("actionMenuCancel")).last()->property("text").toString(), QStringLiteral("Back"));
    tapMenu(QStringLiteral("Edit"));
    EXPECT_EQ(panel().routeNames().last(), QStringLiteral("/local_proxy_form"));
    EXPECT_EQ(panel().pages().last().toMap().value(QStringLiteral("entry")).value<app::RouteEntry>().extra
                  .value<domain::LocalProxyModel>()
                  .localId,
              office.localId);

    panel().attach();
    // The row is the pending choice when it is deleted: there is nothing left to confirm.
    click(rows("localProxyListItem")[0]);
    ASSERT_TRUE(shown("selectProxyButton"));
    click(visibleAll(QStringLiteral("proxyRowMenu")).last());
    tapMenu(QStringLiteral("Delete"));
    EXPECT_EQ(panel().sheets()->count(), 0);
    EXPECT_TRUE(answered([this] { return store().localProxyList().isEmpty(); }));
    harness->settle();
    EXPECT_FALSE(shown("selectProxyButton"));
}

TEST_F(ProxyListViewTest, TheBulkMenuLeadsToTheBulkScreenInPlaceOfTheList)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    store().setProxySearchQuery(QStringLiteral("198"));
    // A tick left from an earlier bulk screen: a new one starts with none.
    store().changeSelectedProxyList(store().proxyList().at(1));
    ASSERT_NE(loadScreen(), nullptr);
    click(item("proxyMenuIcon"));
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Add proxy"), QStringLiteral("Change type"),
                                        QString::fromUtf8("Auto\u2011renewal"), QStringLiteral("Extend")}));
    tapMenu(QStringLiteral("Extend"));
    tapMenu(QStringLiteral("90 days"));
    ASSERT_TRUE(shown("actionProxyScreen"));
    EXPECT_FALSE(shown("combinedProxyList"));
    EXPECT_TRUE(store().selectedProxyList().isEmpty());

    // Every loaded proxy, whatever the search; the live count starts at 0.
    EXPECT_EQ(rows("bulkProxyItem").size(), 3);
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("Extend selected (0)")});
    click(rows("bulkProxyItem")[1]);
    EXPECT_TRUE(marked(rows("bulkProxyItem")[1]));
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("Extend selected (1)")});
    click(item("selectAllButton"));
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("Extend selected (3)")});
    setLanguage("ru");
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("Продлить выбранные (3)")});

    // The desktop stays in bulk mode with an empty selection.
    tapMenu(QStringLiteral("Продлить выбранные (3)"));
    EXPECT_TRUE(store().selectedProxyList().isEmpty());
    EXPECT_TRUE(answered([this] { return !renewalsAsked().isEmpty(); }));
    EXPECT_EQ(renewalsAsked(), QStringList{QStringLiteral("renewProxies:1,2,3:90")});
    harness->settle();
    EXPECT_TRUE(shown("actionProxyScreen"));

    // Cancel returns to the list.
    tapCancel();
    EXPECT_FALSE(shown("actionProxyScreen"));
    EXPECT_TRUE(shown("combinedProxyList"));
    EXPECT_TRUE(store().selectedProxyList().isEmpty());
}

// The bulk renewals act on ticked proxies only, and a renewal that runs keeps the extension busy:
// taps and keys on the inert bar send nothing and keep the ticks.
TEST_F(ProxyListViewTest, BulkRenewalsWithNothingTickedOrWhileOneRunsAreInert)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    for (const char *action : {"Auto\u2011renewal", "Extend"}) {
        const QString title = QString::fromUtf8(action);
        SCOPED_TRACE(title.toStdString());
        click(item("proxyMenuIcon"));
        tapMenu(title);
        tapMenu(QStringLiteral("30 days"));
        ASSERT_TRUE(shown("actionProxyScreen"));
        const QString label = title == QStringLiteral("Extend") ? QStringLiteral("Extend selected (0)")
                                                                : QString::fromUtf8("Auto\u2011renew selected (0)");
        tapMenu(label);
        QQuickItem *bar = menuEntries().first().second;
        EXPECT_FALSE(bar->property("hasAction").toBool()) << "disabled at 0";
        bar->forceActiveFocus();
        harness->keyClick(Qt::Key_Space);
        harness->settle();
        EXPECT_EQ(changesSent(), QStringList());
        EXPECT_TRUE(shown("actionProxyScreen"));
        tapCancel();
    }

    // A renewal under way (the second proxy's, from its own menu, its answer held back): the
    // extension shows it and takes no second tap; the ticks stay.
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/proxies/renew")).count(1));
    click(visibleAll(QStringLiteral("proxyRowMenu"))[1]);
    tapMenu(QStringLiteral("Extend proxy"));
    tapMenu(QStringLiteral("5 days"));
    ASSERT_TRUE(answered([this] { return api.heldCount() == 1; }));
    harness->settle();
    ASSERT_TRUE(store().isRenewing());
    click(item("proxyMenuIcon"));
    tapMenu(QStringLiteral("Extend"));
    tapMenu(QStringLiteral("30 days"));
    click(rows("bulkProxyItem")[0]);
    tapMenu(QStringLiteral("Extend selected (1)"));
    EXPECT_EQ(store().selectedProxyList().size(), 1);
    QQuickItem *spinner = menuEntries().first().second->findChild<QQuickItem *>(QStringLiteral("containerButtonSpinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());

    // When it has ended, the same tap renews.
    api.releaseHeld();
    ASSERT_TRUE(answered([this] { return !store().isRenewing(); }));
    harness->settle();
    // The bar's entry is made anew when its state changes.
    spinner = menuEntries().first().second->findChild<QQuickItem *>(QStringLiteral("containerButtonSpinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->isVisible());
    tapMenu(QStringLiteral("Extend selected (1)"));
    EXPECT_TRUE(store().selectedProxyList().isEmpty());
    // Only the two renewals that ran reached the server.
    EXPECT_TRUE(answered([this] { return renewalsAsked().size() == 2; }));
    EXPECT_EQ(renewalsAsked(), (QStringList{QStringLiteral("renewProxies:2:5"), QStringLiteral("renewProxies:1:30")}));
    harness->settle();
}

// Whether `item` lies inside `container`.
bool within(QQuickItem *item, QQuickItem *container)
{
    for (; item != nullptr; item = item->parentItem()) {
        if (item == container)
            return true;
    }
    return false;
}

// The menu sheet opened from the keyboard takes the focus, keeps Tab and Shift+Tab among its
// entries and every other key to itself, and Escape closes it with the focus back on its opener.
TEST_F(ProxyListViewTest, TheKeyboardOpensWalksAndClosesTheMenuSheet)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    QQuickItem *root = loadScreen();
    ASSERT_NE(root, nullptr);
    QQuickItem *opener = item("proxyMenuIcon");
    opener->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(opener->hasActiveFocus());
    EXPECT_TRUE(opener->findChild<QQuickItem *>(QStringLiteral("focusRing"))->isVisible());

    harness->keyClick(Qt::Key_Space);
    harness->settle();
    QQuickItem *sheet = harness->find(QStringLiteral("panelSheetContent"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(within(harness->window().activeFocusItem(), sheet));
    for (int i = 0; i < 8; ++i) {
        harness->keyClick(Qt::Key_Tab);
        harness->settle();
        EXPECT_TRUE(within(harness->window().activeFocusItem(), sheet)) << "Tab " << i;
    }
    for (int i = 0; i < 8; ++i) {
        harness->keyClick(Qt::Key_Tab, Qt::ShiftModifier);
        harness->settle();
        EXPECT_TRUE(within(harness->window().activeFocusItem(), sheet)) << "Shift+Tab " << i;
    }
    harness->typeText(QStringLiteral("ab"));
    harness->keyClick(Qt::Key_Down);
    harness->keyClick(Qt::Key_PageDown);
    harness->settle();
    EXPECT_EQ(root->property("keysBelow").toList(), QVariantList{}) << "no key reached the page under the sheet";
    EXPECT_EQ(panel().sheets()->count(), 1);

    harness->keyClick(Qt::Key_Escape);
    harness->settle();
    EXPECT_EQ(panel().sheets()->count(), 0);
    EXPECT_TRUE(opener->hasActiveFocus());
}

// A dialog over the list: Escape closes it (its barrier may be tapped away) and the focus goes
// back to the control that had it.
TEST_F(ProxyListViewTest, EscapeClosesADialogAndTheFocusReturnsToItsOpener)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    QQuickItem *opener = item("proxyMenuIcon");
    opener->forceActiveFocus(Qt::TabFocusReason);
    QQmlComponent dialog(&harness->engine());
    dialog.setData("import Tervane.Shell\nBaseAlertDialogs { title: \"Title\"; actionText: \"OK\"; hasAction: true }",
                   QUrl(QStringLiteral("qrc:/tests/dialog.qml")));
    navigation().showAlertDialog(&dialog, {}, true);
    harness->settle();
    QQuickItem *shown = harness->find(QStringLiteral("baseAlertDialog"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(within(harness->window().activeFocusItem(), shown)) << "the dialog's action has the focus";

    harness->keyClick(Qt::Key_Escape);
    harness->settle();
    EXPECT_EQ(harness->find(QStringLiteral("baseAlertDialog")), nullptr);
    EXPECT_TRUE(opener->hasActiveFocus());
}

// Purchased proxies from id `first` on.
QList<Json> proxyPage(qint64 first, int count)
{
    QList<Json> page;
    for (qint64 id = first; id < first + count; ++id)
        page << purchased(id, "203.0.113.9");
    return page;
}

TEST_F(ProxyListViewTest, BothPagedListsKeepTheReadersPlaceWhileTheNextPageLoads)
{
    // Enough for a next page in each list (the program asks for a hundred at a time).
    purchasedProxies = proxyPage(1, 250);
    ASSERT_NO_FATAL_FAILURE(openAccount());
    // Each time the store starts loading a next page.
    int pagesAsked = 0;
    QObject counting;
    QObject::connect(&store(), &app::ProxyStore::isLoadingPaginationProxyChanged, &counting, [&] {
        if (store().isLoadingPaginationProxy())
            ++pagesAsked;
    });
    for (const char *listName : {"combinedProxyList", "bulkProxyList"}) {
        SCOPED_TRACE(listName);
        // The next page's answer waits for the test.
        api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/proxies")).count(1));
        ASSERT_NE(loadScreen(), nullptr);
        if (QByteArray(listName) == "bulkProxyList") {
            click(item("proxyMenuIcon"));
            tapMenu(QStringLiteral("Extend"));
            tapMenu(QStringLiteral("90 days"));
            ASSERT_TRUE(shown("actionProxyScreen"));
        }
        tervane::testing::expectKeepsPlaceWhilePaging(
            *harness, item(listName), [&] { return pagesAsked; },
            [&] {
                ASSERT_TRUE(answered([this] { return api.heldCount() == 1; }));
                EXPECT_TRUE(store().isLoadingPaginationProxy());
            },
            [&] {
                api.releaseHeld();
                ASSERT_TRUE(answered([this] { return !store().isLoadingPaginationProxy(); }));
            });
    }
}

// The local database's folder moved away while the program runs, as a user's clean-up might:
// its writes fail until the folder is back.
class DatabaseFolderAway {
public:
    DatabaseFolderAway()
    {
        EXPECT_TRUE(QDir().rename(folder, moved)) << folder.toStdString();
    }
    ~DatabaseFolderAway() { QDir().rename(moved, folder); }
    DatabaseFolderAway(const DatabaseFolderAway &) = delete;
    DatabaseFolderAway &operator=(const DatabaseFolderAway &) = delete;

private:
    const QString folder = data::ObjectBoxModule::storeDirectory();
    const QString moved = folder + QStringLiteral(".away");
};

TEST_F(ProxyListViewTest, TheBulkProtocolChangeOffersWhatTheTickedProxiesShare)
{
    ASSERT_NO_FATAL_FAILURE(openFilledAccount());
    ASSERT_NE(loadScreen(), nullptr);
    click(item("proxyMenuIcon"));
    tapMenu(QStringLiteral("Change type"));
    ASSERT_TRUE(shown("actionProxyScreen"));
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("Change type of selected (0)")});

    // Nothing ticked: no protocol is common, nothing opens.
    tapMenu(QStringLiteral("Change type of selected (0)"));
    EXPECT_EQ(panel().sheets()->count(), 0);

    click(rows("bulkProxyItem")[0]);
    click(rows("bulkProxyItem")[1]);
    tapMenu(QStringLiteral("Change type of selected (2)"));
    ASSERT_EQ(panel().sheets()->count(), 1);
    // The second proxy has no VLESS.
    EXPECT_TRUE(menuTexts().contains(QStringLiteral("HTTP")));
    EXPECT_TRUE(menuTexts().contains(QStringLiteral("SOCKS5")));
    EXPECT_FALSE(menuTexts().contains(QStringLiteral("VLESS")));
    // A failure keeps the ticks: the choice cannot be stored while the local database's folder
    // is gone.
    QSignalSpy chosen(&store(), &app::ProxyStore::selectedProxiesProtocolChosen);
    const TypeProxyEnum firstBefore = protocolOf(1);
    {
        const DatabaseFolderAway away;
        tapMenu(QStringLiteral("HTTP"));
        ASSERT_TRUE(answered([&] { return chosen.count() == 1; }));
    }
    EXPECT_FALSE(chosen.first().first().toBool());
    harness->settle();
    EXPECT_EQ(store().selectedProxyList().size(), 2);
    EXPECT_EQ(protocolOf(1), firstBefore);

    // A success clears them; both proxies use the protocol chosen.
    tapMenu(QStringLiteral("Change type of selected (2)"));
    tapMenu(QStringLiteral("SOCKS5"));
    ASSERT_TRUE(answered([&] { return chosen.count() == 2; }));
    EXPECT_TRUE(chosen.last().first().toBool());
    harness->settle();
    EXPECT_TRUE(store().selectedProxyList().isEmpty());
    EXPECT_EQ(protocolOf(1), TypeProxyEnum::socks);
    EXPECT_EQ(protocolOf(2), TypeProxyEnum::socks);
    EXPECT_EQ(protocolOf(3), firstBefore) << "the proxy not ticked keeps its protocol";
    EXPECT_TRUE(shown("actionProxyScreen"));
}

TEST_F(ProxyListViewTest, TheMtProtoRowShowsItsDaysCountryAndCopiesOrOpensItsLink)
{
    struct Case {
        const char *name;
        qint64 secondsLeft;
        const char *country;
        bool badge;
        const char *badgeText;
        bool red;
        const char *countryName;
    };
    const Case cases[] = {
        {"ended a day ago", -86400 - 60, "nl", false, "", false, "Netherlands"},
        {"ended hours ago", -3 * 3600, "nl", true, "0 days", true, "Netherlands"},
        {"4 whole days", 4 * 86400 + 3600, "nl", true, "4 days", true, "Netherlands"},
        {"5 whole days", 5 * 86400 + 3600, "fr", true, "5 days", false, "FR"},
    };
    // An account with its MTProto proxy only.
    purchasedProxies.clear();
    ASSERT_NO_FATAL_FAILURE(openAccount());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        api.state().area<FakeProxyArea>().mtProxies = Json::array({mtProxy(c.country, c.secondsLeft)});
        finish(locator().get<app::ProxyService>()->fetchMtProxies());
        ASSERT_NE(loadScreen(), nullptr);
        EXPECT_EQ(item("mtProxyCountryName")->property("text").toString(), QString::fromLatin1(c.countryName));
        EXPECT_EQ(shown("mtProxyDaysBadge"), c.badge);
        if (c.badge) {
            EXPECT_EQ(item("mtProxyDaysBadge")->property("text").toString(), QString::fromLatin1(c.badgeText));
            EXPECT_EQ(item("mtProxyDaysBadge")->property("textColor").value<QColor>().rgba(),
                      c.red ? 0xFFE23A3Au : 0xFFCBCBCBu);
        }
        EXPECT_EQ(item("mtProxyAddress")->property("text").toString(), QStringLiteral("192.0.2.70:443"));
    }
    // No selector, mark or menu; a tap on the card chooses nothing.
    EXPECT_FALSE(shown("proxyRowMenu"));
    EXPECT_FALSE(shown("proxyRowRadio"));
    click(item("mtProxyListItem"));
    EXPECT_FALSE(shown("selectProxyButton"));

    setLanguage("ru");
    click(item("mtProxyCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mtProxyUrl);
    EXPECT_EQ(navigation().snackBars()->text(), QStringLiteral("Данные скопированы"));
    EXPECT_EQ(navigation().snackBars()->type(), app::snack_bar::SnackBarType::success);

    QSignalSpy opened(item("myProxyScreen"), SIGNAL(openLink(QString)));
    click(item("mtProxyChat"));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toString(), mtProxyUrl);
    // Nothing was chosen nor asked of the server.
    EXPECT_EQ(store().currentProxy().id, 0);
    EXPECT_FALSE(store().usesLocalProxy());
    EXPECT_EQ(changesSent(), QStringList());
}

// The phone: sheets over the whole window, pages as routes nested under "/my_proxy".
class PhoneProxyListViewTest : public ProxyListViewTest {
protected:
    // The phone program with the filled account, on the list pushed over the connect tab.
    void openPhone()
    {
        ASSERT_NO_FATAL_FAILURE(openFilledAccount(false));
        app::setDesignSystemFormFactor(harness->engine(), false);
        router()->go(QStringLiteral("/home"));
        router()->push(QStringLiteral("/my_proxy"));
        ASSERT_EQ(router()->location(), QStringLiteral("/my_proxy"));
    }
};

TEST_F(PhoneProxyListViewTest, BarsSheetsAndPagesFollowThePhoneLayout)
{
    ASSERT_NO_FATAL_FAILURE(openPhone());
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_TRUE(shown("myProxyPhoneBar"));
    EXPECT_TRUE(shown("proxyFilterIcon"));
    click(item("proxyFilterIcon"));
    EXPECT_EQ(router()->location(), QStringLiteral("/my_proxy/filter"));
    router()->pop();

    // The bulk menu is a bottom sheet; a bulk action is its own page with the action as extra data.
    click(item("proxyMenuIcon"));
    EXPECT_EQ(navigation().overlays()->count(), 1);
    EXPECT_EQ(panel().sheets()->count(), 0);
    tapMenu(QStringLiteral("Auto\u2011renewal"));
    tapMenu(QStringLiteral("5 days"));
    EXPECT_EQ(navigation().overlays()->count(), 0);
    EXPECT_EQ(router()->location(), QStringLiteral("/my_proxy/action"));
    const QVariantMap extra = router()->entries().last().extra.toMap();
    EXPECT_EQ(extra.value(QStringLiteral("type")).toString(), QStringLiteral("autoExtend"));
    EXPECT_EQ(extra.value(QStringLiteral("period")).toInt(), 5);
    router()->pop();

    // Confirming a choice goes back to the connect tab.
    click(rows("proxyListItem")[1]);
    click(item("selectProxyButton"));
    EXPECT_TRUE(answered([this] { return store().currentProxy().id == 2; }));
    EXPECT_EQ(router()->location(), QStringLiteral("/home"));
}

TEST_F(PhoneProxyListViewTest, TheBulkPageRunsItsActionAndPopsItself)
{
    ASSERT_NO_FATAL_FAILURE(openPhone());
    const QByteArray qml = "import QtQuick\nimport Tervane.Proxy\n"
                           "ActionProxyScreen { width: 420; height: 900 }\n";
    ASSERT_NE(harness->loadInline(qml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store())},
                                       {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
                                       {QStringLiteral("type"), int(app::ProxyListFormat::ActionWithProxy::extend)},
                                       {QStringLiteral("period"), 30}}),
              nullptr)
        << harness->warnings().join(u'\n').toStdString();
    harness->settle();
    EXPECT_EQ(item("actionProxyAppBar")->property("title").toString(), QStringLiteral("Extend"));
    EXPECT_EQ(item("actionProxyAppBar")->property("leadingText").toString(), QStringLiteral("My proxies"));
    click(rows("bulkProxyItem")[2]);
    tapMenu(QStringLiteral("Extend selected (1)"));
    // The ticked proxy, and only it, is renewed; the ticks go with the page.
    EXPECT_TRUE(store().selectedProxyList().isEmpty());
    EXPECT_TRUE(answered([this] { return !renewalsAsked().isEmpty(); }));
    EXPECT_EQ(renewalsAsked(), QStringList{QStringLiteral("renewProxies:3:30")});
    EXPECT_EQ(router()->location(), QStringLiteral("/home"));
}

} // namespace

