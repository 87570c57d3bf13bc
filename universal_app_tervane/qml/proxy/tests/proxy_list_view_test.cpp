// The proxy list, its menus and the bulk action screen over a fake proxy state: the three kinds of
// rows, the search, the choice confirmed by "Select", the guest's list, the single-proxy, bulk,
// period, protocol and local menus, the bulk screen, and the MTProto row, in both languages. The
// desktop side panel's sheets are drawn beside the screen, so the test taps them as a user would.
// Any QML warning fails the test.
#include "app/design/design_system.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "router/app_routes.h"
#include "router/router.h"
#include "qml/proxy/proxy_list_format.h"
#include "testing/fake_stores/fake_proxy_store.h"
#include "testing/qml_harness/accessible_tree.h"
#include "testing/qml_harness/keyboard_walk.h"
#include "testing/qml_harness/paged_list_place.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)

using namespace tervane;
using shared::TypeProxyEnum;
using tervane::testing::FakeProxyStore;

namespace {

const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

domain::ProxyModel purchased(qint64 id, const char *ip, const char *country = "de", bool vless = true)
{
    domain::ProxyModel proxy;
    proxy.id = id;
    proxy.ip = QString::fromLatin1(ip);
    proxy.countryId = QString::fromLatin1(country);
    proxy.portHttp = 8000 + id;
    proxy.portSocks5 = 9000 + id;
    proxy.username = QStringLiteral("user");
    proxy.password = QStringLiteral("secret");
    proxy.vlessEnabled = vless;
    proxy.dateEnd = now.addDays(20).toString(Qt::ISODate);
    return proxy;
}

domain::MtProxyModel mtProxy(const char *country, qint64 secondsLeft)
{
    domain::MtProxyModel proxy;
    proxy.id = 70;
    proxy.ip = QStringLiteral("192.0.2.70");
    proxy.port = 443;
    proxy.countryId = QString::fromLatin1(country);
    proxy.url = QStringLiteral("tg://proxy?server=192.0.2.70&port=443&secret=ee00");
    proxy.endDate = now.addSecs(secondsLeft).toString(Qt::ISODate);
    return proxy;
}

domain::LocalProxyModel local(qint64 id, const char *name)
{
    domain::LocalProxyModel proxy;
    proxy.localId = id;
    proxy.name = QString::fromLatin1(name);
    proxy.host = QStringLiteral("office.example.test");
    proxy.port = 3128;
    proxy.protocol = TypeProxyEnum::http;
    return proxy;
}

// The screen as the side panel shows it, with the panel's sheets drawn over it.
const QByteArray screenQml = R"(
import QtQuick
import Tervane.Proxy
import Tervane.Shell

Item {
    id: frame

    required property QtObject store
    required property PanelNavigator panel
    required property NavigationService navigation
    // The keys that came up to the frame from anything inside it.
    property var keysBelow: []

    Keys.onPressed: (event) => frame.keysBelow = frame.keysBelow.concat([event.key])

    MyProxyScreen {
        anchors.fill: parent
        store: frame.store
        panel: frame.panel
        navigation: frame.navigation
        directoryStore: QtObject {
            property var countriesList: ListModel {
                ListElement { code: "de"; nameEn: "Germany" }
                ListElement { code: "nl"; nameEn: "Netherlands" }
            }
        }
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

class ProxyListViewTest : public ::testing::Test {
protected:
    FakeProxyStore store{now};
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);
    app::PanelNavigator panel;
    app::NavigationService navigation{*clock};
    tervane::testing::QmlHarness harness{QSize(420, 900)};

    void SetUp() override
    {
        // The formatter singleton of this engine tells the time by the test's clock.
        QQmlComponent probe(&harness.engine());
        probe.setData("import QtQml\nimport Tervane.Proxy\nQtObject { readonly property QtObject target: ProxyListFormat }",
                      QUrl(QStringLiteral("qrc:/tests/list_format_probe.qml")));
        std::unique_ptr<QObject> probed(probe.create());
        ASSERT_NE(probed, nullptr) << probe.errorString().toStdString();
        auto *format = qobject_cast<app::ProxyListFormat *>(probed->property("target").value<QObject *>());
        ASSERT_NE(format, nullptr);
        format->setClock(clock);
        panel.attach();
        navigation.setRootViewAttached(true);
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }

    // Two purchased proxies (the first in use), one MTProto proxy and one local proxy.
    void fillStore()
    {
        store.proxyList = {purchased(1, "203.0.113.1"), purchased(2, "203.0.113.2", "nl", false),
                           purchased(3, "198.51.100.3")};
        store.currentProxy = store.proxyList.first();
        store.allMtProxies = {mtProxy("nl", 10 * 86400)};
        store.allLocalProxies = {local(5, "Office")};
    }

    QQuickItem *loadScreen()
    {
        QQuickItem *root = harness.loadInline(screenQml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                                          {QStringLiteral("panel"), QVariant::fromValue<QObject *>(&panel)},
                                                          {QStringLiteral("navigation"),
                                                           QVariant::fromValue<QObject *>(&navigation)}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    void publish()
    {
        store.publish();
        harness.settle();
    }
    bool shown(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible() && found->width() > 0;
    }
    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    // The visible items of that name, top to bottom.
    QList<QQuickItem *> visibleAll(const QString &objectName)
    {
        QList<QQuickItem *> visible;
        for (QQuickItem *found : harness.findAll(objectName)) {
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
        QList<QQuickItem *> pending{harness.window().contentItem()};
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
                harness.click(entry.second);
                harness.settle();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << text.toStdString() << " in " << menuTexts().join(u'|').toStdString();
    }
    void tapCancel()
    {
        QList<QQuickItem *> cancels = visibleAll(QStringLiteral("actionMenuCancel"));
        ASSERT_FALSE(cancels.isEmpty());
        harness.click(cancels.last());
        harness.settle();
    }
    void click(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        harness.click(target);
        harness.settle();
    }
};

TEST_F(ProxyListViewTest, TheListShowsPurchasedThenMtProtoThenLocalRowsAndMarksTheProxyInUse)
{
    fillStore();
    store.trafficById = {{1, 1536}};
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
    EXPECT_EQ(visibleAll(QStringLiteral("proxyTrafficText")).first()->property("text").toString(), QStringLiteral("1.5KB"));
    EXPECT_FALSE(shown("selectProxyButton"));

    // Another page: the MTProto row moves down, local rows stay last.
    store.proxyList << purchased(4, "203.0.113.4");
    publish();
    EXPECT_EQ(rowKinds().indexOf(QStringLiteral("mtProxyListItem")), 4);
    EXPECT_EQ(rowKinds().last(), QStringLiteral("localProxyListItem"));

    // A local proxy in use carries the mark instead.
    store.usesLocalProxy = true;
    store.currentLocalProxy = store.allLocalProxies.first();
    publish();
    EXPECT_FALSE(marked(rows("proxyListItem")[0]));
    EXPECT_TRUE(marked(rows("localProxyListItem")[0]));
}

TEST_F(ProxyListViewTest, TheSearchFieldNarrowsTheListAndClearsIt)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_EQ(item("proxySearchField")->property("hintText").toString(), QStringLiteral("Find proxy"));
    click(item("fieldInput"));
    harness.typeText(QStringLiteral("198"));
    harness.settle();
    EXPECT_TRUE(store.calls.contains(QStringLiteral("setProxySearchQuery:198")));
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
        const tervane::testing::AccessibleTree tree(&harness.window());
        const auto node = tree.named(QStringLiteral("Find proxy"));
        ASSERT_TRUE(node.has_value());
        EXPECT_EQ(node->role, QAccessible::EditableText);
        EXPECT_EQ(node->text, QStringLiteral("198"));
    }
    EXPECT_EQ(rows("proxyListItem")[0]->property("proxy").value<domain::ProxyModel>().id, 3);

    // Nothing matches: an empty list without text and without "Select".
    store.setProxySearchQuery(QStringLiteral("nothing"));
    harness.settle();
    EXPECT_TRUE(rowKinds().isEmpty());
    EXPECT_FALSE(shown("selectProxyButton"));

    click(item("fieldSuffix"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("clearProxySearch"));
    EXPECT_EQ(rowKinds().size(), 5);
}

TEST_F(ProxyListViewTest, ASearchThatChangesARowsKindRebuildsItsRowWithoutWarnings)
{
    // Rows: purchased 1, 2, 3, the MTProto proxy, the local one. "nl" keeps purchased 2 and the
    // MTProto proxy, so the second row turns from a purchased row into an MTProto row in place.
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    click(item("fieldInput"));
    harness.typeText(QStringLiteral("nl"));
    harness.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    harness.settle();
    ASSERT_EQ(rowKinds(), (QStringList{QStringLiteral("proxyListItem"), QStringLiteral("mtProxyListItem")}));
    EXPECT_EQ(rows("proxyListItem")[0]->property("proxy").value<domain::ProxyModel>().id, 2);
    EXPECT_EQ(rows("mtProxyListItem")[0]->property("proxy").value<domain::MtProxyModel>().id, 70);

    // And back: every row shows its own kind again.
    click(item("fieldSuffix"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    harness.settle();
    EXPECT_EQ(rowKinds(), (QStringList{QStringLiteral("proxyListItem"), QStringLiteral("proxyListItem"),
                                       QStringLiteral("proxyListItem"), QStringLiteral("mtProxyListItem"),
                                       QStringLiteral("localProxyListItem")}));
    // TearDown fails on any QML warning (a row's bindings fed a proxy of another kind).
}

TEST_F(ProxyListViewTest, EveryFocusableItemOfTheListHasANameAndARole)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    const QList<QQuickItem *> stops = harness.tabWalk();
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
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    click(rows("proxyListItem")[1]);
    const QList<QQuickItem *> stops = harness.tabWalk();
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
    const tervane::testing::AccessibleTree tree(&harness.window());
    for (const auto &node : tree.nodes()) {
        if (node.role == QAccessible::RadioButton) {
            EXPECT_FALSE(node.name.isEmpty()) << "an unnamed radio";
        }
    }
}

TEST_F(ProxyListViewTest, ATappedRowIsMarkedAndSelectConfirmsOnlyAChange)
{
    fillStore();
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
    EXPECT_TRUE(store.calls.isEmpty());
    click(item("selectProxyButton"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("selectLocalProxy:5")});
    EXPECT_FALSE(shown("selectProxyButton"));

    click(other);
    click(item("selectProxyButton"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("selectCurrentProxy:2"));

    setLanguage("ru");
    click(other);
    EXPECT_EQ(item("selectProxyButton")->property("text").toString(), QStringLiteral("Выбрать"));
}

TEST_F(ProxyListViewTest, AGuestSeesOnlyLocalProxiesAndAddsOne)
{
    fillStore();
    store.isGuest = true;
    store.allLocalProxies << local(6, "Home");
    store.currentLocalProxy = store.allLocalProxies.first();
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_EQ(rowKinds(), (QStringList{QStringLiteral("localProxyListItem"), QStringLiteral("localProxyListItem")}));
    EXPECT_FALSE(shown("proxyMenuIcon"));
    EXPECT_FALSE(shown("proxyFilterIcon"));
    EXPECT_TRUE(marked(rows("localProxyListItem")[0]));

    click(rows("localProxyListItem")[1]);
    EXPECT_TRUE(marked(rows("localProxyListItem")[1]));
    click(item("selectProxyButton"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("selectLocalProxy:6")});

    EXPECT_EQ(label(item("addLocalProxyButton")), QStringLiteral("Add"));
    click(item("addLocalProxyButton"));
    EXPECT_EQ(panel.routeNames().last(), QStringLiteral("/local_proxy_form"));
}

TEST_F(ProxyListViewTest, TheSingleProxyMenuRoutesEachAction)
{
    struct Case {
        const char *name;
        const char *action;
        // The entry of the follow-up menu, if any.
        const char *followUp;
        QStringList calls;
        const char *openedPage;
    };
    const Case cases[] = {
        {"notes", "Notes", nullptr, {QStringLiteral("setDetailProxy:1")}, "/notes"},
        {"details", "More details", nullptr, {QStringLiteral("setDetailProxy:1")}, "/about_proxy"},
        {"protocol", "Change proxy type", "VLESS", {QStringLiteral("selectProxyProtocol:1:VLESS")}, nullptr},
        {"extension", "Extend proxy", "30 days", {QStringLiteral("renewProxies:1:30")}, nullptr},
        {"auto-renewal", "Proxy auto\u2011renewal", "360 days", {QStringLiteral("setAutoRenewal:1:360")}, nullptr},
    };
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.calls.clear();
        panel.attach();
        harness.settle();
        click(visibleAll(QStringLiteral("proxyRowMenu")).first());
        EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Notes"), QStringLiteral("Change proxy type"),
                                            QString::fromUtf8("Proxy auto\u2011renewal"), QStringLiteral("Extend proxy"),
                                            QStringLiteral("More details")}));
        tapMenu(QString::fromUtf8(c.action));
        if (c.followUp != nullptr) {
            ASSERT_EQ(panel.sheets()->count(), 1);
            tapMenu(QString::fromUtf8(c.followUp));
        }
        EXPECT_EQ(panel.sheets()->count(), 0);
        EXPECT_EQ(store.calls, c.calls);
        if (c.openedPage != nullptr)
            EXPECT_EQ(panel.routeNames().last(), QString::fromUtf8(c.openedPage));
        else
            EXPECT_EQ(panel.routeNames(), QStringList{QStringLiteral("/my_proxy")});
    }
}

TEST_F(ProxyListViewTest, ThePeriodAndProtocolMenusOfferTheirChoicesAndBackLeadsToTheActionMenu)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    click(visibleAll(QStringLiteral("proxyRowMenu")).first());
    tapMenu(QStringLiteral("Change proxy type"));
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("VLESS")}));
    tapCancel();
    EXPECT_EQ(panel.sheets()->count(), 0);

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
    ASSERT_EQ(panel.sheets()->count(), 1);
    ASSERT_FALSE(menuTexts().isEmpty());
    EXPECT_EQ(menuTexts().first(), QStringLiteral("Заметки"));
    tapCancel();
    EXPECT_EQ(panel.sheets()->count(), 0);
    EXPECT_TRUE(store.calls.isEmpty());
}

TEST_F(ProxyListViewTest, TheLocalMenuEditsOrDeletesWithoutAQuestion)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    click(visibleAll(QStringLiteral("proxyRowMenu")).last());
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Edit"), QStringLiteral("Delete")}));
    EXPECT_EQ(visibleAll(QStringLiteral("actionMenuCancel")).last()->property("text").toString(), QStringLiteral("Back"));
    tapMenu(QStringLiteral("Edit"));
    EXPECT_EQ(panel.routeNames().last(), QStringLiteral("/local_proxy_form"));
    EXPECT_EQ(panel.pages().last().toMap().value(QStringLiteral("entry")).toMap().value(QStringLiteral("extra"))
                  .value<domain::LocalProxyModel>()
                  .localId,
              5);

    panel.attach();
    // The row is the pending choice when it is deleted: there is nothing left to confirm.
    click(rows("localProxyListItem")[0]);
    ASSERT_TRUE(shown("selectProxyButton"));
    click(visibleAll(QStringLiteral("proxyRowMenu")).last());
    tapMenu(QStringLiteral("Delete"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("deleteLocalProxy:5")});
    EXPECT_EQ(panel.sheets()->count(), 0);
    EXPECT_FALSE(shown("selectProxyButton"));
}

TEST_F(ProxyListViewTest, TheBulkMenuLeadsToTheBulkScreenInPlaceOfTheList)
{
    fillStore();
    store.proxySearchQuery = QStringLiteral("198");
    ASSERT_NE(loadScreen(), nullptr);
    click(item("proxyMenuIcon"));
    EXPECT_EQ(menuTexts(), (QStringList{QStringLiteral("Add proxy"), QStringLiteral("Change type"),
                                        QString::fromUtf8("Auto\u2011renewal"), QStringLiteral("Extend")}));
    tapMenu(QStringLiteral("Extend"));
    tapMenu(QStringLiteral("90 days"));
    ASSERT_TRUE(shown("actionProxyScreen"));
    EXPECT_FALSE(shown("combinedProxyList"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("clearSelectedProxyList")});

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
    store.calls.clear();
    tapMenu(QStringLiteral("Продлить выбранные (3)"));
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("renewProxies:1,2,3:90"),
                                        QStringLiteral("clearSelectedProxyList")}));
    EXPECT_TRUE(shown("actionProxyScreen"));

    // Cancel returns to the list.
    tapCancel();
    EXPECT_FALSE(shown("actionProxyScreen"));
    EXPECT_TRUE(shown("combinedProxyList"));
    EXPECT_TRUE(store.selectedProxyList.isEmpty());
}

// The bulk renewals act on ticked proxies only, and a renewal that runs keeps the extension busy:
// taps and keys on the inert bar send nothing and keep the ticks.
TEST_F(ProxyListViewTest, BulkRenewalsWithNothingTickedOrWhileOneRunsAreInert)
{
    fillStore();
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
        store.calls.clear();
        tapMenu(label);
        QQuickItem *bar = menuEntries().first().second;
        EXPECT_FALSE(bar->property("hasAction").toBool()) << "disabled at 0";
        bar->forceActiveFocus();
        harness.keyClick(Qt::Key_Space);
        harness.settle();
        EXPECT_TRUE(store.calls.isEmpty()) << store.calls.join(u'|').toStdString();
        EXPECT_TRUE(shown("actionProxyScreen"));
        tapCancel();
    }

    // A renewal under way: the extension shows it and takes no second tap; the ticks stay.
    store.isRenewing = true;
    store.publish();
    click(item("proxyMenuIcon"));
    tapMenu(QStringLiteral("Extend"));
    tapMenu(QStringLiteral("30 days"));
    click(rows("bulkProxyItem")[0]);
    store.calls.clear();
    tapMenu(QStringLiteral("Extend selected (1)"));
    EXPECT_TRUE(store.calls.isEmpty()) << store.calls.join(u'|').toStdString();
    EXPECT_EQ(store.selectedProxyList.size(), 1);
    QQuickItem *spinner = menuEntries().first().second->findChild<QQuickItem *>(QStringLiteral("containerButtonSpinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());

    // When it has ended, the same tap renews.
    store.isRenewing = false;
    store.publish();
    harness.settle();
    // The bar's entry is made anew when its state changes.
    spinner = menuEntries().first().second->findChild<QQuickItem *>(QStringLiteral("containerButtonSpinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->isVisible());
    tapMenu(QStringLiteral("Extend selected (1)"));
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("renewProxies:1:30"), QStringLiteral("clearSelectedProxyList")}));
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
    fillStore();
    QQuickItem *root = loadScreen();
    ASSERT_NE(root, nullptr);
    QQuickItem *opener = item("proxyMenuIcon");
    opener->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(opener->hasActiveFocus());
    EXPECT_TRUE(opener->findChild<QQuickItem *>(QStringLiteral("focusRing"))->isVisible());

    harness.keyClick(Qt::Key_Space);
    harness.settle();
    QQuickItem *sheet = harness.find(QStringLiteral("panelSheetContent"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(within(harness.window().activeFocusItem(), sheet));
    for (int i = 0; i < 8; ++i) {
        harness.keyClick(Qt::Key_Tab);
        harness.settle();
        EXPECT_TRUE(within(harness.window().activeFocusItem(), sheet)) << "Tab " << i;
    }
    for (int i = 0; i < 8; ++i) {
        harness.keyClick(Qt::Key_Tab, Qt::ShiftModifier);
        harness.settle();
        EXPECT_TRUE(within(harness.window().activeFocusItem(), sheet)) << "Shift+Tab " << i;
    }
    harness.typeText(QStringLiteral("ab"));
    harness.keyClick(Qt::Key_Down);
    harness.keyClick(Qt::Key_PageDown);
    harness.settle();
    EXPECT_EQ(root->property("keysBelow").toList(), QVariantList{}) << "no key reached the page under the sheet";
    EXPECT_EQ(panel.sheets()->count(), 1);

    harness.keyClick(Qt::Key_Escape);
    harness.settle();
    EXPECT_EQ(panel.sheets()->count(), 0);
    EXPECT_TRUE(opener->hasActiveFocus());
}

// A dialog over the list: Escape closes it (its barrier may be tapped away) and the focus goes
// back to the control that had it.
TEST_F(ProxyListViewTest, EscapeClosesADialogAndTheFocusReturnsToItsOpener)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    QQuickItem *opener = item("proxyMenuIcon");
    opener->forceActiveFocus(Qt::TabFocusReason);
    QQmlComponent dialog(&harness.engine());
    dialog.setData("import Tervane.Shell\nBaseAlertDialogs { title: \"Title\"; actionText: \"OK\"; hasAction: true }",
                   QUrl(QStringLiteral("qrc:/tests/dialog.qml")));
    navigation.showAlertDialog(&dialog, {}, true);
    harness.settle();
    QQuickItem *shown = harness.find(QStringLiteral("baseAlertDialog"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(within(harness.window().activeFocusItem(), shown)) << "the dialog's action has the focus";

    harness.keyClick(Qt::Key_Escape);
    harness.settle();
    EXPECT_EQ(harness.find(QStringLiteral("baseAlertDialog")), nullptr);
    EXPECT_TRUE(opener->hasActiveFocus());
}

// A page of purchased proxies from id `first` on.
QList<domain::ProxyModel> proxyPage(qint64 first, int count)
{
    QList<domain::ProxyModel> page;
    for (qint64 id = first; id < first + count; ++id)
        page << purchased(id, "203.0.113.9");
    return page;
}

TEST_F(ProxyListViewTest, BothPagedListsKeepTheReadersPlaceWhileTheNextPageLoads)
{
    for (const char *listName : {"combinedProxyList", "bulkProxyList"}) {
        SCOPED_TRACE(listName);
        store.proxyList = proxyPage(1, 30);
        store.isLoadingPaginationProxy = false;
        store.calls.clear();
        ASSERT_NE(loadScreen(), nullptr);
        if (QByteArray(listName) == "bulkProxyList") {
            click(item("proxyMenuIcon"));
            tapMenu(QStringLiteral("Extend"));
            tapMenu(QStringLiteral("90 days"));
            ASSERT_TRUE(shown("actionProxyScreen"));
        }
        tervane::testing::expectKeepsPlaceWhilePaging(
            harness, item(listName), [&] { return static_cast<int>(store.calls.count(QStringLiteral("loadProxy"))); },
            [&] {
                store.isLoadingPaginationProxy = true;
                store.publish();
            },
            [&] {
                store.proxyList += proxyPage(31, 30);
                store.isLoadingPaginationProxy = false;
                store.publish();
            });
    }
}

TEST_F(ProxyListViewTest, TheBulkProtocolChangeOffersWhatTheTickedProxiesShare)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    click(item("proxyMenuIcon"));
    tapMenu(QStringLiteral("Change type"));
    ASSERT_TRUE(shown("actionProxyScreen"));
    EXPECT_EQ(menuTexts(), QStringList{QStringLiteral("Change type of selected (0)")});

    // Nothing ticked: no protocol is common, nothing opens.
    tapMenu(QStringLiteral("Change type of selected (0)"));
    EXPECT_EQ(panel.sheets()->count(), 0);

    click(rows("bulkProxyItem")[0]);
    click(rows("bulkProxyItem")[1]);
    tapMenu(QStringLiteral("Change type of selected (2)"));
    ASSERT_EQ(panel.sheets()->count(), 1);
    // The second proxy has no VLESS.
    EXPECT_TRUE(menuTexts().contains(QStringLiteral("HTTP")));
    EXPECT_TRUE(menuTexts().contains(QStringLiteral("SOCKS5")));
    EXPECT_FALSE(menuTexts().contains(QStringLiteral("VLESS")));
    tapMenu(QStringLiteral("SOCKS5"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("selectProxiesProtocol:1,2:SOCKS5"));

    // A failure keeps the ticks; a success clears them.
    Q_EMIT store.selectedProxiesProtocolChosen(false);
    harness.settle();
    EXPECT_EQ(store.selectedProxyList.size(), 2);
    tapMenu(QStringLiteral("Change type of selected (2)"));
    tapMenu(QStringLiteral("HTTP"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("selectProxiesProtocol:1,2:HTTP"));
    Q_EMIT store.selectedProxiesProtocolChosen(true);
    harness.settle();
    EXPECT_TRUE(store.selectedProxyList.isEmpty());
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.allMtProxies = {mtProxy(c.country, c.secondsLeft)};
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
    EXPECT_EQ(QGuiApplication::clipboard()->text(), store.allMtProxies.first().url);
    EXPECT_EQ(navigation.snackBars()->text(), QStringLiteral("Данные скопированы"));
    EXPECT_EQ(navigation.snackBars()->type(), app::snack_bar::SnackBarType::success);

    QSignalSpy opened(item("myProxyScreen"), SIGNAL(openLink(QString)));
    click(item("mtProxyChat"));
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toString(), store.allMtProxies.first().url);
    EXPECT_TRUE(store.calls.isEmpty());
}

// The phone: sheets over the whole window, pages as routes nested under "/my_proxy".
class PhoneProxyListViewTest : public ProxyListViewTest {
protected:
    std::unique_ptr<app::Router> router;

    void SetUp() override
    {
        ProxyListViewTest::SetUp();
        app::setDesignSystemFormFactor(harness.engine(), false);
        app::RouteContext context;
        context.isDesktop = false;
        app::Router::Options options;
        options.redirect = [](const QString &) { return std::optional<QString>(); };
        options.isDesktop = false;
        router = std::make_unique<app::Router>(app::appRoutes(context), options);
        navigation.setRouter(router.get());
        router->go(QStringLiteral("/home"));
        router->push(QStringLiteral("/my_proxy"));
    }
};

TEST_F(PhoneProxyListViewTest, BarsSheetsAndPagesFollowThePhoneLayout)
{
    fillStore();
    ASSERT_NE(loadScreen(), nullptr);
    EXPECT_TRUE(shown("proxyFilterIcon"));
    click(item("proxyFilterIcon"));
    EXPECT_EQ(router->location(), QStringLiteral("/my_proxy/filter"));
    router->pop();

    // The bulk menu is a bottom sheet; a bulk action is its own page with the action as extra data.
    click(item("proxyMenuIcon"));
    EXPECT_EQ(navigation.overlays()->count(), 1);
    EXPECT_EQ(panel.sheets()->count(), 0);
    tapMenu(QStringLiteral("Auto\u2011renewal"));
    tapMenu(QStringLiteral("5 days"));
    EXPECT_EQ(navigation.overlays()->count(), 0);
    EXPECT_EQ(router->location(), QStringLiteral("/my_proxy/action"));
    const QVariantMap extra = router->entries().last().extra.toMap();
    EXPECT_EQ(extra.value(QStringLiteral("type")).toString(), QStringLiteral("autoExtend"));
    EXPECT_EQ(extra.value(QStringLiteral("period")).toInt(), 5);
    router->pop();

    // Confirming a choice goes back to the connect tab.
    click(rows("proxyListItem")[1]);
    click(item("selectProxyButton"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("selectCurrentProxy:2")});
    EXPECT_EQ(router->location(), QStringLiteral("/home"));
}

TEST_F(PhoneProxyListViewTest, TheBulkPageRunsItsActionAndPopsItself)
{
    fillStore();
    const QByteArray qml = "import QtQuick\nimport Tervane.Proxy\n"
                           "ActionProxyScreen { width: 420; height: 900 }\n";
    ASSERT_NE(harness.loadInline(qml, {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&store)},
                                       {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)},
                                       {QStringLiteral("type"), int(app::ProxyListFormat::ActionWithProxy::extend)},
                                       {QStringLiteral("period"), 30}}),
              nullptr)
        << harness.warnings().join(u'\n').toStdString();
    harness.settle();
    EXPECT_EQ(item("actionProxyAppBar")->property("title").toString(), QStringLiteral("Extend"));
    EXPECT_EQ(item("actionProxyAppBar")->property("leadingText").toString(), QStringLiteral("My proxies"));
    click(rows("bulkProxyItem")[2]);
    tapMenu(QStringLiteral("Extend selected (1)"));
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("changeSelectedProxyList:3"),
                                        QStringLiteral("renewProxies:3:30"),
                                        QStringLiteral("clearSelectedProxyList")}));
    EXPECT_EQ(router->location(), QStringLiteral("/home"));
}

} // namespace

