/*
 * Checks the design system as a running QML engine and Qt's font classes present it: the colours,
 * text styles and lookup functions of the Theme singleton, the packaged fonts, and a built-in text
 * that follows the language. The fixture loads a tiny item that exposes Theme, and the tests read
 * its groups and tokens by name, so those names are resolved at run time and not by the compiler.
 * Expected values stand in tables of literals beside each test and have to be changed together
 * with the design. The font test needs no QML page and runs without the fixture.
 */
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

// Gives the tests the Theme singleton as a plain QObject. group() and call() both go through
// `theme`, so they depend on SetUp() having succeeded; googletest skips the test body when a fatal
// assertion fails there.
class ThemeTest : public ControlsTest {
protected:
    QObject *theme = nullptr;

    void SetUp() override
    {
        // Theme is a QML singleton, so the page hands it to C++ through a property of its root
        // item.
        QQuickItem *root = load("Item { readonly property QtObject theme: Theme }");
        ASSERT_NE(root, nullptr);
        theme = prop<QObject *>(root, "theme");
        ASSERT_NE(theme, nullptr);
    }
    QObject *group(const char *name) { return prop<QObject *>(theme, name); }
    // Calls a JavaScript function of Theme by name with one argument. callWithInstance passes
    // Theme as `this`, and the result comes back as a QVariant for the caller to cast.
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
    // Either brightness returns the very object held in `theme`. The two toolkit palettes, by
    // contrast, are separate objects, and their error colours differ.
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
    // An alpha byte is the opacity times 255, rounded: 0.1 gives 25.5 and so 26, which is 0x1A,
    // where cutting off the fraction would give 0x19. In the same way 0.2 is 51, or 0x33, and 0.4
    // is 102, or 0x66.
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
        // Compared with googletest's small tolerance for doubles, since heights such as 1.3 have
        // no exact binary form.
        EXPECT_DOUBLE_EQ(prop<double>(style, "height"), c.height) << c.style;
        EXPECT_EQ(prop<QColor>(style, "color"), QColor(Qt::white)) << c.style;
    }
    // 45 styles, each a TextStyle.
    int styles = 0;
    // propertyOffset() is the index of the first property the group's own type adds, so inherited
    // ones such as objectName are passed over. A property counts as a style when its value is a
    // non-null object.
    for (int i = text->metaObject()->propertyOffset(); i < text->metaObject()->propertyCount(); ++i) {
        if (text->metaObject()->property(i).read(text).value<QObject *>() != nullptr)
            ++styles;
    }
    // The table above is just a sample; this number covers the whole group and has to change when
    // a style is added or removed.
    EXPECT_EQ(styles, 45);
}

TEST_F(ThemeTest, TagColourNamesMapToTheirPairsAndEverythingElseToBlue)
{
    struct Case {
        const char *name;
        QRgb background;
        QRgb text;
    };
    // The last three rows take the fallback to blue: an empty name, `Red`, because the match is
    // case-sensitive, and a name that has no pair.
    const Case cases[] = {{"red", 0x1AEC3641, 0xFFEC3641},     {"green", 0x1A61C67B, 0xFF61C67B},
                          {"orange", 0x1AF6BA40, 0xFFF6BA40},  {"blue", 0x1A236BF6, 0xFF236BF6},
                          {"", 0x1A236BF6, 0xFF236BF6},         {"Red", 0x1A236BF6, 0xFF236BF6},
                          {"purple", 0x1A236BF6, 0xFF236BF6}};
    for (const Case &c : cases) {
        EXPECT_EQ(call("tagBackgroundColor", QString::fromLatin1(c.name)).value<QColor>().rgba(), c.background) << c.name;
        EXPECT_EQ(call("tagTextColor", QString::fromLatin1(c.name)).value<QColor>().rgba(), c.text) << c.name;
    }
}

// Each token that took the place of a literal in a view has exactly the value of that literal
// (the same 16-bit channels, not only the same 8-bit pixel), so no screen changes colour.
TEST_F(ThemeTest, TokensHoldTheExactColoursTheViewsSpelledOut)
{
    // Token and literal are both evaluated in QML and carried out as [name, token, literal].
    // `overlay.barrier` is listed twice because its two spellings are the same colour even in 16
    // bits: 0.6 × 65535 and 0x99 × 257 are both 39321.
    QQuickItem *root = load(R"(Item {
        readonly property var pairs: [
            ["glass.fill", Theme.glass.fill, Qt.rgba(1, 1, 1, 0.06)],
            ["glass.highlight", Theme.glass.highlight, Qt.rgba(1, 1, 1, 0.1)],
            ["glass.selected", Theme.glass.selected, Qt.rgba(1, 1, 1, 0.2)],
            ["glass.disabledText", Theme.glass.disabledText, Qt.rgba(1, 1, 1, 0.4)],
            ["glass.darkBorder", Theme.glass.darkBorder, Qt.rgba(0, 0, 0, 0.25)],
            ["overlay.barrier", Theme.overlay.barrier, Qt.rgba(0, 0, 0, 0.6)],
            ["overlay.barrier as hex", Theme.overlay.barrier, Qt.color("#99000000")],
            ["overlay.dialogBarrier", Theme.overlay.dialogBarrier, Qt.rgba(0, 0, 0, 0.54)],
            ["snackBar.background", Theme.snackBar.background, Qt.rgba(15 / 255, 18 / 255, 24 / 255, 0.9)],
            ["snackBar.neutralStrip", Theme.snackBar.neutralStrip, Qt.rgba(30 / 255, 33 / 255, 39 / 255, 0.9)],
            ["chat.supportBubble", Theme.chat.supportBubble, Qt.rgba(0x0F / 255, 0x12 / 255, 0x18 / 255, 0.6)],
            ["chat.ownBubble", Theme.chat.ownBubble, Qt.rgba(0x33 / 255, 0x38 / 255, 0x42 / 255, 0.4)],
            ["calendar.monthCard", Theme.calendar.monthCard, Qt.rgba(1, 1, 1, 0.07)],
            ["calendar.weekendDay", Theme.calendar.weekendDay, Qt.rgba(1, 1, 1, 0.6)],
            ["background.accentTint", Theme.background.accentTint,
             Qt.rgba(Theme.background.accent.r, Theme.background.accent.g, Theme.background.accent.b, 0.1)],
            ["background.accentGlow", Theme.background.accentGlow,
             Qt.rgba(Theme.background.accent.r, Theme.background.accent.g, Theme.background.accent.b, 0.4)],
            ["background.expiringBadge", Theme.background.expiringBadge, Qt.color("#33E23A3A")],
            ["connectButton.disabledRim", Theme.connectButton.disabledRim, Qt.rgba(7 / 255, 8 / 255, 11 / 255, 0.9)],
            ["connectButton.dropShadow", Theme.connectButton.dropShadow, Qt.rgba(5 / 255, 5 / 255, 5 / 255, 0.67)],
            ["connectButton.rimShadeAmber", Theme.connectButton.rimShadeAmber, Qt.color("#FF735926")],
            ["connectButton.neutralRim", Theme.connectButton.neutralRim, Qt.color("#FF2B2F38")],
            ["connectButton.discBottom", Theme.connectButton.discBottom, Qt.color("#FF0B0D11")],
            ["debug.activeButton", Theme.debug.activeButton, Qt.rgba(1, 0.596, 0, 0.9)],
            ["debug.inactiveButton", Theme.debug.inactiveButton, Qt.rgba(0, 0, 0, 0.75)],
            ["debug.buttonBorder", Theme.debug.buttonBorder, Qt.rgba(1, 1, 1, 0.24)],
            ["debug.mockPanel", Theme.debug.mockPanel, Qt.color("#FF323232")],
            ["effect.shimmerHighlight", Theme.effect.shimmerHighlight, Qt.color("#E61E2127")],
            ["effect.segmentShadow", Theme.effect.segmentShadow, Qt.color("#66000000")],
            ["effect.selectedSegment", Theme.effect.selectedSegment, Qt.color("#1AFFFFFF")],
            ["radio.wellDarkBottom", Theme.radio.wellDarkBottom, Qt.color("#FF0D0D0F")],
            ["input.selection", Theme.input.selection, Qt.color("#80CBCBCB")],
            ["alpha of a token", Theme.alpha(Theme.background.raised, 0.4), Qt.rgba(0x33 / 255, 0x38 / 255, 0x42 / 255, 0.4)]
        ]
    })");
    ASSERT_NE(root, nullptr);
    const QVariantList pairs = prop<QVariantList>(root, "pairs");
    // Guards the loop below, which would pass without comparing anything if the list came back
    // empty. The number has to follow the list.
    ASSERT_EQ(pairs.size(), 32);
    for (const QVariant &entry : pairs) {
        const QVariantList pair = entry.toList();
        ASSERT_EQ(pair.size(), 3);
        const QColor token = pair[1].value<QColor>();
        const QColor literal = pair[2].value<QColor>();
        // QColor's == compares 16-bit channels. An opacity of 0.1 is stored as about 6554, but the
        // alpha byte 0x1A as 26 × 257 = 6682, so the two are unequal, and a failure can print the
        // same hex value on both sides. isValid() is needed because two invalid colours would
        // compare equal.
        EXPECT_TRUE(token.isValid() && token == literal)
            << pair[0].toString().toStdString() << ": " << token.name(QColor::HexArgb).toStdString() << " vs "
            << literal.name(QColor::HexArgb).toStdString();
    }
}

TEST(DesignFontsTest, EveryWeightResolvesToItsOwnFaceWithLatinAndCyrillic)
{
    // Registration comes first, because the lookups below go by family name and Qt would otherwise
    // answer with some other font.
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
        // QRawFont exposes the face Qt really picked. Font matching replaces a missing family or
        // weight with a near one without an error, so both are read back from the face.
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_EQ(raw.familyName(), QString::fromLatin1(c.family)) << c.family << c.weight;
        EXPECT_EQ(raw.weight(), c.weight) << c.family << c.weight;
        // Ё is tested besides Ж and щ because it lies at U+0401, outside the unbroken run of
        // letters from А to я.
        for (const QChar ch : QStringLiteral("AzЖщЁ"))
            EXPECT_TRUE(raw.supportsCharacter(ch)) << c.family << c.weight << " lacks U+" << std::hex << int(ch.unicode());
    }
    // The fonts are used where they are packaged: compressed, each would be held unpacked in memory.
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    // As many files as there are family and weight pairs in the table above.
    EXPECT_EQ(files.size(), 8);
    for (const QString &file : files)
        EXPECT_EQ(QResource(fonts.filePath(file)).compressionAlgorithm(), QResource::NoCompression) << file.toStdString();
}

TEST_F(ThemeTest, BuiltInTextsFollowTheLanguageSetAtStartUp)
{
    QQuickItem *field = load("SearchTextField { objectName: \"search\"; width: 300 }");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(prop<QString>(field, "searchHint"), QStringLiteral("Find proxy"));
    // The field already exists when the language changes, so its hint has to be updated in place;
    // a text read once at creation would still be English here.
    app::setDesignSystemLanguage(harness.engine(), QStringLiteral("ru"));
    EXPECT_EQ(prop<QString>(field, "searchHint"), QStringLiteral("Найти прокси"));
    app::setDesignSystemLanguage(harness.engine(), QStringLiteral("en"));
    EXPECT_EQ(prop<QString>(field, "searchHint"), QStringLiteral("Find proxy"));
}

} // namespace
} // namespace tervane::testing
