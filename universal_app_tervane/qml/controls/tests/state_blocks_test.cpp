/*
 * Checks small building blocks of screens: cards, containers, a progress bar, loading placeholders
 * and pictures. Each test loads its own short page, finds items by objectName and changes their
 * properties, then judges the result by item properties, by pixels of a grabbed image, or by both.
 * Pictures load asynchronously, so those tests wait until every picture has become ready or failed
 * before they look at it. The last test also replaces the engine's image provider with one whose
 * answers come from a coroutine in the test.
 */
#include "controls_fixture.h"

#include "app/images/image_loader.h"
#include "app/images/tervane_image_provider.h"

namespace tervane::testing {
namespace {

TEST_F(ControlsTest, InformationCardShowsItsActionStripOnlyWithLabelAndAction)
{
    // The strip needs a label and an action together, so the table tries each alone and then both.
    struct Case {
        const char *buttonText;
        bool hasAction;
        bool showsStrip;
    };
    QQuickItem *root = load(R"(
Item {
    id: root
    property int taps: 0
    width: 320; height: 300
    InformationStateWidget {
        objectName: "card"
        width: 300
        title: "Нет прокси"
        text: "Купите первый прокси"
        backgroundColor: Theme.background.card
        onButtonTapped: root.taps++
    }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *card = item("card");
    // One card serves all cases, so each sets both properties and inherits nothing from the one
    // before. The case with the strip shown has to be last, because the click after the loop needs
    // a visible strip.
    for (const Case &c : {Case{"", true, false}, Case{"Retry", false, false}, Case{"Retry", true, true}}) {
        card->setProperty("buttonText", QString::fromLatin1(c.buttonText));
        card->setProperty("hasButtonAction", c.hasAction);
        harness.settle();
        EXPECT_EQ(item("informationDivider")->isVisible(), c.showsStrip) << c.buttonText << c.hasAction;
        EXPECT_EQ(item("informationAction")->isVisible(), c.showsStrip) << c.buttonText << c.hasAction;
    }
    // The strip's empty left part is part of the tap target.
    harness.click(item("informationAction"), QPointF(3, 3));
    // The page raises taps once per buttonTapped signal, so 1 also rules out a signal sent twice.
    EXPECT_EQ(prop<int>(root, "taps"), 1);
}

TEST_F(ControlsTest, InformationCardWithoutBackgroundDrawsNoCard)
{
    QQuickItem *root = load(R"(
Rectangle {
    width: 320; height: 200; color: "#FF102030"
    InformationStateWidget { objectName: "card"; width: 300; title: "A"; text: "B" }
})");
    ASSERT_NE(root, nullptr);
    const QImage image = harness.grab();
    // The point (2, 2) lies within the card's area near its corner. The page's own unusual colour
    // there means that nothing was painted over it.
    EXPECT_EQ(image.pixelColor(2, 2).rgba(), 0xFF102030u);
}

TEST_F(ControlsTest, GreyContainerRoundsOnlyTheCornersItIsAskedTo)
{
    struct Case {
        bool roundTop;
        bool roundBottom;
    };
    // The container covers the pixels 20 to 119 in both directions, which places the sampled
    // points 21 and 118 one pixel inside its edges.
    QQuickItem *root = load(R"(
Rectangle {
    width: 200; height: 200; color: "#FF0F1218"
    GreyContainer { objectName: "container"; x: 20; y: 20; width: 100; height: 100 }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *container = item("container");
    const QRgb card = 0xFF1E2127;
    const QRgb page = 0xFF0F1218;
    for (const Case &c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        container->setProperty("roundTop", c.roundTop);
        container->setProperty("roundBottom", c.roundBottom);
        const QImage image = harness.grab();
        // So close to the corner a rounded shape leaves the page visible, while a square one
        // already shows the card's colour.
        EXPECT_EQ(image.pixelColor(21, 21).rgba(), c.roundTop ? page : card) << c.roundTop << c.roundBottom;
        EXPECT_EQ(image.pixelColor(118, 21).rgba(), c.roundTop ? page : card) << c.roundTop << c.roundBottom;
        EXPECT_EQ(image.pixelColor(21, 118).rgba(), c.roundBottom ? page : card) << c.roundTop << c.roundBottom;
        // The middle has to keep the card's colour in every combination, or a container that drew
        // nothing would pass as rounded.
        EXPECT_EQ(image.pixelColor(70, 70).rgba(), card);
    }
}

TEST_F(ControlsTest, ProgressBarFillsItsFractionOfTheTrack)
{
    QQuickItem *root = load(R"(
Item {
    width: 300; height: 100
    CustomLinearProgressIndicator { objectName: "progress"; y: 40; width: 300; value: 0 }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *progress = item("progress");
    // At zero the bar is hidden altogether, not merely drawn with no width.
    EXPECT_FALSE(item("progressBar")->isVisible());
    progress->setProperty("value", 1.0);
    harness.settle();
    EXPECT_TRUE(item("progressBar")->isVisible());
    EXPECT_DOUBLE_EQ(item("progressBar")->width(), item("progressTrack")->width());
    progress->setProperty("value", 0.25);
    // A quarter of the 300 wide track is 75. The width is read without settling, so it has to
    // follow the value at once.
    EXPECT_DOUBLE_EQ(item("progressBar")->width(), 75);
    // Values outside 0..1 are held to the track.
    progress->setProperty("value", 3.0);
    EXPECT_DOUBLE_EQ(item("progressBar")->width(), 300);
    // Painted: a green bar, the inner shadow leaves its middle green.
    progress->setProperty("value", 1.0);
    // The value is full again, so the column 150 lies in the filled part. The indicator starts at
    // y 40, which puts this point 4 pixels below its top.
    const QColor middle = harness.grab().pixelColor(150, 44);
    // Limits are used instead of an exact colour because shading may change the green a little.
    EXPECT_GT(middle.green(), 150);
    EXPECT_LT(middle.red(), 150);
}

TEST_F(ControlsTest, ShimmerListShowsTenPlaceholdersByDefault)
{
    QQuickItem *root = load(R"(
Item {
    width: 300; height: 900
    ShimmerWidgetList { objectName: "list"; width: 300; itemHeight: 40 }
})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 10);
    // Each entry takes its itemHeight of 40 plus 12 and 10 of spacing, 62 in all, so ten make 620.
    EXPECT_DOUBLE_EQ(item("list")->height(), 10 * (12 + 40 + 10));
    // The count is lowered on a living list, so seven placeholders have to disappear, not just
    // stay uncreated.
    item("list")->setProperty("count", 3);
    harness.settle();
    EXPECT_EQ(harness.findAll(QStringLiteral("shimmer")).size(), 3);
}

TEST_F(ControlsTest, ProblemScreenCentresItsCardWithoutAction)
{
    QQuickItem *root = load(R"(
InformationProblemAppScreen { width: 400; height: 600; title: "No internet"; text: "Check the connection" }
)");
    ASSERT_NE(root, nullptr);
    QQuickItem *card = item("problemCard");
    EXPECT_FALSE(prop<bool>(card, "showsAction"));
    // The centre of a 400 by 600 screen is (200, 300). One pixel of slack covers a card whose size
    // does not halve evenly.
    EXPECT_NEAR(card->x() + card->width() / 2, 200, 1);
    EXPECT_NEAR(card->y() + card->height() / 2, 300, 1);
}

TEST_F(ControlsTest, ImagesLoadTintAndFallBack)
{
    // A missing asset takes the fallback without an error line: no warning is expected.
    QQuickItem *root = load(R"(
Rectangle {
    width: 300; height: 100; color: "#FF000000"
    SvgIcon { objectName: "icon"; path: "assets/icons/checkmark.svg"; color: "#FFFAC637" }
    ImageBuilder { objectName: "local"; x: 50; source: "/etc/hosts"; imageWidth: 30; imageHeight: 20 }
    ImageBuilder {
        objectName: "custom"; x: 100; source: "assets/icons/none.svg"
        errorComponent: Rectangle { objectName: "customFallback"; color: "red" }
    }
    ImageBuilder { objectName: "flag"; x: 150; source: "assets/flags/de.svg"; imageWidth: 32; imageHeight: 24 }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem *icon = item("icon");
    // The wait covers two pictures that arrive and two that fail. Waiting only for the good ones
    // could let the fallback checks run too early.
    ASSERT_TRUE(harness.processUntil([&] {
        return prop<bool>(icon, "ready") && prop<bool>(item("local"), "failed") && prop<bool>(item("custom"), "failed")
            && prop<bool>(item("flag"), "ready");
    })) << harness.warnings().join(u'\n').toStdString();
    // The page gives the icon no size, so 24 by 24 has to come from the control or its picture.
    EXPECT_DOUBLE_EQ(icon->width(), 24);
    EXPECT_DOUBLE_EQ(icon->height(), 24);
    // A failed picture keeps the width it was asked to have, so the layout around it does not
    // move.
    EXPECT_DOUBLE_EQ(item("local")->width(), 30);
    EXPECT_NE(harness.find(QStringLiteral("customFallback")), nullptr);

    const QImage image = harness.grab();
    // One pixel of the exact tint is enough: much of the icon's square may be empty, and smoothed
    // edges mix the tint with the black page.
    bool tinted = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            tinted = tinted || image.pixelColor(x, y).rgba() == 0xFFFAC637u;
    EXPECT_TRUE(tinted);
    // The German flag's top stripe is black, its bottom stripe gold.
    EXPECT_LT(image.pixelColor(166, 2).red(), 40);
    // Column 166 is the middle of the flag, 150 + 32 / 2. Its three stripes are 8 high each, so y
    // 2 falls in the first and y 21 in the last.
    EXPECT_GT(image.pixelColor(166, 21).red(), 200);
}

} // namespace
} // namespace tervane::testing

namespace tervane::testing {
namespace {

// Network pictures go through the asynchronous provider: the answer is fetched on the GUI thread
// and handed back to the loader thread; class colours of a server SVG are inlined on the way.
TEST_F(ControlsTest, NetworkSvgArrivesThroughTheProviderWithItsClassColours)
{
    int fetches = 0;
    auto *loader = new app::ImageLoader(
        [&fetches](QUrl url) -> QCoro::Task<app::HttpGetResult> {
            // Counted before the address is looked at, so answers with 404 are included in the
            // total.
            ++fetches;
            // The path leaves out the query, so ?v=1 does not matter here. The upper-case ending
            // requires the SVG to be recognised whatever its letter case.
            if (url.path() != QStringLiteral("/icon.SVG"))
                co_return app::HttpGetResult{404, {}};
            co_return app::HttpGetResult{
                200, QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                "<style>.c{fill:#00ff00}</style><rect class=\"c\" width=\"10\" height=\"10\"/></svg>")};
        },
        &harness.engine());
    // The provider has to be exchanged before the page loads, because its pictures are requested
    // through the engine's provider. The engine takes ownership of the new one.
    harness.engine().removeImageProvider(QStringLiteral("tervane"));
    harness.engine().addImageProvider(QStringLiteral("tervane"), new app::TervaneImageProvider(loader));
    // The answer of 404 for the raster picture leads to this warning. It is announced before
    // loading so that the fixture does not count it as a failure.
    expectedWarnings << QStringLiteral("The image cannot be loaded");

    QQuickItem *root = load(R"(
Rectangle {
    width: 200; height: 100; color: "black"
    ImageBuilder { objectName: "svg"; source: "https://cdn.example.com/icon.SVG?v=1"; imageWidth: 40; imageHeight: 40; fit: "contain" }
    ImageBuilder { objectName: "twice"; x: 50; source: "https://cdn.example.com/icon.SVG?v=1"; imageWidth: 20; imageHeight: 20 }
    ImageBuilder { objectName: "raster"; x: 100; source: "https://cdn.example.com/photo.png"; imageWidth: 20; imageHeight: 20 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(harness.processUntil([&] {
        return prop<bool>(item("svg"), "ready") && prop<bool>(item("twice"), "ready") && prop<bool>(item("raster"), "failed");
    }));
    // One fetch for the SVG address however many views show it, one for the failed picture.
    EXPECT_EQ(fetches, 2);
    // The centre of the 40 by 40 picture is pure green only if the class rule reached the
    // rectangle. SVG fills with black by default, which would look the same as the page.
    EXPECT_EQ(harness.grab().pixelColor(20, 20).rgba(), 0xFF00FF00u);
}

} // namespace
} // namespace tervane::testing
