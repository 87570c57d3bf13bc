// The desktop window sheet's motion over the overlay layer, on a clock the test moves: the backdrop
// fades and the sheet slides up from one sheet height below, and back down when it closes.
#include "app/navigation/navigation_service.h"
#include "app/navigation/overlay_model.h"
#include "testing/qml_harness/animation_clock.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tervane::testing {
namespace {

using std::chrono::milliseconds;

constexpr int kWindowHeight = 600;
constexpr int kSheetHeight = 240;

class OverlayMotionTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    app::NavigationService navigation{*clock};
    AnimationClock animations;
    QmlHarness harness{QSize(800, kWindowHeight)};
    QQmlComponent sheet{&harness.engine()};
    QQuickItem *layer = nullptr;

    void SetUp() override
    {
        layer = harness.loadInline(R"(
import QtQuick
import Tervane.Shell

Item {
    id: frame

    property QtObject navigation
    anchors.fill: parent

    Rectangle {
        objectName: "opener"
        width: 100
        height: 40
        focus: true
        activeFocusOnTab: true
    }

    OverlayLayer {
        anchors.fill: parent
        navigation: frame.navigation
    }
}
)", {{QStringLiteral("navigation"), QVariant::fromValue(static_cast<QObject *>(&navigation))}});
        ASSERT_NE(layer, nullptr) << harness.warnings().join(u'\n').toStdString();
        sheet.setData(R"(
import QtQuick

Rectangle {
    objectName: "motionSheet"
    implicitHeight: 240
    color: "#0F1218"

    Rectangle {
        objectName: "sheetButton"
        width: 80
        height: 30
        activeFocusOnTab: true
    }
}
)", QUrl(QStringLiteral("qrc:/tests/motion_sheet.qml")));
        ASSERT_TRUE(sheet.isReady()) << sheet.errorString().toStdString();
        harness.find(QStringLiteral("opener"))->forceActiveFocus();
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    int open(QQmlComponent *component = nullptr)
    {
        app::OverlayContent content;
        content.component = component != nullptr ? component : &sheet;
        app::OverlayModel::Options options;
        options.kind = app::OverlayModel::Kind::windowSheet;
        const int id = navigation.overlays()->open(std::move(content), options);
        harness.settle();
        return id;
    }

    void advance(int ms)
    {
        animations.advance(milliseconds(ms));
        harness.settle();
    }

    // The backdrop that is shown now (the closing one once the sheet has left the navigation).
    QQuickItem *backdrop() const
    {
        QQuickItem *found = nullptr;
        for (QQuickItem *item : harness.findAll(QStringLiteral("overlayBarrier"))) {
            if (item->isVisible())
                found = item;
        }
        return found;
    }
    // How far the sheet's top stands below its place.
    double sheetDrop() const
    {
        QQuickItem *item = harness.find(QStringLiteral("motionSheet"));
        return item->mapToScene(QPointF(0, 0)).y() - (kWindowHeight - kSheetHeight);
    }
};

// Forwards the motion eases out (1 - (1 - t)³), backwards it eases in (t³), t the linear share
// of its 200 ms still to come back; the backdrop's opacity follows the same curve.
TEST_F(OverlayMotionTest, TheSheetSlidesAndTheBackdropFadesInAndOutOnTheCurvedMotion)
{
    struct Point {
        int atMs;
        double shown;
    };
    open();
    QQuickItem *barrier = backdrop();
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->property("color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.6));
    EXPECT_EQ(barrier->mapToScene(QPointF(0, 0)).y(), 12);
    EXPECT_EQ(barrier->property("radius").toReal(), 12);
    EXPECT_EQ(harness.find(QStringLiteral("motionSheet"))->height(), kSheetHeight);

    const Point arriving[] = {{0, 0.0}, {100, 0.875}, {200, 1.0}};
    int now = 0;
    for (const Point &point : arriving) {
        advance(point.atMs - now);
        now = point.atMs;
        EXPECT_NEAR(backdrop()->opacity(), point.shown, 1e-3) << "in, at " << point.atMs << " ms";
        EXPECT_NEAR(sheetDrop(), (1 - point.shown) * kSheetHeight, 0.5) << "in, at " << point.atMs << " ms";
    }
    EXPECT_TRUE(harness.runningAnimations().isEmpty()) << harness.runningAnimations().join(u',').toStdString();

    navigation.pop();
    EXPECT_EQ(navigation.overlays()->count(), 0);
    harness.settle();
    const Point leaving[] = {{0, 1.0}, {100, 0.125}, {190, 0.001}};
    now = 0;
    for (const Point &point : leaving) {
        advance(point.atMs - now);
        now = point.atMs;
        ASSERT_NE(harness.find(QStringLiteral("motionSheet")), nullptr) << "out, at " << point.atMs << " ms";
        EXPECT_NEAR(backdrop()->opacity(), point.shown, 1e-3) << "out, at " << point.atMs << " ms";
        EXPECT_NEAR(sheetDrop(), (1 - point.shown) * kSheetHeight, 0.5) << "out, at " << point.atMs << " ms";
    }
    advance(10);
    harness.processUntil([this] { return harness.find(QStringLiteral("motionSheet")) == nullptr; });
    EXPECT_EQ(harness.find(QStringLiteral("motionSheet")), nullptr);
    EXPECT_EQ(backdrop(), nullptr);
    EXPECT_TRUE(harness.runningAnimations().isEmpty());
}

// The backdrop's top corners are rounded and its bottom corners square: beside a sheet that
// leaves the window's lower corners free, the shade reaches right into them.
TEST_F(OverlayMotionTest, TheBackdropRoundsItsTopCornersOnly)
{
    QQmlComponent narrow(&harness.engine());
    narrow.setData(R"(
import QtQuick

Item {
    implicitHeight: 240

    Rectangle {
        objectName: "motionSheet"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 300
        height: parent.height
        color: "#0F1218"
    }
}
)",
                   QUrl(QStringLiteral("qrc:/tests/narrow_sheet.qml")));
    ASSERT_TRUE(narrow.isReady()) << narrow.errorString().toStdString();
    open(&narrow);
    advance(200);
    const QImage shot = harness.grab().convertToFormat(QImage::Format_RGB32);
    const int top = 12;
    const int bottom = kWindowHeight - 1;
    const QRgb shade = shot.pixel(1, kWindowHeight / 2);
    EXPECT_EQ(shot.pixel(400, top + 20), shade) << "the shade is one colour";
    EXPECT_NE(shot.pixel(1, top + 1), shade) << "the top-left corner is rounded";
    EXPECT_NE(shot.pixel(798, top + 1), shade) << "the top-right corner is rounded";
    EXPECT_EQ(shot.pixel(1, bottom - 1), shade) << "the bottom-left corner is square";
    EXPECT_EQ(shot.pixel(798, bottom - 1), shade) << "the bottom-right corner is square";
}

// The keys stay with the sheet while it comes; its first control has them once it is in place;
// Escape sends it back down the way it came and the keys return to the control that opened it.
TEST_F(OverlayMotionTest, FocusEntersTheSheetOnArrivalAndEscapeClosesItWithTheBackwardMotion)
{
    QQuickItem *opener = harness.find(QStringLiteral("opener"));
    open();
    advance(100);
    QQuickItem *button = harness.find(QStringLiteral("sheetButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->hasActiveFocus());
    EXPECT_FALSE(opener->hasActiveFocus());
    advance(100);
    EXPECT_TRUE(button->hasActiveFocus());

    harness.keyClick(Qt::Key_Escape);
    EXPECT_EQ(navigation.overlays()->count(), 0);
    advance(100);
    EXPECT_NEAR(sheetDrop(), 0.875 * kSheetHeight, 0.5);
    EXPECT_TRUE(harness.processUntil([opener] { return opener->hasActiveFocus(); }));
    advance(100);
    harness.processUntil([this] { return harness.find(QStringLiteral("motionSheet")) == nullptr; });
    EXPECT_EQ(harness.find(QStringLiteral("motionSheet")), nullptr);
}

// A sheet closed half-way in goes back from where it stood, without a jump (on the curve it came
// by), in the share of the time it had come.
TEST_F(OverlayMotionTest, ASheetClosedOnItsWayInGoesBackFromWhereItStood)
{
    const int id = open();
    advance(100);
    EXPECT_NEAR(sheetDrop(), 0.125 * kSheetHeight, 0.5);
    navigation.overlays()->dismiss(id);
    harness.settle();
    EXPECT_NEAR(sheetDrop(), 0.125 * kSheetHeight, 0.5);
    EXPECT_NEAR(backdrop()->opacity(), 0.875, 1e-3);
    advance(50);
    EXPECT_NEAR(sheetDrop(), std::pow(0.75, 3) * kSheetHeight, 0.5);
    advance(50);
    harness.processUntil([this] { return harness.find(QStringLiteral("motionSheet")) == nullptr; });
    EXPECT_EQ(harness.find(QStringLiteral("motionSheet")), nullptr);
}

} // namespace
} // namespace tervane::testing
