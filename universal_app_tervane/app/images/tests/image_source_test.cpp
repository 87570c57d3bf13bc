/*
 * Pins down how an image source string is sorted into a kind, how data URIs are decoded, and how a
 * country code becomes a flag asset path. The sorting is driven by a table of strings with their
 * expected kinds, the rest by direct calls. The decoders return an optional, so malformed input
 * shows up as an empty result.
 */
#include "app/images/image_source.h"
#include "assets/asset_paths.h"

#include <gtest/gtest.h>

namespace tervane::app {
namespace {

struct KindCase {
    const char *source;
    ImageSourceKind kind;
};

class ImageSourceKindTest : public ::testing::TestWithParam<KindCase> {};

// The order of the checks matters: "/etc/passwd.svg" ends in .svg, yet the leading slash decides
// first and makes it a local path.
TEST_P(ImageSourceKindTest, ClassifiesInDispatchOrder)
{
    EXPECT_EQ(classifyImageSource(QString::fromUtf8(GetParam().source)), GetParam().kind) << GetParam().source;
}

// For network addresses the suffix is looked for in the path alone and in any case, so
// "ru.SVG?v=2" is an SVG while "image?format=svg" is not. For assets the case counts, so
// "close.SVG" goes to the raster kind. Only http and https count as network: the ftp address falls
// through to the asset checks and is sorted by its suffix.
INSTANTIATE_TEST_SUITE_P(
    Sources, ImageSourceKindTest,
    ::testing::Values(KindCase{"data:image/svg+xml;base64,PHN2Zz4=", ImageSourceKind::svgData},
                      KindCase{"data:image/svg+xml,%3Csvg%3E", ImageSourceKind::svgData},
                      KindCase{"data:image/png;base64,AAAA", ImageSourceKind::rasterData},
                      // The prefix test is case-sensitive.
                      KindCase{"DATA:image/png;base64,AAAA", ImageSourceKind::rasterAsset},
                      KindCase{"https://cdn.example.com/flags/ru.SVG?v=2", ImageSourceKind::networkSvg},
                      KindCase{"http://cdn.example.com/a.svg#frag", ImageSourceKind::networkSvg},
                      KindCase{"https://cdn.example.com/a.svg.png", ImageSourceKind::networkRaster},
                      KindCase{"https://cdn.example.com/svg", ImageSourceKind::networkRaster},
                      KindCase{"https://cdn.example.com/image?format=svg", ImageSourceKind::networkRaster},
                      // Does not parse strictly: raster road.
                      KindCase{"https://exa mple.com/%zz.svg", ImageSourceKind::networkRaster},
                      KindCase{"/etc/passwd.svg", ImageSourceKind::localPath},
                      KindCase{"assets/icons/close.svg", ImageSourceKind::svgAsset},
                      KindCase{"assets/icons/close.SVG", ImageSourceKind::rasterAsset},
                      KindCase{"assets/images/background.png", ImageSourceKind::rasterAsset},
                      KindCase{"ftp://example.com/a.svg", ImageSourceKind::svgAsset}));

TEST(DataUriTest, SvgPayloadIsPercentDecodedWithoutBase64Marker)
{
    const auto text = decodeSvgDataUri(QStringLiteral("data:image/svg+xml;utf8,%3Csvg%20width%3D%221%22%2F%3E"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral("<svg width=\"1\"/>"));
}

TEST(DataUriTest, SvgPayloadIsBase64DecodedWithMarker)
{
    // Cyrillic letters take two bytes each in UTF-8, so this also checks that the decoded bytes
    // are read as UTF-8.
    const QString svg = QStringLiteral("<svg><text>Привет</text></svg>");
    const auto text = decodeSvgDataUri(QStringLiteral("data:image/svg+xml;base64,") + svg.toUtf8().toBase64());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, svg);
}

TEST(DataUriTest, OnlyTheTextAfterTheLastCommaIsThePayload)
{
    // Both "charset=utf-8" and "abc" are dropped because they stand before the last comma. A comma
    // inside the SVG itself must therefore be written as %2C.
    const auto text = decodeSvgDataUri(QStringLiteral("data:image/svg+xml;charset=utf-8,abc,%3Csvg%2F%3E"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral("<svg/>"));
    // Raster payloads are read as base64 even without the marker: AQID gives the bytes 1, 2 and 3.
    const auto raster = decodeRasterDataUri(QStringLiteral("data:image/png,xx,AQID"));
    ASSERT_TRUE(raster);
    EXPECT_EQ(*raster, QByteArray("\x01\x02\x03", 3));
}

TEST(DataUriTest, MalformedPayloadsFail)
{
    // ZZ is not a pair of hex digits, and in the next case the text ends after one digit.
    EXPECT_FALSE(decodeSvgDataUri(QStringLiteral("data:image/svg+xml,%3Csvg%ZZ")));
    EXPECT_FALSE(decodeSvgDataUri(QStringLiteral("data:image/svg+xml,%3")));
    // %C3 alone is not UTF-8.
    EXPECT_FALSE(decodeSvgDataUri(QStringLiteral("data:image/svg+xml,%C3")));
    EXPECT_FALSE(decodeSvgDataUri(QStringLiteral("data:image/svg+xml;base64,***")));
    EXPECT_FALSE(decodeRasterDataUri(QStringLiteral("data:image/png;base64,@@@")));
}

TEST(DataUriTest, PercentDecodingKeepsLiteralTextOutsideTheAsciiRange)
{
    // Only the %20 is decoded; the letters and the flag emoji, which lie outside ASCII, pass
    // through unchanged.
    const auto text = decodeUriComponent(QStringLiteral("флаг 🇷🇺%20ok"));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QStringLiteral("флаг 🇷🇺 ok"));
}

TEST(AssetPathsTest, FlagsByCodeWithPlaceholder)
{
    EXPECT_EQ(assets::flagAssetPath(QStringLiteral("RU")), QStringLiteral("assets/flags/ru.svg"));
    EXPECT_EQ(assets::flagAssetPath(QStringLiteral("de")), QStringLiteral("assets/flags/de.svg"));
    // An unknown code, a wrong length or path characters such as "../x" all give the placeholder,
    // so a caller gets a usable path for any of them.
    for (const char *code : {"zz", "", "r", "rus", "../x", "xx"})
        EXPECT_EQ(assets::flagAssetPath(QString::fromLatin1(code)), assets::flagPlaceholderPath()) << code;
}

} // namespace
} // namespace tervane::app
