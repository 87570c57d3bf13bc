#include "app/images/image_source.h"
#include "testing/qml_harness/qml_harness.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)

namespace tervane::testing {
namespace {

// The SVG drawn at full resolution over the whole box, scaled to cover it and centred, as the
// scaffold shows it.
QImage fullSizeRendering(const QString &asset, QSize box)
{
    QFile file(app::assetResourcePath(asset));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSvgRenderer renderer(file.readAll());
    const QSizeF natural = renderer.defaultSize();
    const double scale = std::max(box.width() / natural.width(), box.height() / natural.height());
    const QSizeF drawn = natural * scale;
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn));
    return image;
}

// The largest difference of one colour channel between the two pictures.
int largestChannelDifference(const QImage &shown, const QImage &expected)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(rowA[x]) - qRed(rowB[x])),
                                std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                                std::abs(qBlue(rowA[x]) - qBlue(rowB[x]))});
        }
    }
    return largest;
}

// The background is rendered at a fraction of its drawn size and scaled up: it must still look
// as the full-size picture does, at any window shape; resizing by a few pixels must not render it
// again, a large resize must.
TEST(ScaffoldBackgroundTest, LooksAsTheFullSizePictureAfterSmallAndLargeResizes)
{
    struct Case {
        const char *name;
        bool phone;
        QSize window;
        QSize resized;
        bool rendersAgain;
    };
    const Case cases[] = {
        {"desktop, the picture's own shape", false, {1280, 800}, {1290, 806}, false},
        {"desktop, wider than the picture", false, {1400, 640}, {1395, 650}, false},
        {"desktop, taller than the picture", false, {900, 860}, {905, 855}, false},
        {"desktop, maximised", false, {1280, 800}, {1920, 1080}, true},
        {"desktop, made small", false, {1280, 800}, {800, 500}, true},
        {"phone", true, {430, 932}, {436, 930}, false},
        {"phone, a shorter screen", true, {390, 700}, {394, 704}, false},
    };
    // Scaling the smooth gradients up from a quarter of the size moves a channel by a level or two;
    // a picture placed or stretched wrongly is off by ten levels and more.
    constexpr int tolerance = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString asset = c.phone ? QStringLiteral("assets/images/background.svg")
                                      : QStringLiteral("assets/images/background_desktop.svg");
        QmlHarness harness(c.window);
        QQuickItem *root = harness.loadInline("import QtQuick\nimport Tervane.Shell\n"
                                              "MainScaffoldScreen { showBackground: true }\n",
                                              {{QStringLiteral("isMobileBackground"), c.phone},
                                               {QStringLiteral("width"), c.window.width()},
                                               {QStringLiteral("height"), c.window.height()}});
        ASSERT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        QQuickItem *background = harness.find(QStringLiteral("scaffoldBackground"));
        ASSERT_NE(background, nullptr);
        ASSERT_TRUE(harness.processUntil([&] { return background->property("ready").toBool(); }));
        harness.settle();

        QQuickItem *picture = inside(background, "imagePicture");
        ASSERT_NE(picture, nullptr);
        // About a quarter of each side (give or take the band that spares small resizes): far
        // fewer pixels than the window's.
        const QSize rendered = picture->property("sourceSize").toSize();
        EXPECT_LT(picture->implicitWidth() * picture->implicitHeight(), c.window.width() * c.window.height() / 6.0);
        EXPECT_LE(largestChannelDifference(harness.grab(), fullSizeRendering(asset, c.window)), tolerance);

        harness.window().resize(c.resized);
        root->setSize(c.resized);
        harness.settle();
        EXPECT_EQ(picture->property("sourceSize").toSize() != rendered, c.rendersAgain);
        ASSERT_TRUE(harness.processUntil([&] { return background->property("ready").toBool(); }));
        harness.settle();
        EXPECT_LE(largestChannelDifference(harness.grab(), fullSizeRendering(asset, c.resized)), tolerance);
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace tervane::testing
