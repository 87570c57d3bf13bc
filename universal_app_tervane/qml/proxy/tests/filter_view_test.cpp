// The proxy filter's views: the sections, the multi-select, search and entry sheets and the date
// range sheet on their own, and the filter page over the main shell's stores of the signed-in
// sample account, with the proxy counts answered by the fake web API, in both languages. Any QML
// warning fails the test.
#include "app/design/design_system.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "testing/program/program_test.h"
#include "app/logic/settings/settings_store.h"
#include "qml/proxy/proxy_filter_state.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/qml_harness/qml_harness.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <optional>

// A statically linked QML plugin can be dropped by the linker when no C++ code refers to it. These
// macros make that reference, so that "import Tervane.Proxy" in the QML below resolves.
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)

using namespace tervane;
using shared::Json;
using tervane::testing::FakeFault;
using tervane::testing::FakeWebApi;

namespace {

// The inline sheets are not entries of the overlay stack, so when one closes itself the navigation
// steps back from the first route to the second. The tests read that change of location as proof
// that the sheet closed.
const QString filterPage = QStringLiteral("/my_proxy/filter");
const QString myProxies = QStringLiteral("/my_proxy");

// The server's account without proxies, orders, tags, allowed addresses or countries.
void emptyLists(FakeWebApi &server)
{
    // The addresses and ids on the page are drawn from the proxies, so clearing these empties
    // three sections' sources at once. The other lists are JSON values and are set to an empty
    // array, which keeps them arrays for whoever reads them.
    server.state().area<tervane::testing::FakeProxyArea>().proxies.clear();
    server.state().area<tervane::testing::FakeOrdersArea>().orders = Json::array();
    server.state().area<tervane::testing::FakeSettingsArea>().tags = Json::array();
    server.state().area<tervane::testing::FakeSettingsArea>().accessIps = Json::array();
    server.state().area<tervane::testing::FakeDirectoryArea>().countries = Json::array();
}

// Fixture for two kinds of test: openPage followed by loadScreen for the whole page, or loadInline
// for a single widget. Both sign in first, because the stores and the navigation come from the
// running program. The filter state is a member here and not a part of that program, so it is idle
// until loadScreen starts it.
class FilterViewTest : public tervane::testing::ProgramTest {
protected:
    app::ProxyFilterState state;
    // Built at once through in_place, but held in an optional so that TearDown can destroy the
    // views earlier than the fixture's own end. The size equals the width and height given to the
    // page in loadScreen.
    std::optional<tervane::testing::QmlHarness> harness{std::in_place, QSize(440, 1400)};

    void TearDown() override
    {
        // The warnings belong to the harness and must be read before it is reset. The check is an
        // EXPECT, not an ASSERT, so a warning still lets the rest of the teardown run.
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join(u'\n').toStdString();
        // The views go before the stores they show.
        harness.reset();
        closeWorld();
    }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness->engine(), QString::fromLatin1(language)); }

    // Dereferences the signed-in shell's store, so it may be called only after openPage or
    // loadInline has signed in.
    app::ProxyStore &proxyStore() { return *stores().proxyStore(); }

    // The page on the filter's route, its counts answered only when the test moves the clock.
    void openPage(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        // A fatal failure in a nested function returns only from that function. The macro makes
        // openPage return as well, though the test that called it still goes on.
        ASSERT_NO_FATAL_FAILURE(openSignedIn(
            [&](FakeWebApi &server) {
                // The delay covers only the count request and is in place before the program
                // starts. It lets a test see the button with 0 first and the real number after
                // answerCounts.
                server.addFault(FakeFault::delayed(std::chrono::milliseconds(50)).on(QStringLiteral("GET"),
                                                                                      QStringLiteral("/proxies/count")));
                // Calling an empty std::function throws, and the default argument is empty.
                if (serverSetUp)
                    serverSetUp(server);
            },
            filterPage));
    }

    // The page over the main shell's stores; its working values start from the proxy state's
    // filter, the page's dates are the world's clock.
    QQuickItem *loadScreen()
    {
        // The store supplies all dependencies, then the clock is swapped for the test's one. This
        // has to happen before start, which takes them by move. The working filter is taken from
        // the store at that moment, so a test that needs a stored filter must set it before
        // calling loadScreen.
        auto dependencies = app::ProxyFilterState::dependenciesOf(&proxyStore());
        dependencies.clock = clock;
        state.start(std::move(dependencies));
        const QVariantMap properties{
            {QStringLiteral("filterState"), QVariant::fromValue<QObject *>(&state)},
            {QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(&proxyStore())},
            {QStringLiteral("ordersStore"), QVariant::fromValue<QObject *>(stores().ordersStore())},
            {QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(stores().settingsStore())},
            {QStringLiteral("directoryStore"), QVariant::fromValue<QObject *>(stores().directoryStore())},
            {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())},
            {QStringLiteral("width"), 440},
            {QStringLiteral("height"), 1400}};
        QQuickItem *root = harness->loadInline("import QtQuick\nimport Tervane.Proxy\nFilterScreen {}\n", properties);
        // ASSERT macros work only in functions returning void, so a failed load is recorded here
        // and null is returned. The warnings are printed because they tell why the QML did not
        // load.
        EXPECT_NE(root, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        return root;
    }
    // Inline QML with the proxy module imported, over the program's navigation on the filter's
    // route; the root records what its children report.
    QQuickItem *loadInline(const QByteArray &body)
    {
        // The navigation is handed to the root as an initial property, which is why every inline
        // root declares "property QtObject navigation", even where its widget does not use it.
        EXPECT_NO_FATAL_FAILURE(openSignedIn({}, filterPage));
        const QByteArray qml = "import QtQuick\nimport Tervane.Controls\nimport Tervane.Proxy\n" + body;
        QQuickItem *root = harness->loadInline(qml, {{QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())}});
        EXPECT_NE(root, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
        return root;
    }
    // The delayed counts are answered and reach the page.
    void answerCounts(qint64 expected)
    {
        // The step of 100 ms is longer than the 50 ms delay set in openPage, so the pending count
        // becomes due. The expected number should differ from the present one, or the wait can end
        // before the new answer arrives.
        clock->advance(std::chrono::milliseconds(100));
        EXPECT_TRUE(settleUntil([&] { return state.count() == expected; })) << "count " << state.count();
        harness->settle();
    }
    // What the program runs until `done`, and the views catch up.
    void settle(const std::function<bool()> &done)
    {
        EXPECT_TRUE(settleUntil(done));
        harness->settle();
    }

    QQuickItem *item(const char *objectName)
    {
        // For items that must exist: a missing one is recorded as a failure and null is returned.
        // Where absence is a legal result, use inside together with shown.
        QQuickItem *found = harness->find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    // Items below the parent in the visual tree (Repeater's items are not its QObject children).
    static void collect(QQuickItem *parent, const QString &objectName, QList<QQuickItem *> &found)
    {
        // Walks depth first and adds a parent before its descendants. The starting item itself is
        // not compared, and the walk goes on below a match, so nested items of the same name are
        // found too.
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == objectName)
                found << child;
            collect(child, objectName, found);
        }
    }
    static QQuickItem *inside(QQuickItem *parent, const char *objectName)
    {
        QList<QQuickItem *> found;
        if (parent != nullptr)
            collect(parent, QString::fromLatin1(objectName), found);
        // Returns the first match even when it is hidden, so pass the result to shown where
        // visibility matters. A null parent gives null, which lets lookups be chained and leaves
        // the failure to tap.
        return found.isEmpty() ? nullptr : found.first();
    }
    static QList<QQuickItem *> allInside(QQuickItem *parent, const char *objectName)
    {
        QList<QQuickItem *> found;
        if (parent != nullptr)
            collect(parent, QString::fromLatin1(objectName), found);
        // isVisible is the effective visibility: it is false also when only an ancestor is hidden.
        // Chips of a hidden section therefore drop out, and the indexes used by the tests count
        // visible items only.
        found.removeIf([](QQuickItem *item) { return !item->isVisible(); });
        return found;
    }
    // The visible chips of a section or sheet as "label" or "label*" when highlighted.
    static QStringList chips(QQuickItem *parent, const char *objectName = "filterChip")
    {
        QStringList texts;
        // A property the item does not have reads as an empty text or as false, so a renamed QML
        // property shows up here as a wrong label or a missing star. The order is that of the
        // items, and the tests compare it as well.
        for (QQuickItem *chip : allInside(parent, objectName))
            texts << chip->property("text").toString() + QString::fromLatin1(chip->property("highlighted").toBool() ? "*" : "");
        return texts;
    }
    QQuickItem *chip(QQuickItem *parent, const QString &text, const char *objectName = "filterChip")
    {
        // Compares the bare label, so a chosen chip listed as "3128*" is still looked up as
        // "3128". With equal labels the first one is returned.
        for (QQuickItem *found : allInside(parent, objectName)) {
            if (found->property("text").toString() == text)
                return found;
        }
        ADD_FAILURE() << "no chip " << text.toStdString();
        return nullptr;
    }
    void tap(QQuickItem *target)
    {
        // The assertion leaves only this helper, so after a null target the test continues with
        // nothing clicked. Settling afterwards lets bindings and rebuilt items catch up before the
        // next lookup.
        ASSERT_NE(target, nullptr);
        harness->click(target);
        harness->settle();
    }
    // The clickable part of a button is a child item, not the button itself. A null button ends as
    // a failed assertion in tap.
    void clickButton(QQuickItem *button) { tap(inside(button, "buttonTapArea")); }
    void typeInto(QQuickItem *field, const QString &text)
    {
        // The field wraps the real text input, and typed keys go to the item with active focus, so
        // the inner input is focused first. Text already there is not cleared: the range test
        // relies on this to type the second date behind the first.
        QQuickItem *input = field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness->typeText(text);
        harness->settle();
    }
    static QString fieldText(QQuickItem *field) { return field ? field->property("currentText").toString() : QString(); }
    // A null item counts as not shown, so one check covers both an item that was never created and
    // one that is hidden.
    static bool shown(QQuickItem *found) { return found != nullptr && found->isVisible(); }
    // The "query" of each request the fake web API had for the path.
    [[nodiscard]] QStringList requestsTo(const QString &path) const
    {
        QStringList queries;
        // A request without the parameter adds an empty string, so the list's size is the number
        // of requests for the path since the journal was last cleared.
        for (const auto &request : api.journal()) {
            if (request.path == path)
                queries << request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        }
        return queries;
    }
};

// --- the section ---

TEST_F(FilterViewTest, SectionShowsTheFirstOptionsAndAnInertLeadingChip)
{
    QQuickItem *root = loadInline(R"(
Item {
    id: root
    property QtObject navigation
    property var tapped: []
    width: 400; height: 300
    ItemFilterWidget {
        objectName: "plain"
        width: 400
        title: "Orders"
        items: [1, 2, 3, 4]
        selectedItems: [4, 2]
        onItemTapped: item => root.tapped = root.tapped.concat([item])
    }
    ItemFilterWidget {
        objectName: "leading"
        y: 150
        width: 400
        title: "Dates"
        items: ["a", "b", "c", "d", "e"]
        leadingChipText: "01.03.2025 - 05.03.2025"
        onItemTapped: item => root.tapped = root.tapped.concat([item])
    }
}
)");
    ASSERT_NE(root, nullptr);
    // The fourth option is chosen but has no chip.
    EXPECT_EQ(chips(item("plain")), (QStringList{QStringLiteral("1"), QStringLiteral("2*"), QStringLiteral("3")}));
    // This section sets no actionText, unlike the one in the next test, so no link is drawn.
    EXPECT_FALSE(shown(inside(item("plain"), "filterSectionLink")));
    EXPECT_EQ(chips(item("leading")), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QQuickItem *leading = inside(item("leading"), "filterLeadingChip");
    ASSERT_TRUE(shown(leading));
    EXPECT_TRUE(leading->property("highlighted").toBool());
    // The leading chip is tapped before option 3. The recorded list must then hold 3 alone, which
    // shows that the first tap reported nothing.
    tap(leading);
    tap(chip(item("plain"), QStringLiteral("3")));
    EXPECT_EQ(root->property("tapped").toList(), QVariantList{3});
}

TEST_F(FilterViewTest, SectionLinkOpensTheMultiSelectSheetWithItsFields)
{
    loadInline(R"(
Item {
    property QtObject navigation
    width: 400; height: 300
    ItemFilterWidget {
        objectName: "section"
        width: 400
        title: "Tags"
        items: [1, 2, 3]
        actionText: "Select"
        isMultiSelect: true
        isExcluded: true
        navigation: parent.navigation
    }
}
)");
    tap(inside(item("section"), "filterSectionLink"));
    ASSERT_EQ(navigation().overlays()->count(), 1);
    // The properties put on the overlay stack are checked, not the drawn sheet. The count is
    // asserted first because there must be a top entry to read.
    const QVariantMap sheet = topOverlayProperties();
    EXPECT_EQ(sheet.value(QStringLiteral("title")).toString(), QStringLiteral("Tags"));
    EXPECT_TRUE(sheet.value(QStringLiteral("isMultiSelect")).toBool());
    EXPECT_TRUE(sheet.value(QStringLiteral("isExcluded")).toBool());
}

// --- the multi-select sheet ---

TEST_F(FilterViewTest, MultiSelectSheetKeepsAtMostMaxCountAndAppliesOnlyOnConfirm)
{
    QQuickItem *root = loadInline(R"(
Item {
    id: root
    property QtObject navigation
    property var applied: null
    property int excludeTaps: 0
    width: 400; height: 800
    MultiSelectSheet {
        objectName: "sheet"
        width: 400
        title: "Orders"
        items: [1, 2, 3]
        initialSelected: [1, 2]
        isMultiSelect: true
        maxCount: 2
        isExcluded: false
        limitText: "Note"
        excludeHandler: () => root.excludeTaps += 1
        applyHandler: list => root.applied = list
        navigation: root.navigation
    }
}
)");
    ASSERT_NE(root, nullptr);
    QQuickItem *sheet = item("sheet");
    EXPECT_EQ(chips(sheet, "multiSelectChip"), (QStringList{QStringLiteral("1*"), QStringLiteral("2*"), QStringLiteral("3")}));
    // The choice starts as 1 and 2 with maxCount 2. Adding 3 would make three, so the entry chosen
    // first gives way and 2 and 3 remain: a tap at the limit moves the choice along, it is not
    // refused.
    tap(chip(sheet, QStringLiteral("3"), "multiSelectChip"));
    EXPECT_EQ(chips(sheet, "multiSelectChip"), (QStringList{QStringLiteral("1"), QStringLiteral("2*"), QStringLiteral("3*")}));

    // The exclude toggle reports at once, before any confirm.
    tap(inside(sheet, "excludeToggle"));
    EXPECT_EQ(root->property("excludeTaps").toInt(), 1);
    // The handler only counts taps and isExcluded stays bound to false, yet the icon changes. The
    // sheet thus keeps the toggled state itself after the initial value.
    EXPECT_TRUE(inside(sheet, "excludeIcon")->property("path").toString().endsWith(QStringLiteral("excludeOn.svg")));
    EXPECT_TRUE(root->property("applied").isNull());

    clickButton(inside(sheet, "multiSelectApply"));
    // The handler gets the list as it stands after the swap, in the order chosen, and the sheet
    // closes itself afterwards.
    EXPECT_EQ(root->property("applied").toList(), (QVariantList{2, 3}));
    EXPECT_EQ(router()->location(), myProxies);
}

TEST_F(FilterViewTest, SingleChoiceSheetReplacesTheChoiceAndHasNoExcludeToggle)
{
    loadInline(R"(
Item {
    property QtObject navigation
    width: 400; height: 800
    MultiSelectSheet {
        objectName: "sheet"
        width: 400
        items: [0, 1, 2, 3]
        initialSelected: [0]
    }
}
)");
    QQuickItem *sheet = item("sheet");
    EXPECT_FALSE(shown(inside(sheet, "excludeToggle")));
    // Tapping the chosen option again must leave it chosen: without isMultiSelect the choice can
    // be replaced but not emptied.
    tap(chip(sheet, QStringLiteral("0"), "multiSelectChip"));
    EXPECT_EQ(chips(sheet, "multiSelectChip").first(), QStringLiteral("0*"));
    tap(chip(sheet, QStringLiteral("3"), "multiSelectChip"));
    EXPECT_EQ(chips(sheet, "multiSelectChip"), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                                            QStringLiteral("3*")}));
}

// --- the search sheet ---

TEST_F(FilterViewTest, SearchSheetOffersSuggestionsAndAddsEachOnceWithinTheLimit)
{
    QQuickItem *root = loadInline(R"(
Item {
    id: root
    property QtObject navigation
    property var options: []
    property var queries: []
    property var applied: null
    width: 400; height: 800
    FilterWithSearchWidget {
        objectName: "sheet"
        width: 400
        title: "IP"
        limitText: "Maximum 2"
        maxCount: 2
        selectedItems: ["10.0.0.1"]
        options: root.options
        searchHandler: (query, sheet) => root.queries = root.queries.concat([query])
        applyHandler: list => root.applied = list
        navigation: root.navigation
    }
}
)");
    ASSERT_NE(root, nullptr);
    QQuickItem *sheet = item("sheet");
    QQuickItem *field = inside(sheet, "searchSheetField");
    typeInto(field, QStringLiteral("10"));
    // The handler runs for each typed character, so "10" gives the two queries "1" and "10".
    EXPECT_EQ(root->property("queries").toList(), (QVariantList{QStringLiteral("1"), QStringLiteral("10")}));

    // No suggestions: the popup stays shut.
    QMetaObject::invokeMethod(sheet, "searchFinished");
    harness->settle();
    EXPECT_FALSE(shown(inside(sheet, "searchSuggestions")));
    // The handler here only records queries, so the test plays the search itself: it fills the
    // options, then invokes searchFinished, which is the moment the sheet decides whether to open
    // the popup.
    root->setProperty("options", QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")});
    QMetaObject::invokeMethod(sheet, "searchFinished");
    harness->settle();
    ASSERT_TRUE(shown(inside(sheet, "searchSuggestions")));

    // An address already chosen is not added again; the field empties and the popup closes.
    tap(allInside(sheet, "searchSuggestion").at(0));
    // The first suggestion equals the address the sheet started with, so the list keeps one entry,
    // and the tap still counts as done.
    EXPECT_EQ(chips(sheet, "searchSheetChip"), QStringList{QStringLiteral("10.0.0.1")});
    EXPECT_TRUE(fieldText(field).isEmpty());
    EXPECT_FALSE(shown(inside(sheet, "searchSuggestions")));

    typeInto(field, QStringLiteral("2"));
    QMetaObject::invokeMethod(sheet, "searchFinished");
    harness->settle();
    // The options still hold both addresses although only "2" was typed. The sheet shows what it
    // is given and leaves the matching to the search, so the second address is at index 1.
    tap(allInside(sheet, "searchSuggestion").at(1));
    EXPECT_EQ(chips(sheet, "searchSheetChip"), (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}));
    // At the limit the field takes no more input.
    EXPECT_FALSE(field->isEnabled());

    // Going from two chips to one brings the list below maxCount 2, so the field must take input
    // again. No confirmRemove is set here, and the chip goes at once.
    tap(inside(allInside(sheet, "searchSheetChip").at(0), "chipRemove"));
    EXPECT_TRUE(field->isEnabled());
    clickButton(inside(sheet, "searchSheetApply"));
    EXPECT_EQ(root->property("applied").toList(), QVariantList{QStringLiteral("10.0.0.2")});
    EXPECT_EQ(router()->location(), myProxies);
}

TEST_F(FilterViewTest, SearchSheetKeepsAChipWhoseRemovalIsRefused)
{
    QQuickItem *root = loadInline(R"(
Item {
    id: root
    property QtObject navigation
    property bool allow: false
    width: 400; height: 800
    FilterWithSearchWidget {
        objectName: "sheet"
        width: 400
        selectedItems: ["work", "home"]
        confirmRemove: (item, answer) => answer(root.allow)
    }
}
)");
    ASSERT_NE(root, nullptr);
    QQuickItem *sheet = item("sheet");
    // confirmRemove gets the item and a callback, and the chip leaves only when the callback is
    // called with true. Here "allow" is still false, so both chips stay.
    tap(inside(allInside(sheet, "searchSheetChip").at(0), "chipRemove"));
    EXPECT_EQ(chips(sheet, "searchSheetChip").size(), 2);
    root->setProperty("allow", true);
    tap(inside(allInside(sheet, "searchSheetChip").at(0), "chipRemove"));
    EXPECT_EQ(chips(sheet, "searchSheetChip"), QStringList{QStringLiteral("home")});
}

// --- the entry sheet ---

TEST_F(FilterViewTest, EntrySheetValidatesListsRepeatsAndStopsAtTheLimit)
{
    QQuickItem *root = loadInline(R"(
Item {
    id: root
    property QtObject navigation
    property QtObject filterState
    width: 400; height: 800
    FilterWithEnterWidget {
        objectName: "sheet"
        width: 400
        title: "Port"
        limitText: "Maximum 3 ports"
        maxCount: 3
        validator: text => root.filterState.validatePort(text, L10n.language)
    }
}
)");
    ASSERT_NE(root, nullptr);
    // Set after loading, which is early enough because the validator reads it only when an entry
    // is added. The state has not been started here: checking a port does not need the stores.
    root->setProperty("filterState", QVariant::fromValue<QObject *>(&state));
    QQuickItem *sheet = item("sheet");
    QQuickItem *field = inside(sheet, "enterSheetField");
    QQuickItem *add = inside(sheet, "enterSheetAdd");

    typeInto(field, QStringLiteral("80a"));
    clickButton(add);
    // "80a" has a letter behind the digits. The entry is refused as a whole, not cut to 80, and
    // the field is emptied even so.
    EXPECT_EQ(sheet->property("errorText").toString(), QStringLiteral("Invalid port"));
    EXPECT_TRUE(fieldText(field).isEmpty());
    EXPECT_TRUE(chips(sheet, "enterSheetChip").isEmpty());

    typeInto(field, QStringLiteral("8080"));
    clickButton(add);
    EXPECT_TRUE(sheet->property("errorText").toString().isEmpty());
    typeInto(field, QStringLiteral("8080"));
    clickButton(add);
    // Unlike the search sheet, this one accepts the same value twice.
    EXPECT_EQ(chips(sheet, "enterSheetChip"), (QStringList{QStringLiteral("8080"), QStringLiteral("8080")}));
    // Removal goes by value, not by position: taking away the second 8080 removes both. The list
    // is empty again for the limit check below.
    tap(inside(allInside(sheet, "enterSheetChip").at(1), "chipRemove"));
    EXPECT_TRUE(chips(sheet, "enterSheetChip").isEmpty());

    // Three different ports fill the list exactly to maxCount 3.
    for (const char *port : {"3128", "4000", "5000"}) {
        typeInto(field, QString::fromLatin1(port));
        clickButton(add);
    }
    EXPECT_EQ(add->property("type").toInt(), 5); // drawn disabled
    // The fourth port is typed and the button clicked although it looks disabled, to show that the
    // limit holds in the action and not just in the drawing.
    typeInto(field, QStringLiteral("6000"));
    clickButton(add);
    EXPECT_EQ(chips(sheet, "enterSheetChip").size(), 3);
}

// --- the date range sheet ---

TEST_F(FilterViewTest, RangeSheetTakesTypedAndTappedRanges)
{
    // Months of a JavaScript Date count from 0, so the sheet spans 1 January 2021 to 31 December
    // 2031 and starts at 10 March 2025. QDate, used in the checks below, counts months from 1.
    QQuickItem *root = loadInline(R"(
Item {
    id: root
    property QtObject navigation
    property var picked: []
    width: 400; height: 900
    DateRangeBottomSheet {
        objectName: "sheet"
        width: 400
        firstDate: new Date(2021, 0, 1)
        lastDate: new Date(2031, 11, 31)
        initialMonth: new Date(2025, 2, 10)
        title: "Creation date"
        applyHandler: (start, end) => root.picked = [start, end]
        navigation: root.navigation
    }
}
)");
    ASSERT_NE(root, nullptr);
    QQuickItem *sheet = item("sheet");
    QQuickItem *field = inside(sheet, "dateRangeField");
    QQuickItem *apply = inside(sheet, "dateRangeApply");
    EXPECT_TRUE(fieldText(field).isEmpty());
    // Without a range the button must do nothing, so the location stays on the filter's route.
    clickButton(apply);
    EXPECT_EQ(router()->location(), filterPage);

    // The calendar opens on March 2025, the 51st month from January 2021.
    QQuickItem *calendar = inside(sheet, "dateRangeCalendar");
    QQuickItem *month = nullptr;
    QList<QQuickItem *> months;
    collect(calendar, QStringLiteral("monthWheelItem"), months);
    // The wheel holds several months at once, so the right one is picked by its index, which
    // counts from 0: (2025 - 2021) * 12 + 2 = 50.
    for (QQuickItem *each : months) {
        if (each->property("monthIndex").toInt() == 50)
            month = each;
    }
    ASSERT_NE(month, nullptr);
    // The scroll position equals the month's own offset, which puts March at the top edge. One
    // pixel of tolerance absorbs fractional layout.
    EXPECT_NEAR(calendar->property("contentY").toDouble(), month->y(), 1.0);
    EXPECT_EQ(inside(month, "monthTitle")->property("text").toString(), QStringLiteral("March, 2025"));

    typeInto(field, QStringLiteral("01.03.2025"));
    // A complete first date makes the field add the separator by itself, so the second date can be
    // typed straight on.
    EXPECT_EQ(fieldText(field), QStringLiteral("01.03.2025 \u2014 "));
    typeInto(field, QStringLiteral("05.03.2025"));
    clickButton(apply);
    const QVariantList picked = root->property("picked").toList();
    ASSERT_EQ(picked.size(), 2);
    // Both ends arrive as local midnight. The second is the start of 5 March, not its end, so a
    // receiver that wants the whole last day has to extend it.
    EXPECT_EQ(picked[0].toDateTime(), QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    EXPECT_EQ(picked[1].toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    // Only the route has changed. The harness still holds the sheet, so the taps below work on the
    // same one, with the applied range still in its field.
    EXPECT_EQ(router()->location(), myProxies);

    // Taps on March's own days: 10th then the 12th; February's faint days do nothing. The grid is
    // rebuilt whenever the range changes, so each cell is looked up afresh.
    const auto day = [&](int index) -> QQuickItem * {
        QList<QQuickItem *> days;
        collect(month, QStringLiteral("calendarDay"), days);
        // The order of the child items is not relied on. Sorting by row and then by column gives
        // reading order, so an index means week * 7 + weekday.
        std::sort(days.begin(), days.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        EXPECT_EQ(days.size(), 42);
        // value gives null for an index out of range, where operator[] would assert; a wrong index
        // then ends as a recorded failure in tap.
        return days.value(index);
    };
    tap(inside(day(0), "calendarDayText")); // 24 February
    EXPECT_EQ(fieldText(field), QStringLiteral("01.03.2025 \u2014 05.03.2025"));
    // 1 March 2025 is a Saturday, so in weeks starting on Monday the cells 0 to 4 hold 24 to 28
    // February and day n is at 5 + n - 1. The 10th is cell 14. The old range was complete, so this
    // tap begins a new one and the next tap ends it.
    tap(day(5 + 9));
    tap(day(5 + 11));
    EXPECT_EQ(fieldText(field), QStringLiteral("10.03.2025 \u2014 12.03.2025"));
    // The band is checked on the 11th, which lies between the ends and was never tapped; the end
    // mark on the 10th, the first tapped day.
    EXPECT_TRUE(inside(day(5 + 10), "calendarBand")->isVisible());
    EXPECT_TRUE(inside(day(5 + 9), "calendarEnd")->isVisible());
}

// --- the filter page ---

TEST_F(FilterViewTest, PageOpensOnTheStoresFilterAndCountsAfterEveryChange)
{
    openPage();
    loadScreen();
    EXPECT_EQ(chips(item("statusSection")), (QStringList{QStringLiteral("Active*"), QStringLiteral("Expired"),
                                                         QStringLiteral("Inactive")}));
    EXPECT_EQ(chips(item("createDateSection")), (QStringList{QStringLiteral("Today"), QStringLiteral("This week"),
                                                             QStringLiteral("This month")}));
    // The leading chip is absent while no creation range of the user's own is set.
    EXPECT_FALSE(shown(inside(item("createDateSection"), "filterLeadingChip")));
    QQuickItem *button = item("showProxiesButton");
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Show proxies (0)"));
    // The account's two active proxies, then its one IPv6 proxy.
    answerCounts(2);
    // The status filter stays active while the version is added below, so the two choices narrow
    // each other: two active proxies, then one that is also IPv6.
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Show proxies (2)"));

    tap(chip(item("versionSection"), QStringLiteral("IPv6")));
    EXPECT_EQ(chips(item("versionSection")), (QStringList{QStringLiteral("IPv4"), QStringLiteral("IPv6*")}));
    answerCounts(1);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Show proxies (1)"));

    tap(chip(item("createDateSection"), QStringLiteral("Today")));
    EXPECT_EQ(chips(item("createDateSection")).first(), QStringLiteral("Today*"));
    // A second tap on the chosen period takes it back, so the working filter holds no range at
    // all, not an empty one.
    tap(chip(item("createDateSection"), QStringLiteral("Today")));
    EXPECT_FALSE(state.working().createRange);
}

TEST_F(FilterViewTest, SectionsOfEmptyListsAreAbsent)
{
    openPage(emptyLists);
    loadScreen();
    // Each section is found by name and only its visibility is false: the page keeps the items and
    // hides them. The port section does not depend on a list from the server and stays visible.
    for (const char *section : {"ipSection", "idSection", "ordersSection", "countriesSection", "tagsSection",
                                "accessIpsSection"})
        EXPECT_FALSE(shown(item(section))) << section;
    EXPECT_TRUE(shown(item("portSection")));

    // The account gets proxies, orders, tags and countries, and the program loads them.
    api.state().area<tervane::testing::FakeProxyArea>().proxies = tervane::testing::FakeProxyArea().proxies;
    api.state().area<tervane::testing::FakeOrdersArea>().orders = Json::array(
        {{{"id", 4711}, {"create_date", "2025-11-01T07:59:00.000Z"}, {"country_id", "de"}, {"proxy_count", 1},
          {"earliest_date_end", "2025-12-01T08:00:00.000Z"}, {"received", true}}});
    // Five tags are one more than the section has chips for, so the check below also covers the
    // cut to four.
    api.state().area<tervane::testing::FakeSettingsArea>().tags = Json::array({
        {{"id", 1}, {"value", "work"}, {"color", "blue"}},
        {{"id", 2}, {"value", "home"}, {"color", "blue"}},
        {{"id", 3}, {"value", "shop"}, {"color", "blue"}},
        {{"id", 4}, {"value", "test"}, {"color", "blue"}},
        {{"id", 5}, {"value", "misc"}, {"color", "blue"}},
    });
    api.state().area<tervane::testing::FakeDirectoryArea>().countries =
        Json::array({{{"code", "de"}, {"name_en", "Germany"}, {"name_ru", "Германия"}, {"name_local", "Deutschland"}}});
    // Changing the server's data does not reach the page by itself. Each list has its own request,
    // and all must finish before the sections are looked at. The empty text asks for addresses and
    // ids without a search.
    finish(proxyStore().fetchIps(QString()));
    finish(proxyStore().fetchIds(QString()));
    finish(locator().get<app::OrdersService>()->init());
    finish(stores().settingsStore()->fetchTagsAsync());
    finish(locator().get<app::DirectoryService>()->fetchCountries());
    harness->settle();
    for (const char *section : {"ipSection", "idSection", "ordersSection", "countriesSection", "tagsSection"})
        EXPECT_TRUE(shown(item(section))) << section;
    // The allowed addresses were left empty above, so this section must stay hidden while the
    // others appear.
    EXPECT_FALSE(shown(item("accessIpsSection")));
    EXPECT_EQ(chips(item("tagsSection")).size(), 4);
    EXPECT_EQ(chips(item("countriesSection")), QStringList{QStringLiteral("Germany")});
    EXPECT_EQ(chips(item("idSection")), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    EXPECT_EQ(chips(item("ordersSection")), QStringList{QStringLiteral("4711")});
    // The chip shows only the text, but the filter stores the whole tag. The id is checked to show
    // that "shop" was matched back to tag 3.
    tap(chip(item("tagsSection"), QStringLiteral("shop")));
    ASSERT_EQ(state.working().tags.size(), 1);
    EXPECT_EQ(state.working().tags.first().id, 3);
}

// Ids above 2^53 pass the page as text: shown with every digit and chosen as themselves.
TEST_F(FilterViewTest, IdsBeyondTheDoublesPrecisionAreShownAndChosenExactly)
{
    // This is 2^53 + 1, the first whole number a double cannot hold: it would be rounded to
    // 9007199254740992. An id passed through a JavaScript number would therefore show a last digit
    // of 2 and select another proxy.
    constexpr qint64 bigId = 9007199254740993;
    openPage([&](FakeWebApi &server) {
        auto &proxies = server.state().area<tervane::testing::FakeProxyArea>().proxies;
        // Keeps a single proxy so that each section has exactly one chip. The order gets the same
        // id as the proxy, and the proxy's order_id is changed with it to keep the two linked.
        proxies = {proxies.first()};
        proxies.first().proxy["id"] = bigId;
        proxies.first().proxy["order_id"] = bigId;
        server.state().area<tervane::testing::FakeOrdersArea>().orders = Json::array(
            {{{"id", bigId}, {"create_date", "2025-11-01T07:59:00.000Z"}, {"country_id", "de"}, {"proxy_count", 1},
              {"earliest_date_end", "2025-12-01T08:00:00.000Z"}, {"received", true}}});
    });
    finish(proxyStore().fetchIds(QString()));
    loadScreen();
    EXPECT_EQ(chips(item("idSection")), QStringList{QStringLiteral("9007199254740993")});
    EXPECT_EQ(chips(item("ordersSection")), QStringList{QStringLiteral("9007199254740993")});

    tap(chip(item("idSection"), QStringLiteral("9007199254740993")));
    tap(chip(item("ordersSection"), QStringLiteral("9007199254740993")));
    // The text is turned back into a 64-bit number on its way into the filter, so the comparison
    // is exact. The star on the chips then shows that the page also recognises the chosen id when
    // it comes back as text.
    EXPECT_EQ(state.working().ids, QList<qint64>{bigId});
    EXPECT_EQ(state.working().orders, QList<qint64>{bigId});
    EXPECT_EQ(chips(item("idSection")), QStringList{QStringLiteral("9007199254740993*")});
    EXPECT_EQ(chips(item("ordersSection")), QStringList{QStringLiteral("9007199254740993*")});
}

TEST_F(FilterViewTest, ShowProxiesAppliesWhileBackAndClearDoNot)
{
    openPage();
    // The filter must be in the store before loadScreen, because the page takes its working copy
    // there. Four ports are used so that the last one, 5000, is chosen without having a chip.
    app::ProxyFilter stored;
    stored.ports = {8080, 3128, 4000, 5000};
    finish(proxyStore().setFilterParameters(stored));
    loadScreen();
    EXPECT_EQ(chips(item("portSection")), (QStringList{QStringLiteral("8080*"), QStringLiteral("3128*"),
                                                       QStringLiteral("4000*")}));
    tap(chip(item("portSection"), QStringLiteral("3128")));
    // Only the tapped port is gone. The hidden 5000 is kept, and so is the order of the rest.
    EXPECT_EQ(state.working().ports, (QList<qint64>{8080, 4000, 5000}));

    tap(inside(item("filterAppBar"), "appBarLeading"));
    EXPECT_EQ(router()->location(), myProxies);
    // Going back discards the working copy's change: the store still has all four ports.
    EXPECT_EQ(proxyStore().currentFilter(), stored);

    // The harness holds the page, not the router, so the same page is still there after going
    // back. Only the location is restored, so that the next step back can be observed.
    router()->go(filterPage);
    tap(item("filterClear"));
    EXPECT_TRUE(state.working().ports.isEmpty());
    clickButton(item("showProxiesButton"));
    // Applying runs in the program after the click, so the test waits for the store to hold a
    // default filter. The comparison that follows prints both values if they differ.
    settle([&] { return proxyStore().currentFilter() == app::ProxyFilter{}; });
    EXPECT_EQ(proxyStore().currentFilter(), app::ProxyFilter{});
    EXPECT_EQ(router()->location(), myProxies);
}

TEST_F(FilterViewTest, LinksOpenTheirSheetsAndAClosedSearchResetsTheOptions)
{
    openPage();
    finish(proxyStore().fetchIps(QString()));
    loadScreen();
    tap(inside(item("ipSection"), "filterSectionLink"));
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("title")).toString(), QStringLiteral("IP"));
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("limitText")).toString(), QStringLiteral("Maximum 100 IPs"));
    // Opening the page and the fetch above have already asked for addresses. Clearing the journal
    // leaves only what closing the sheet causes.
    api.clearJournal();
    navigation().overlays()->closeTop();
    // The addresses are asked again without a query.
    settle([&] { return !requestsTo(QStringLiteral("/proxies/ips")).isEmpty(); });
    // One entry with empty text means exactly one request and no search word.
    EXPECT_EQ(requestsTo(QStringLiteral("/proxies/ips")), QStringList{QString()});

    tap(inside(item("portSection"), "filterSectionLink"));
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("title")).toString(), QStringLiteral("Port"));
    // The port sheet is still open, so the date sheet is stacked on it and the properties read
    // next are those of the newer one.
    tap(inside(item("createDateSection"), "filterSectionLink"));
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("title")).toString(), QStringLiteral("Creation date"));
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("firstDate")).toDateTime(),
              QDateTime(QDate(2021, 1, 1), QTime(0, 0)));
}

TEST_F(FilterViewTest, PageSpeaksRussian)
{
    openPage();
    // The language is changed after sign-in but before the page is built, so its texts are Russian
    // from the first evaluation.
    setLanguage("ru");
    loadScreen();
    EXPECT_EQ(item("filterAppBar")->property("title").toString(), QStringLiteral("Фильтр"));
    EXPECT_EQ(item("filterAppBar")->property("leadingText").toString(), QStringLiteral("Мои прокси"));
    // The clock has not moved, so the delayed count is still open and the button shows 0.
    EXPECT_EQ(item("showProxiesButton")->property("text").toString(), QStringLiteral("Показать прокси (0)"));
    EXPECT_EQ(item("statusSection")->property("title").toString(), QStringLiteral("Статус"));
    EXPECT_EQ(chips(item("statusSection")).first(), QStringLiteral("Активные*"));
    EXPECT_EQ(chips(item("endDateSection")).at(1), QStringLiteral("На этой неделе"));
    // The other tests compare English texts without choosing a language, so English is set again
    // here.
    setLanguage("en");
}

} // namespace
