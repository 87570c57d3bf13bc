#include "controls_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace tervane::testing {
namespace {

// Draws every control in each state and saves the picture for review; fails on any QML warning.
TEST(ControlsGalleryTest, DrawsEveryControlWithoutWarnings)
{
    QmlHarness harness(QSize(1400, 1500));
    QQuickItem *root = harness.load(QUrl(QStringLiteral("qrc:/gallery/ControlsGallery.qml")));
    ASSERT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
    // Every picture has either arrived or failed.
    harness.processUntil([&] {
        for (QQuickItem *picture : harness.findAll(QStringLiteral("imagePicture"))) {
            const int status = picture->property("status").toInt();
            if (status == 2) // Image.Loading
                return false;
        }
        return true;
    });
    const QImage image = harness.grab();
    ASSERT_FALSE(image.isNull());
    const QString path = QStringLiteral(TERVANE_GALLERY_PNG);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(image.save(path));
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace tervane::testing
