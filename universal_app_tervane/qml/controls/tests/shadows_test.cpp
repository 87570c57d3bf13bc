/*
 * Compares drawn shadows with slower or simpler references that should give the same picture. The
 * blur function is held to a direct sum over every pixel, with no tolerance. The QML shadow items
 * are rendered in one page beside their reference, 10 pixels apart, and the grabbed image is
 * compared channel by channel with a tolerance of one or two levels. The reference is a Canvas
 * with its own shadow drawing, or a stack of borders with one shadow each. Cases reach the page as
 * load-time properties, as pasted QML text, or as both.
 */
#include "controls_fixture.h"
#include "qml/controls/canvas_shadow.h"

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tervane::testing {
namespace {

// The canvas's own blur, summed pixel by pixel: three passes of the box, pixels outside the
// picture left out of the sum but not of the area.
QImage canvasBlurByEveryPixel(QImage image, int radius)
{
    // The box is the pixel itself plus radius pixels on every side: radius 1 gives 3 by 3, radius
    // 6 gives 13 by 13.
    const int box = 2 * radius + 1;
    // The full area is used at the edges too. With radius 1 a corner pixel has only four
    // neighbours inside the picture, itself included, yet their sum is divided by 9, so the
    // picture fades towards its border.
    const double weight = 1.0 / double(box * box);
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass writes to a new image. Writing in place would feed pixels that are already
        // blurred into the sums of their neighbours.
        QImage out(image.size(), image.format());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Plain int is wide enough: the largest box here, 21 by 21, sums to at most 441 *
                // 255 = 112455 per channel.
                int sums[4] = {};
                for (int sy = y - radius; sy <= y + radius; ++sy) {
                    for (int sx = x - radius; sx <= x + radius; ++sx) {
                        if (sy < 0 || sy >= image.height() || sx < 0 || sx >= image.width())
                            continue;
                        // For a premultiplied image pixel and setPixel hand over the stored value
                        // unconverted, so the sums run over premultiplied channels and no
                        // precision is lost in between.
                        const QRgb pixel = image.pixel(sx, sy);
                        sums[0] += qRed(pixel);
                        sums[1] += qGreen(pixel);
                        sums[2] += qBlue(pixel);
                        sums[3] += qAlpha(pixel);
                    }
                }
                // Rounding happens after every pass, not once at the end. The comparison is exact,
                // so a blur that kept fractions between passes could differ by a level.
                out.setPixel(x, y,
                             qRgba(qRound(sums[0] * weight), qRound(sums[1] * weight), qRound(sums[2] * weight),
                                   qRound(sums[3] * weight)));
            }
        }
        image = out;
    }
    return image;
}

TEST(CanvasShadowBlurTest, GivesTheCanvasBlurPixelForPixel)
{
    struct Case {
        QSize size;
        int radius;
    };
    // The last three cases have a box larger than the picture in at least one direction: radius 10
    // makes a box of 21 over 9 by 12 pixels, radius 3 one of 7 over a single pixel, and radius 4
    // one of 9 over a height of 2. There the sums run past both opposite edges at once.
    const Case cases[] = {{{37, 23}, 1}, {{40, 31}, 6}, {{9, 12}, 10}, {{1, 1}, 3}, {{64, 2}, 4}};
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    QRandomGenerator random(58);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) + " radius "
                     + std::to_string(c.radius));
        QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Alpha is drawn first because a premultiplied colour may not exceed it. The upper
                // bound is exclusive, so alpha + 1 allows colours from 0 to alpha and stays above
                // zero when alpha is 0.
                const int alpha = int(random.bounded(256));
                image.setPixel(x, y,
                               qRgba(int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)),
                                     int(random.bounded(alpha + 1)), alpha));
            }
        }
        const QImage expected = canvasBlurByEveryPixel(image, c.radius);
        EXPECT_EQ(controls::canvasShadowBlur(image, c.radius), expected);
        // A shadow's blur: the same alpha, the colours untouched.
        const QImage alphaOnly = controls::canvasShadowBlur(image, c.radius, controls::BlurredChannels::alpha);
        // Only alpha can be compared here, since this result keeps its unblurred colours while
        // expected has blurred ones.
        EXPECT_EQ(alphaOnly.convertToFormat(QImage::Format_Alpha8), expected.convertToFormat(QImage::Format_Alpha8));
        // One flag for the whole picture keeps a failure to a single message instead of one per
        // pixel.
        bool coloursKept = true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                coloursKept = coloursKept && (alphaOnly.pixel(x, y) & RGB_MASK) == (image.pixel(x, y) & RGB_MASK);
        }
        EXPECT_TRUE(coloursKept) << "the alpha-only blur changed a colour";
    }
}

// Two pictures of `size` side by side, 10 pixels apart, at the top left of `image`: the largest
// difference of a colour channel between them, and whether the left one shows anything but
// `plain`.
struct SideBySide {
    int largestDifference = 0;
    bool drawn = false;
};

// The image must be at least 2 * width + 10 wide and as high as size, since the loop reads both
// pictures without a bounds check.
SideBySide compareBeside(const QImage &image, QSize size, QRgb plain)
{
    SideBySide seen;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb left = image.pixel(x, y);
            // The right picture starts after the left one and the gap: for a width of 160, column
            // 0 is compared with column 170. The pages have to keep this same gap.
            const QRgb right = image.pixel(x + size.width() + 10, y);
            // Keeps the worst value over all pixels and the three colours. Alpha is left out, and
            // callers pass images converted to an opaque format.
            seen.largestDifference =
                std::max({seen.largestDifference, std::abs(qRed(left) - qRed(right)),
                          std::abs(qGreen(left) - qGreen(right)), std::abs(qBlue(left) - qBlue(right))});
            seen.drawn = seen.drawn || left != plain;
        }
    }
    return seen;
}

// After a list of shadows: those shadows inside a rounded shape, and beside it a canvas that
// casts them from a ring drawn off itself, as a canvas painted them before.
constexpr const char *kBesideACanvas = R"(
    id: frame
    property int shapeWidth
    property int shapeHeight
    property int shapeRadius
    width: 2 * shapeWidth + 10; height: shapeHeight; color: "#FF0F1218"
    Rectangle {
        width: frame.shapeWidth; height: frame.shapeHeight; radius: frame.shapeRadius; color: "#FF171B24"
        InnerShadowBorder { radius: frame.shapeRadius; shadows: frame.list }
    }
    Rectangle {
        x: frame.shapeWidth + 10; width: frame.shapeWidth; height: frame.shapeHeight
        radius: frame.shapeRadius; color: "#FF171B24"
        Canvas {
            id: canvas
            anchors.fill: parent
            onPaint: {
                const ctx = canvas.getContext("2d")
                ctx.reset()
                const w = width
                const h = height
                const r = frame.shapeRadius
                for (const shadow of frame.list) {
                    const blur = shadow.blur ?? 4
                    const offset = shadow.offset ?? Qt.point(0, 4)
                    const grow = blur + (shadow.spread ?? 0)
                    const far = 10000
                    ctx.save()
                    ctx.beginPath()
                    ctx.roundedRect(0, 0, w, h, r, r)
                    ctx.clip()
                    ctx.shadowColor = shadow.color
                    ctx.shadowBlur = blur * 2
                    ctx.shadowOffsetX = far + offset.x
                    ctx.shadowOffsetY = offset.y
                    ctx.fillStyle = "black"
                    ctx.fillRule = Qt.OddEvenFill
                    ctx.beginPath()
                    ctx.roundedRect(-grow - far, -grow, w + 2 * grow, h + 2 * grow, r + grow, r + grow)
                    ctx.roundedRect(-far, 0, w, h, r, r)
                    ctx.fill()
                    ctx.restore()
                }
            }
        }
    }
})";

// The shadows look as a canvas painted them: the rim, the disc and a bar, each beside a canvas
// that casts the same shadows from a ring drawn off itself.
TEST_F(ControlsTest, InnerShadowsLookAsTheCanvasPaintedThem)
{
    // The shadows are QML source for an array, because they contain expressions such as Qt.point
    // that only the engine can evaluate.
    struct Case {
        const char *name;
        int width;
        int height;
        int radius;
        const char *shadows;
    };
    // The radius of 100 is more than half the side in the first two cases, so a Rectangle draws a
    // full circle. The bar's radius is exactly half its height, which gives it round ends.
    const Case cases[] = {
        {"the rim", 160, 160, 100, R"([{ color: "#FF212121", blur: 6.23, offset: Qt.point(0, -6.23) },
                        { color: "#FF557326", blur: 1, offset: Qt.point(0, -2), spread: 1 },
                        { color: Qt.rgba(0.33, 0.45, 0.15, 0.6), blur: 5, offset: Qt.point(0, -5) },
                        { color: "#FF0C0C0C", blur: 4.23, offset: Qt.point(0, 8.23) }])"},
        {"the disabled disc", 140, 140, 100, R"([{ color: "#FF735926", blur: 1, offset: Qt.point(0, -2), spread: 2 },
                                  { color: Qt.rgba(7 / 255, 8 / 255, 11 / 255, 0.9), blur: 10, offset: Qt.point(4, 4) }])"},
        {"a bar", 200, 12, 6, R"([{ color: "#80FFFFFF", blur: 4, offset: Qt.point(0, 4) }])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shared text is not a page by itself: it continues after the list property and closes
        // the Rectangle opened here. A shadow may omit blur, offset or spread, for which the
        // canvas side falls back to 4, (0, 4) and 0.
        const QByteArray qml = QByteArray("Rectangle {\n    readonly property var list: ") + c.shadows + kBesideACanvas;
        ASSERT_NE(load(qml, {{"shapeWidth", c.width}, {"shapeHeight", c.height}, {"shapeRadius", c.radius}}), nullptr);
        // A Canvas paints some time after its page is loaded, so the grab has to wait for it.
        harness.settle();
        const QImage image = harness.grab().convertToFormat(QImage::Format_RGB32);
        const SideBySide seen = compareBeside(image, QSize(c.width, c.height), image.pixel(c.width / 2, c.height / 2));
        // Two ways of blending may round a channel differently, hence one level out of 255 is
        // allowed.
        EXPECT_LE(seen.largestDifference, 1);
        EXPECT_TRUE(seen.drawn) << "no shadow was drawn";
    }
}

// The glow of a bar and the shadow of a segment look as a canvas painted them: each beside a
// canvas that casts the same shadow from a rounded rectangle drawn off itself.
TEST_F(ControlsTest, RoundedShadowLooksAsTheCanvasPaintedIt)
{
    // The inset is the distance from the item's edge to the shape that casts the shadow, which
    // leaves room for the blur. The blur reaches the canvas unchanged here, while the page for
    // inner shadows doubles it.
    struct Case {
        const char *name;
        int width;
        int height;
        qreal inset;
        qreal radius;
        int blur;
        QPointF offset;
        bool circle = false;
    };
    // The casting shapes are smaller than the items: the bar is 200 - 2 * 30 = 140 by 8, the
    // segment 80 by 30 and the circle 202 - 2 * 51 = 100 across. Each radius is half the shorter
    // side.
    const Case cases[] = {
        {"a bar's glow", 200, 68, 30, 4, 30, {}},
        {"a segment's shadow", 120, 70, 20, 15, 20, {}},
        // The connect button's drop shadow, on a smaller circle; a canvas draws a circle as an
        // ellipse, not as a rounded square.
        {"a circle's drop shadow", 202, 202, 51, 50, 20, {0, -10.67}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas fills its shape 10000 pixels to the left, outside the picture, and shifts the
        // shadow back by the same distance, so the shadow shows without the black shape. The
        // values are given at load time because nothing in the page asks the canvas to paint again
        // when they change.
        ASSERT_NE(load(R"(
Rectangle {
    id: frame
    property int shapeWidth
    property int shapeHeight
    property real inset
    property real shapeRadius
    property int blur
    property point offset
    property bool circle
    width: 2 * shapeWidth + 10; height: shapeHeight; color: "#FF0F1218"
    RoundedShadow {
        width: frame.shapeWidth; height: frame.shapeHeight
        inset: frame.inset; radius: frame.shapeRadius; blur: frame.blur; offset: frame.offset; color: "#B35CE65C"
    }
    Canvas {
        id: canvas
        x: frame.shapeWidth + 10; width: frame.shapeWidth; height: frame.shapeHeight
        onPaint: {
            const ctx = canvas.getContext("2d")
            ctx.reset()
            const far = 10000
            ctx.shadowColor = "#B35CE65C"
            ctx.shadowBlur = frame.blur
            ctx.shadowOffsetX = far + frame.offset.x
            ctx.shadowOffsetY = frame.offset.y
            ctx.fillStyle = "black"
            ctx.beginPath()
            if (frame.circle)
                ctx.ellipse(frame.inset - far, frame.inset, width - 2 * frame.inset, height - 2 * frame.inset)
            else
                ctx.roundedRect(frame.inset - far, frame.inset, width - 2 * frame.inset, height - 2 * frame.inset,
                                frame.shapeRadius, frame.shapeRadius)
            ctx.fill()
        }
    }
})",
                       {{"shapeWidth", c.width},
                        {"shapeHeight", c.height},
                        {"inset", c.inset},
                        {"shapeRadius", c.radius},
                        {"blur", c.blur},
                        {"offset", c.offset},
                        {"circle", c.circle}}),
                  nullptr);
        harness.settle();
        const QImage image = harness.grab().convertToFormat(QImage::Format_RGB32);
        // The plain colour is read at the corner, the point farthest from the casting shape. Two
        // empty pictures would agree perfectly, so the check that something was drawn is needed
        // beside the difference.
        const SideBySide seen = compareBeside(image, QSize(c.width, c.height), image.pixel(0, 0));
        EXPECT_LE(seen.largestDifference, 1);
        EXPECT_TRUE(seen.drawn) << "no shadow was drawn";
    }
}

// Several shadows on one picture must look as one border per shadow stacked in the same order:
// the connect button draws its rim's and its disc's shadows that way.
TEST_F(ControlsTest, ShadowsOnOneCanvasLookAsOneBorderPerShadow)
{
    struct Case {
        const char *name;
        const char *shadows;
    };
    // Every shadow here has to name its color, blur and offset, because the Repeater side reads
    // them without a fallback. Only spread may be left out and then counts as 0.
    const Case cases[] = {
        {"the rim", R"([{ color: "#FF212121", blur: 6.23, offset: Qt.point(0, -6.23) },
                        { color: "#FF557326", blur: 1, offset: Qt.point(0, -2), spread: 1 },
                        { color: Qt.rgba(0.33, 0.45, 0.15, 0.6), blur: 5, offset: Qt.point(0, -5) },
                        { color: "#FF0C0C0C", blur: 4.23, offset: Qt.point(0, 8.23) }])"},
        {"the disc in use", R"([{ color: "#FF212121", blur: 5.23, offset: Qt.point(0, -7.23) },
                                { color: "#FF732626", blur: 1, offset: Qt.point(0, -2), spread: 2 },
                                { color: "#FF2B2F38", blur: 4.23, offset: Qt.point(0, 8.23) }])"},
        {"the disabled disc", R"([{ color: "#FF735926", blur: 1, offset: Qt.point(0, -2), spread: 2 },
                                  { color: Qt.rgba(7 / 255, 8 / 255, 11 / 255, 0.9), blur: 10, offset: Qt.point(4, 4) }])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The left disc has one border with the whole list, the right one a border per entry. A
        // Repeater stacks its items in model order, so later shadows lie above earlier ones, and
        // the single border has to paint in that order too.
        const QByteArray qml = QByteArray(R"(
Rectangle {
    readonly property var list: )")
                               + c.shadows + R"(
    width: 330; height: 160; color: "#FF0F1218"
    Rectangle {
        width: 160; height: 160; radius: 80; color: "#FF171B24"
        InnerShadowBorder { objectName: "stacked"; radius: 100; shadows: parent.parent.list }
    }
    Rectangle {
        x: 170; width: 160; height: 160; radius: 80; color: "#FF171B24"
        Repeater {
            model: parent.parent.list
            InnerShadowBorder {
                required property var modelData
                radius: 100
                color: modelData.color
                blur: modelData.blur
                offset: modelData.offset
                spread: modelData.spread ?? 0
            }
        }
    }
})";
        ASSERT_NE(load(qml), nullptr);
        harness.settle();
        const QImage image = harness.grab().convertToFormat(QImage::Format_RGB32);
        int largest = 0;
        bool shaded = false;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 160; ++x) {
                const QRgb one = image.pixel(x, y);
                // The right disc stands at x 170, the width of the left one plus the gap, so the
                // same spot of both discs is compared.
                const QRgb each = image.pixel(x + 170, y);
                largest = std::max({largest, std::abs(qRed(one) - qRed(each)), std::abs(qGreen(one) - qGreen(each)),
                                    std::abs(qBlue(one) - qBlue(each))});
                shaded = shaded || one != image.pixel(80, 80);
            }
        }
        // Painting on one image instead of blending separate ones rounds a level at most.
        EXPECT_LE(largest, 2);
        EXPECT_TRUE(shaded) << "no shadow was drawn";
    }
}

} // namespace
} // namespace tervane::testing
