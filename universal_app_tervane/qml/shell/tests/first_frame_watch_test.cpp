#include "testing/qml_harness/qml_harness.h"

#include <gtest/gtest.h>

namespace tervane::testing {
namespace {

// What waits for the first picture (the desktop's connect tab beside the proxy list) is built
// once a frame holding the rest is drawn, not before, and then as any item.
TEST(FirstFrameWatchTest, WhatWaitsIsBuiltOnceAFrameIsDrawn)
{
    QmlHarness harness;
    QQuickItem *root = harness.loadInline(R"(
import QtQuick
import Tervane.Shell
Item {
    property bool shellShown: false
    Loader {
        active: parent.shellShown
        sourceComponent: Item {
            FirstFrameWatch { id: watch; objectName: "watch" }
            Rectangle { objectName: "first"; width: 40; height: 40; color: "red" }
            Loader {
                active: watch.drawn
                sourceComponent: Rectangle { objectName: "later"; x: 50; width: 40; height: 40; color: "blue" }
            }
        }
    }
})");
    ASSERT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
    harness.settle();
    root->setProperty("shellShown", true);
    ASSERT_NE(harness.find(QStringLiteral("first")), nullptr);
    EXPECT_EQ(harness.find(QStringLiteral("later")), nullptr) << "built before a frame was drawn";
    EXPECT_FALSE(harness.findObject(QStringLiteral("watch"))->property("drawn").toBool());

    ASSERT_TRUE(harness.processUntil([&] { return harness.find(QStringLiteral("later")) != nullptr; }))
        << "the window drew no frame, or the watch did not see it";
    harness.settle();
    const QImage shown = harness.grab();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(70, 20), QColor(Qt::blue)) << "the later item is not drawn";
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace tervane::testing
