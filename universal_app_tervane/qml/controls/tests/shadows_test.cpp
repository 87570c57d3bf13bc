#include "controls_fixture.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace tervane::testing {
namespace {

// Several shadows on one canvas must look as one border per shadow stacked in the same order:
// the connect button draws its rim's and its disc's shadows that way.
TEST_F(ControlsTest, ShadowsOnOneCanvasLookAsOneBorderPerShadow)
{
    struct Case {
        const char *name;
        const char *shadows;
    };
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
        const QByteArray qml = QByteArray(R"(
Rectangle {
    readonly property var list: )") + c.shadows + R"(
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
