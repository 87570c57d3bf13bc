#include "controls_fixture.h"

#include "app/design/design_system.h"

#include <QDir>
#include <QFontDatabase>
#include <QJSValue>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QResource>

namespace tervane::testing {
namespace {

class ThemeTest : public ControlsTest {
protected:
    QObject *theme = nullptr;

    void SetUp() override
    {
        QQuickItem *root = load("Item { readonly property QtObject theme: Theme }");
        ASSERT_NE(root, nullptr);
        theme = prop<QObject *>(root, "theme");
        ASSERT_NE(theme, nullptr);
    }
    QObject *group(const char *name) { return prop<QObject *>(theme, name); }
    QVariant call(const char *function, const QVariant &argument)
    {
        QJSValue self = harness.engine().toScriptValue(theme);
        return self.property(QString::fromLatin1(function))
            .callWithInstance(self, {harness.engine().toScriptValue(argument)})
            .toVariant();
    }
};

TEST_F(ThemeTest, BothBrightnessesGiveTheSamePalette)
{
    EXPECT_EQ(call("getTheme", true).value<QObject *>(), theme);
    EXPECT_EQ(call("getTheme", false).value<QObject *>(), theme);
    EXPECT_NE(prop<QObject *>(theme, "toolkitLight"), prop<QObject *>(theme, "toolkitDark"));
    EXPECT_EQ(prop<QColor>(prop<QObject *>(theme, "toolkitDark"), "error"), QColor(0xFFCF6679u));
    EXPECT_EQ(prop<QColor>(prop<QObject *>(theme, "toolkitLight"), "error"), QColor(0xFFB00020u));
}

TEST_F(ThemeTest, ColoursGivenAtAnOpacityCarryTheRoundedAlpha)
{
    struct Case {
        const char *group;
        const char *token;
        QRgb argb;
    };
    const Case cases[] = {
        {"background", "page", 0xFF0F1218},       {"background", "tagRed", 0x1AEC3641},
        {"background", "tagBlue", 0x1A236BF6},    {"foreground", "muted", 0xFF5C626D},
        {"calendar", "dimmedDay", 0x33FFFFFF},     {"progress", "goodGlow", 0x6622DE1E},
        {"progress", "badGlow", 0x66DE1E1E},      {"input", "segmentBorder", 0xFF27292F},
        {"icon", "muted", 0xFF4F4F4F},            {"shadowAndGradient", "redGlow", 0xFFCC3232},
    };
    for (const Case &c : cases) {
        const QColor colour = prop<QColor>(group(c.group), c.token);
        EXPECT_EQ(colour.rgba(), c.argb) << c.group << "." << c.token;
    }
    EXPECT_EQ(prop<QColor>(prop<QObject *>(theme, "tertiaryButton"), "background").alpha(), 0);
    EXPECT_EQ(prop<QColor>(prop<QObject *>(theme, "disabledButton"), "foreground").rgba(), 0xFF636363u);
}

TEST_F(ThemeTest, TextStylesHaveTheirSizesWeightsAndLineHeights)
{
    struct Case {
        const char *style;
        const char *family;
        int size;
        int weight;
        double height;
    };
    const Case cases[] = {
        {"tight16Bold", "Source Sans 3", 16, 700, 1.25},
        {"tight16SemiBold", "Source Sans 3", 16, 600, 0.9375},
        {"tight24Bold", "Source Sans 3", 24, 700, 0.625},
        {"tight15Regular", "Source Sans 3", 15, 400, 1.0},
        {"raleway15Bold", "Raleway", 15, 700, 1.0},
        {"raleway8ExtraBold", "Raleway", 8, 800, 1.2},
        {"text18Black", "Source Sans 3", 18, 900, 1.3},
        {"text15Medium", "Source Sans 3", 15, 500, 1.4},
        {"dialogTitle22", "Source Sans 3", 22, 600, 1.2},
        {"text11Regular", "Source Sans 3", 11, 400, 1.3},
    };
    QObject *text = group("text");
    for (const Case &c : cases) {
        QObject *style = prop<QObject *>(text, c.style);
        ASSERT_NE(style, nullptr) << c.style;
        EXPECT_EQ(prop<QString>(style, "family"), QString::fromLatin1(c.family)) << c.style;
        EXPECT_EQ(prop<int>(style, "size"), c.size) << c.style;
        EXPECT_EQ(prop<int>(style, "weight"), c.weight) << c.style;
        EXPECT_DOUBLE_EQ(prop<double>(style, "height"), c.height) << c.style;
        EXPECT_EQ(prop<QColor>(style, "color"), QColor(Qt::white)) << c.style;
    }
    // 45 styles, each a TextStyle.
    int styles = 0;
    for (int i = text->metaObject()->propertyOffset(); i < text->metaObject()->propertyCount(); ++i) {
        if (text->metaObject()->property(i).read(text).value<QObject *>() != nullptr)
            ++styles;
    }
    EXPECT_EQ(styles, 45);
}

TEST_F(ThemeTest, TagColourNamesMapToTheirPairsAndEverythingElseToBlue)
{
    struct Case {
        const char *name;
        QRgb background;
        QRgb text;
    };
    const Case cases[] = {{"red", 0x1AEC3641, 0xFFEC3641},     {"green", 0x1A61C67B, 0xFF61C67B},
                          {"orange", 0x1AF6BA40, 0xFFF6BA40},  {"blue", 0x1A236BF6, 0xFF236BF6},
                          {"", 0x1A236BF6, 0xFF236BF6},         {"Red", 0x1A236BF6, 0xFF236BF6},
                          {"purple", 0x1A236BF6, 0xFF236BF6}};
    for (const Case &c : cases) {
        EXPECT_EQ(call("tagBackgroundColor", QString::fromLatin1(c.name)).value<QColor>().rgba(), c.background) << c.name;
        EXPECT_EQ(call("tagTextColor", QString::fromLatin1(c.name)).value<QColor>().rgba(), c.text) << c.name;
    }
}

TEST(DesignFontsTest, EveryWeightResolvesToItsOwnFaceWithLatinAndCyrillic)
{
    const QStringList families = app::registerDesignSystemFonts();
    ASSERT_TRUE(families.contains(QStringLiteral("Source Sans 3"))) << families.join(u',').toStdString();
    ASSERT_TRUE(families.contains(QStringLiteral("Raleway")));
    struct Case {
        const char *family;
        int weight;
    };
    const Case cases[] = {{"Source Sans 3", 400}, {"Source Sans 3", 500}, {"Source Sans 3", 600},
                          {"Source Sans 3", 700}, {"Source Sans 3", 800}, {"Source Sans 3", 900},
                          {"Raleway", 700},       {"Raleway", 800}};
    for (const Case &c : cases) {
        QFont font(QString::fromLatin1(c.family));
        font.setPixelSize(20);
        font.setWeight(QFont::Weight(c.weight));
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_EQ(raw.familyName(), QString::fromLatin1(c.family)) << c.family << c.weight;
        EXPECT_EQ(raw.weight(), c.weight) << c.family << c.weight;
        for (const QChar ch : QStringLiteral("AzЖщЁ"))
            EXPECT_TRUE(raw.supportsCharacter(ch)) << c.family << c.weight << " lacks U+" << std::hex << int(ch.unicode());
    }
    // The fonts are used where they are packaged: compressed, each would be held unpacked in memory.
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    EXPECT_EQ(files.size(), 8);
    for (const QString &file : files)
        EXPECT_EQ(QResource(fonts.filePath(file)).compressionAlgorithm(), QResource::NoCompression) << file.toStdString();
}

TEST_F(ThemeTest, BuiltInTextsFollowTheLanguageSetAtStartUp)
{
    QQuickItem *field = load("SearchTextField { objectName: \"search\"; width: 300 }");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(prop<QString>(field, "searchHint"), QStringLiteral("Find proxy"));
    app::setDesignSystemLanguage(harness.engine(), QStringLiteral("ru"));
    EXPECT_EQ(prop<QString>(field, "searchHint"), QStringLiteral("Найти прокси"));
    app::setDesignSystemLanguage(harness.engine(), QStringLiteral("en"));
    EXPECT_EQ(prop<QString>(field, "searchHint"), QStringLiteral("Find proxy"));
}

} // namespace
} // namespace tervane::testing
