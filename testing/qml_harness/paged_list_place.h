#pragma once

#include "testing/qml_harness/qml_harness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>

namespace tervane::testing {

// Where the reader of a paged list is: the row at the top of the view (its index and its item)
// and the scroll position.
struct ListPlace {
    int index = -1;
    QQuickItem *row = nullptr;
    qreal contentY = 0;

    friend bool operator==(const ListPlace &, const ListPlace &) = default;
};

inline void PrintTo(const ListPlace &place, std::ostream *out)
{
    *out << "row " << place.index << " (" << static_cast<const void *>(place.row) << ") at " << place.contentY;
}

// The top row is the first one that reaches into the view: the top edge may fall into the
// spacing between two rows, where no row is.
[[nodiscard]] inline ListPlace placeOf(QQuickItem *list)
{
    ListPlace place;
    place.contentY = list->property("contentY").toReal();
    const qreal x = list->width() / 2 + list->property("contentX").toReal();
    for (qreal y = place.contentY + 1; place.index < 0 && y < place.contentY + list->height(); y += 1) {
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, place.index), Q_ARG(qreal, x), Q_ARG(qreal, y));
    }
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, place.row), Q_ARG(int, place.index));
    return place;
}

// Scrolls a PaginatedListView to 100 pixels above its end and checks that the next page is asked
// for, then that the first visible row stays the same item at the same place while the owner
// starts loading and after the page lands (both done by the test through its fake store).
inline void expectKeepsPlaceWhilePaging(QmlHarness &harness, QQuickItem *list, const std::function<int()> &requests,
                                        const std::function<void()> &startLoading,
                                        const std::function<void()> &landPage)
{
    ASSERT_NE(list, nullptr);
    harness.settle();
    const qreal maxExtent = list->property("maxScrollExtent").toReal();
    ASSERT_GT(maxExtent, 300) << "the rows must fill more than the view";
    const int before = requests();
    const qreal origin = list->property("originY").toReal() - list->property("topMargin").toReal();
    list->setProperty("contentY", origin + maxExtent - 100);
    harness.settle();
    EXPECT_GT(requests(), before) << "scrolling near the end asks for the next page";

    const ListPlace reading = placeOf(list);
    ASSERT_GE(reading.index, 1);
    ASSERT_NE(reading.row, nullptr);
    const int rowsBefore = list->property("count").toInt();

    startLoading();
    harness.settle();
    EXPECT_EQ(placeOf(list), reading) << "while the page loads";

    landPage();
    harness.settle();
    EXPECT_EQ(placeOf(list), reading) << "after the page landed";
    EXPECT_GT(list->property("count").toInt(), rowsBefore);
}

} // namespace tervane::testing
