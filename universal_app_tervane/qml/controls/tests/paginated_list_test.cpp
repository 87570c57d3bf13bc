/*
 * Drives a paged Qt Quick list through its owner's eyes, and separately the row model that can
 * feed it. A view test loads a small page, sets properties on its root as an owner would, lets the
 * harness settle, and then reads item properties and a counter that goes up by one with each
 * loadMore signal. The page never answers a request by itself: loading and new rows come from the
 * test, so the order in which they are set is part of what is tested. The model test needs no view
 * and compares the signals of one setValues call with an expected list.
 */
#include "controls_fixture.h"
#include "qml/controls/list_rows.h"
#include "testing/qml_harness/paged_list_place.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace tervane::testing {
namespace {

// The root's properties are the owner's side of the list: requests is the only one the page
// writes, the others are set from C++. Rows are 100 high in a 400 view, so four fill it. The index
// in each objectName lets a test ask for one particular row or separator.
constexpr auto listPage = R"(
Item {
    id: root
    property int requests: 0
    property int count: 10
    property bool loading: false
    property bool withSeparators: true
    property real inset: 0
    width: 300; height: 400
    Component {
        id: separator
        Rectangle { property int index; objectName: "separator" + index; height: 1; color: "black" }
    }
    PaginatedListView {
        objectName: "list"
        width: 300; height: 400
        itemCount: root.count
        isLoadingMore: root.loading
        topMargin: root.inset
        bottomMargin: root.inset
        onLoadMore: root.requests++
        itemDelegate: Rectangle {
            property int index
            objectName: "row" + index
            height: 100
            color: "#FF1E2127"
        }
        separatorDelegate: root.withSeparators ? separator : null
    }
})";

class PaginatedListTest : public ControlsTest {
protected:
    // Both point into the page loaded last. A test that calls loadList again must use them after
    // that call and keep no item from before it.
    QQuickItem *root = nullptr;
    QQuickItem *list = nullptr;

    void SetUp() override { loadList({}); }
    // The properties are given at load time, so the first layout already sees them. If the page
    // fails to load, ASSERT_NE returns before the list is looked up in it.
    void loadList(const QVariantMap &properties)
    {
        root = load(listPage, properties);
        ASSERT_NE(root, nullptr);
        list = item("list");
    }
    int requests() { return prop<int>(root, "requests"); }
    double maxExtent() { return prop<double>(list, "maxScrollExtent"); }
    // The position counts from the start of the content. A ListView may place that start at a
    // contentY other than zero, so originY is added. Settling lets the view react before a test
    // reads the counter.
    void scrollTo(double position)
    {
        list->setProperty("contentY", position + prop<double>(list, "originY"));
        harness.settle();
    }
};

TEST_F(PaginatedListTest, WhileLoadingTheSpinnerEndsTheListAndNothingIsAsked)
{
    // Loading is switched on before the scroll, so the list is already waiting when it reaches its
    // end.
    root->setProperty("loading", true);
    harness.settle();
    // The spinner is the list's footer, after the ten rows.
    EXPECT_EQ(prop<int>(list, "count"), 10);
    // This is the place where an idle list would ask, so a counter still at 0 shows that loading
    // holds the request back.
    scrollTo(maxExtent());
    EXPECT_EQ(requests(), 0);
    QList<QQuickItem *> spinners;
    for (QQuickItem *spinner : harness.findAll(QStringLiteral("loadMoreSpinner")))
        if (spinner->isVisible())
            spinners.append(spinner);
    ASSERT_EQ(spinners.size(), 1);
    // Both points are mapped to the scene because the y of an item is relative to its own parent.
    EXPECT_GT(spinners.first()->mapToScene({0, 0}).y(), item("row9")->mapToScene({0, 0}).y());
    // No separator after the last row, none before the spinner.
    EXPECT_EQ(harness.find(QStringLiteral("separator9")), nullptr);
    // Ten rows have nine gaps, numbered 0 to 8. Finding separator8 also shows that the lookup by
    // name works, which gives the missing separator9 its meaning.
    EXPECT_NE(harness.find(QStringLiteral("separator8")), nullptr);
}

TEST_F(PaginatedListTest, WithNoRowsWhileLoadingOnlyTheSpinnerShows)
{
    root->setProperty("count", 0);
    root->setProperty("loading", true);
    harness.settle();
    // The spinner must not be counted as a row, or an owner's empty list would look filled.
    EXPECT_EQ(prop<int>(list, "count"), 0);
    EXPECT_EQ(harness.find(QStringLiteral("row0")), nullptr);
    EXPECT_NE(harness.find(QStringLiteral("loadMoreSpinner")), nullptr);
}

TEST_F(PaginatedListTest, AsksForMoreWithinTheThresholdOfTheEnd)
{
    // 10 rows of 100 in a 400 view (rows of one height, so the view knows its length exactly).
    loadList({{"withSeparators", false}});
    // The largest position is 600. Position 399 leaves 201 pixels and asks nothing; position 400
    // leaves 200 and asks, so the threshold itself is included.
    ASSERT_DOUBLE_EQ(maxExtent(), 1000 - 400);
    scrollTo(maxExtent() - 201);
    EXPECT_EQ(requests(), 0);
    scrollTo(maxExtent() - 200);
    EXPECT_EQ(requests(), 1);
    // Every further scroll inside the last 200 pixels asks again until the owner is loading.
    scrollTo(maxExtent() - 100);
    EXPECT_EQ(requests(), 2);
    root->setProperty("loading", true);
    scrollTo(maxExtent() - 50);
    EXPECT_EQ(requests(), 2);
}

// The reader stays on the row they were reading while the spinner comes, the page lands and the
// spinner goes, whether the owner gives a count or its own list model.
TEST_F(PaginatedListTest, TheReaderKeepsTheirPlaceWhileAPageLoadsAndLands)
{
    // The callbacks play the owner for the shared check: read the request counter, start loading,
    // land the page.
    expectKeepsPlaceWhilePaging(
        harness, list, [&] { return requests(); }, [&] { root->setProperty("loading", true); },
        [&] {
            // The rows come before loading ends. The other way round, the list would for a moment
            // have neither the spinner nor the new rows to hold the reader's position.
            root->setProperty("count", 20);
            root->setProperty("loading", false);
        });
}

TEST_F(ControlsTest, AnOwnersListModelKeepsTheReadersPlace)
{
    QQuickItem *root = load(R"(
Item {
    id: root
    property var values: []
    property bool loading: false
    property int requests: 0
    width: 300; height: 400
    PaginatedListView {
        objectName: "list"; width: 300; height: 400
        model: ListRows { values: root.values }
        isLoadingMore: root.loading
        onLoadMore: root.requests++
        itemDelegate: Rectangle { property int index; height: 60; color: "#FF1E2127" }
    }
})");
    ASSERT_NE(root, nullptr);
    // Gives fifteen rows with consecutive ids: page(15) holds 15 to 29. At 60 pixels each they
    // make 900, enough to scroll in a 400 view.
    const auto page = [](int from) {
        QVariantList values;
        for (int i = from; i < from + 15; ++i)
            values << QVariantMap{{QStringLiteral("id"), i}};
        return values;
    };
    root->setProperty("values", page(0));
    // The owner hands over a new list (as a store does), not the old one with rows added.
    expectKeepsPlaceWhilePaging(
        harness, item("list"), [&] { return prop<int>(root, "requests"); },
        [&] { root->setProperty("loading", true); },
        [&] {
            // The first fifteen values are built again, equal but not the same objects, so the
            // model has to find by comparison that only rows 15 to 29 are new.
            root->setProperty("values", page(0) + page(15));
            root->setProperty("loading", false);
        });
}

TEST(ListRowsTest, AnnouncesOnlyTheRowsThatDiffer)
{
    const auto row = [](const char *kind, int id) {
        return QVariant(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kind)}, {QStringLiteral("id"), id}});
    };
    using Change = std::tuple<std::string, int, int>;
    // The signal's name with its first and last row, both inclusive.
    struct Case {
        const char *name;
        QVariantList before;
        QVariantList after;
        QList<Change> changes;
    };
    // Neighbouring rows are announced as one range. From 1, 2, 9 to 1, 2, 3, 4, 9 the rows 1, 2
    // and 9 stay, which leaves a single insertion of rows 2 to 3.
    const QList<Case> cases{
        {"a page appended", {1, 2, 3}, {1, 2, 3, 4, 5}, {{"inserted", 3, 4}}},
        {"a row removed in the middle", {1, 2, 3, 4}, {1, 2, 4}, {{"removed", 2, 2}}},
        {"a row edited in place", {1, 2, 3}, {1, 9, 3}, {{"changed", 1, 1}}},
        {"rows inserted before the last", {1, 2, 9}, {1, 2, 3, 4, 9}, {{"inserted", 2, 3}}},
        {"the whole list replaced by a shorter one", {1, 2, 3}, {7, 8}, {{"changed", 0, 1}, {"removed", 2, 2}}},
        {"nothing changed", {1, 2}, {1, 2}, {}},
        {"emptied", {1, 2}, {}, {{"removed", 0, 1}}},
        // A row of another kind is made afresh: removed and inserted, not changed in place.
        {"a row changes kind", {row("purchased", 1), row("purchased", 2), row("local", 5)},
         {row("purchased", 2), row("mtProto", 70)},
         {{"changed", 0, 0}, {"removed", 1, 1}, {"inserted", 1, 1}, {"removed", 2, 2}}},
        {"a value of another type", {1, QStringLiteral("two"), 3}, {1, 2, 3}, {{"removed", 1, 1}, {"inserted", 1, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        controls::ListRows rows;
        // Watches the model from its first change on and ends the process if a signal contradicts
        // the model's contents.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The starting rows are set before the connections are made, so their own insertion does
        // not end up in seen.
        rows.setValues(c.before);
        QList<Change> seen;
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex &, int first, int last) { seen.append({"inserted", first, last}); });
        QObject::connect(&rows, &QAbstractItemModel::rowsRemoved,
                         [&](const QModelIndex &, int first, int last) { seen.append({"removed", first, last}); });
        QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex &top, const QModelIndex &bottom) {
            seen.append({"changed", top.row(), bottom.row()});
        });
        // No case expects a reset. Recording it makes a model that simply starts over fail, since
        // a view would lose its place.
        QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { seen.append({"reset", 0, 0}); });
        rows.setValues(c.after);
        EXPECT_EQ(seen, c.changes);
        // Correct signals could still hide wrong contents, so the rows are read back too.
        QVariantList shown;
        for (int i = 0; i < rows.count(); ++i)
            shown << rows.at(i);
        EXPECT_EQ(shown, c.after);
    }
}

TEST_F(PaginatedListTest, RowsThatDoNotFillTheViewNeverAskByThemselves)
{
    // Margins move the content when the list is laid out; that is no scroll either.
    for (const double inset : {0.0, 8.0}) {
        SCOPED_TRACE(inset);
        // Two rows of 100 leave half of the 400 view empty, so the end is always within the
        // threshold and distance alone would trigger a request. The inset is passed at load time
        // to have the margins take part in the first layout.
        loadList({{"count", 2}, {"inset", inset}});
        harness.settle();
        EXPECT_EQ(requests(), 0);
        harness.wheel(list, 120);
        EXPECT_EQ(requests(), 0);
    }
}

TEST_F(ControlsTest, ScrollbarAppearsOnceAFrameHasBeenDrawn)
{
    QQuickItem *root = load(R"(
Item {
    width: 300; height: 200
    PaginatedListView {
        objectName: "list"; width: 300; height: 200; itemCount: 20; showScrollbar: true
        itemDelegate: Rectangle { height: 50; color: "#FF1E2127" }
    }
})");
    ASSERT_NE(root, nullptr);
    QObject *bar = harness.findObject(QStringLiteral("listScrollBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(prop<bool>(bar, "isReady"));
    EXPECT_TRUE(prop<bool>(bar, "visible"));
    EXPECT_EQ(prop<QColor>(harness.findObject(QStringLiteral("scrollThumb")), "color").rgba(), 0xFFFAC637u);
}

} // namespace
} // namespace tervane::testing
