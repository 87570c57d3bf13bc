#include "controls_fixture.h"

namespace tervane::testing {
namespace {

constexpr auto listPage = R"(
Item {
    id: root
    property int requests: 0
    property int count: 10
    property bool loading: false
    property bool withSeparators: true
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
    QQuickItem *root = nullptr;
    QQuickItem *list = nullptr;

    void SetUp() override { loadList({}); }
    void loadList(const QVariantMap &properties)
    {
        root = load(listPage, properties);
        ASSERT_NE(root, nullptr);
        list = item("list");
    }
    int requests() { return prop<int>(root, "requests"); }
    double maxExtent() { return prop<double>(list, "maxScrollExtent"); }
    void scrollTo(double position)
    {
        list->setProperty("contentY", position + prop<double>(list, "originY"));
        harness.settle();
    }
};

TEST_F(PaginatedListTest, WhileLoadingTheSpinnerIsTheLastRowAndNothingIsAsked)
{
    root->setProperty("loading", true);
    harness.settle();
    EXPECT_EQ(prop<int>(list, "count"), 11);
    scrollTo(maxExtent());
    EXPECT_EQ(requests(), 0);
    QList<QQuickItem *> spinners;
    for (QQuickItem *spinner : harness.findAll(QStringLiteral("loadMoreSpinner")))
        if (spinner->isVisible())
            spinners.append(spinner);
    ASSERT_EQ(spinners.size(), 1);
    // No separator after the last row, none before the spinner.
    EXPECT_EQ(harness.find(QStringLiteral("separator9")), nullptr);
    EXPECT_NE(harness.find(QStringLiteral("separator8")), nullptr);
}

TEST_F(PaginatedListTest, WithNoRowsWhileLoadingOnlyTheSpinnerShows)
{
    root->setProperty("count", 0);
    root->setProperty("loading", true);
    harness.settle();
    EXPECT_EQ(prop<int>(list, "count"), 1);
    EXPECT_EQ(harness.find(QStringLiteral("row0")), nullptr);
}

TEST_F(PaginatedListTest, AsksForMoreWithinTheThresholdOfTheEnd)
{
    // 10 rows of 100 in a 400 view (rows of one height, so the view knows its length exactly).
    loadList({{"withSeparators", false}});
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

TEST_F(PaginatedListTest, RowsThatDoNotFillTheViewNeverAskByThemselves)
{
    root->setProperty("count", 2);
    harness.settle();
    harness.wheel(list, 120);
    EXPECT_EQ(requests(), 0);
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
