// The glass panel over a sharp backdrop: what lies behind it is blurred (sigma 4) inside its
// rounded corners, and cut again when the panel moves.
#include "qml/shell/backdrop_blur.h"
#include "testing/qml_harness/qml_harness.h"

#include <QImage>
#include <QQuickItem>

#include <cmath>

#include <gtest/gtest.h>

namespace tervane::testing {
namespace {

// Black on the left half, white on the right: a blur turns the sharp edge into a ramp.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

TEST(GlassBlurTest, TheBlurSpreadsASharpEdgeAsAGaussianOfItsSigma)
{
    const QImage blurred = app::gaussianBlur(halves(64, 8), 4);
    ASSERT_EQ(blurred.size(), QSize(64, 8));
    // Pixel centres 4.5 (9/8 sigma) either side of the edge stand at 13 % and 87 % of the ramp.
    EXPECT_NEAR(qRed(blurred.pixel(27, 4)), 0.130 * 255, 2);
    EXPECT_NEAR(qRed(blurred.pixel(31, 4)) + qRed(blurred.pixel(32, 4)), 255, 2);
    EXPECT_NEAR(qRed(blurred.pixel(36, 4)), 0.870 * 255, 2);
    // Far from it nothing changes; the edges of the picture are extended, not darkened.
    EXPECT_EQ(qRed(blurred.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(blurred.pixel(63, 7)), 255);
}

class GlassPanelTest : public ::testing::Test {
protected:
    QmlHarness harness{QSize(400, 300)};
    QQuickItem *root = nullptr;

    void SetUp() override
    {
        root = harness.loadInline(R"(
import QtQuick
import Tervane.Shell

Item {
    id: frame

    readonly property Item glassBackdrop: backdrop
    anchors.fill: parent

    // Sharp vertical stripes 20 wide, black and white.
    Item {
        id: backdrop

        anchors.fill: parent
        Repeater {
            model: 20
            Rectangle {
                required property int index
                x: index * 20
                width: 20
                height: 300
                color: index % 2 ? "white" : "black"
            }
        }
    }

    GlassPanel {
        objectName: "panel"
        x: 100
        y: 60
        width: 200
        height: 160
        topRadius: 14
        bottomRadius: 14
    }
}
)");
        ASSERT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.processUntil([this] { return harness.find(QStringLiteral("glassBlur"))->property("blurred").toBool(); });
    }

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }
};

TEST_F(GlassPanelTest, WhatLiesBehindThePanelIsBlurredInsideItsCornersUnderTheFill)
{
    QQuickItem *blur = harness.find(QStringLiteral("glassBlur"));
    ASSERT_TRUE(blur->property("blurred").toBool());
    const QImage shown = harness.grab().convertToFormat(QImage::Format_RGB32);
    // Outside the panel the stripes stay sharp.
    EXPECT_EQ(qRed(shown.pixel(50, 150)), 0);
    EXPECT_EQ(qRed(shown.pixel(70, 150)), 255);
    // Inside, 2.5 pixels from an edge of the stripes (at x 140) each side takes about a quarter of
    // the other's light (sharp, the fill alone would give 15 and 255).
    const int blackSide = qRed(shown.pixel(137, 150));
    const int whiteSide = qRed(shown.pixel(142, 150));
    EXPECT_GT(blackSide, 40);
    EXPECT_LT(whiteSide, 225);
    EXPECT_GT(whiteSide, blackSide + 60);
    // Far from the edges the fill lifts black by its 6 % of white.
    EXPECT_NEAR(qRed(shown.pixel(130, 150)), 0.06 * 255, 8);
    // The corner outside the radius shows the stripe as it is (white at x 100..119).
    EXPECT_EQ(qRed(shown.pixel(101, 61)), 255);
}

// The picture behind the panel is blurred small (a sigma of 4 spans one of its pixels) and drawn
// scaled up; it must look as a blur of the full-size backdrop would.
TEST_F(GlassPanelTest, TheSmallBlurredPictureLooksAsAFullSizeBlurWould)
{
    QImage stripes(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, (x / 20) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    const QImage fullSize = app::gaussianBlur(stripes, 4);
    const QImage shown = harness.grab().convertToFormat(QImage::Format_RGB32);
    // Inside the panel (100..300 x 60..220), clear of its rounded corners; the fill adds 6 % of
    // white over what lies behind. Within 8 of 255 (about 6 at this size): a blur of the wrong
    // width or a cut from the wrong place is off by tens near every edge of the stripes.
    int worst = 0;
    QPoint worstAt;
    for (int y = 80; y < 200; ++y) {
        for (int x = 115; x < 285; ++x) {
            const double behind = qRed(fullSize.pixel(x, y));
            const int expected = int(std::lround(behind + 0.06 * (255 - behind)));
            const int off = std::abs(qRed(shown.pixel(x, y)) - expected);
            if (off > worst) {
                worst = off;
                worstAt = QPoint(x, y);
            }
        }
    }
    EXPECT_LE(worst, 8) << "at " << worstAt.x() << "," << worstAt.y();
}

TEST_F(GlassPanelTest, ThePanelIsCutAgainWhenItMoves)
{
    QQuickItem *panel = harness.find(QStringLiteral("panel"));
    const QImage before = harness.grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(harness.runningAnimations().isEmpty());

    // Moved by one stripe, the panel shows what now lies behind it: the same blurred picture at
    // the same window points (a stale cut would show each point's neighbour 20 to the left).
    panel->setX(120);
    harness.settle();
    const QImage after = harness.grab().convertToFormat(QImage::Format_RGB32);
    for (const int x : {137, 142, 157, 162}) {
        EXPECT_NEAR(qRed(after.pixel(x, 150)), qRed(before.pixel(x, 150)), 4) << x;
    }
    EXPECT_EQ(qRed(after.pixel(110, 150)), 255);
}

// The source changing again while its grab is still rendering: the grab let go is kept until it
// lands (the render thread writes into it), then freed; the picture is the newest grab's. A
// backdrop that goes with a grab in flight leaves nothing behind either (LeakSanitizer sees
// what the render thread's grab would keep).
TEST_F(GlassPanelTest, AGrabLetGoInFlightLandsBeforeItIsFreed)
{
    auto *source = new QQuickItem(root);
    source->setSize(QSizeF(400, 300));
    auto *picture = app::BlurredBackdrop::of(source, 6);
    int changes = 0;
    QObject::connect(picture, &app::BlurredBackdrop::changed, [&changes] { ++changes; });
    source->setWidth(360);
    source->setWidth(320);
    harness.processUntil([&] { return changes > 0; });
    harness.settle();
    // At sigma 6 the picture is a sixth of the source's size.
    EXPECT_EQ(picture->picture().size(), QSize(53, 50)) << "the picture of the last size";

    auto *going = app::BlurredBackdrop::of(source, 8);
    source->setWidth(300);
    delete going;
    harness.settle();
    EXPECT_FALSE(harness.grab().isNull());
}

} // namespace
} // namespace tervane::testing
