/*
 * Runs server-written markup through `ServerHtml::sanitize` and checks, by searching the returned
 * text, which pictures survive and how links come out. The parameterised test puts one image tag
 * at a time between two paragraphs, so a case shows both what became of the picture and that the
 * text around it stayed. Two plain tests cover background attributes and link styling. The checks
 * look for substrings, so other markup the sanitizer writes does not disturb them.
 */
#include "app/shell/server_html.h"

#include <gtest/gtest.h>

using tervane::app::ServerHtml;

namespace {

// One row of the image table. `name` becomes the end of the test's name, so it must be unique and
// a valid identifier part; `kept` says whether an img tag may remain in the output.
struct ImageCase {
    const char *name;
    const char *html;
    bool kept;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace; otherwise a failing case would be printed as raw bytes.
void PrintTo(const ImageCase &value, std::ostream *out)
{
    *out << value.name;
}

class ServerHtmlImageTest : public ::testing::TestWithParam<ImageCase> {};

// Only pictures from the web or inline data load; anything that would read this machine or the
// program's own resources is dropped, however the server writes it.
TEST_P(ServerHtmlImageTest, KeepsOnlyWebAndInlinePictures)
{
    // The paragraph after the picture catches a sanitizer that cuts too far, for example at a tag
    // it cannot read to its end.
    const QString html = QStringLiteral("<p>Before</p>") + QString::fromUtf8(GetParam().html)
                         + QStringLiteral("<p>After</p>");
    const QString safe = ServerHtml().sanitize(html, Qt::white);
    EXPECT_EQ(safe.contains(QStringLiteral("<img"), Qt::CaseInsensitive), GetParam().kept) << safe.toStdString();
    EXPECT_TRUE(safe.contains(QStringLiteral("Before")));
    EXPECT_TRUE(safe.contains(QStringLiteral("After")));
    // A dropped address must not linger elsewhere in the output either. In "FileAsEntities"
    // `&#102;` is the letter f, so an address that was decoded and kept would show up here as
    // `file:`.
    if (!GetParam().kept) {
        EXPECT_FALSE(safe.contains(QStringLiteral("file:"), Qt::CaseInsensitive)) << safe.toStdString();
        EXPECT_FALSE(safe.contains(QStringLiteral("qrc:"), Qt::CaseInsensitive)) << safe.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ServerHtmlImageTest,
    ::testing::Values(ImageCase{"File", R"(<img src="file:///etc/passwd">)", false},
                      ImageCase{"FileUpperCase", R"(<IMG SRC='FILE:///home/user/.ssh/id_rsa'>)", false},
                      ImageCase{"FileAsEntities", R"(<img src="&#102;ile:///etc/hosts">)", false},
                      ImageCase{"Resource", R"(<img src="qrc:/Tervane/assets/images/logo.png">)", false},
                      ImageCase{"ResourceShort", R"(<img src=":/assets/images/logo.png">)", false},
                      // Relative names resolve against the view's own (resource) address.
                      ImageCase{"Relative", R"(<img src="assets/images/logo.png">)", false},
                      ImageCase{"Ftp", R"(<img src="ftp://example.test/a.png">)", false},
                      ImageCase{"DataText", R"(<img src="data:text/plain;base64,aGk=">)", false},
                      ImageCase{"HttpsWithoutHost", R"(<img src="https:/etc/passwd">)", false},
                      ImageCase{"Https", R"(<img src="https://cdn.example.test/a.png">)", true},
                      ImageCase{"Http", R"(<img src="http://cdn.example.test/a.png">)", true},
                      ImageCase{"DataImage", R"(<img src="data:image/png;base64,iVBORw0KGgo=">)", true}),
    [](const auto &info) { return info.param.name; });

TEST(ServerHtmlTest, BackgroundPicturesAreDropped)
{
    // The table and its cell each carry an address of their own, with a different scheme, so
    // dropping the attribute on one level only still fails a check.
    const QString safe = ServerHtml().sanitize(
        QStringLiteral(R"(<table background="file:///etc/a.png"><tr><td background="qrc:/b.png">cell</td></tr></table>)"),
        Qt::white);
    EXPECT_TRUE(safe.contains(QStringLiteral("cell")));
    EXPECT_FALSE(safe.contains(QStringLiteral("file:"))) << safe.toStdString();
    EXPECT_FALSE(safe.contains(QStringLiteral("qrc:"))) << safe.toStdString();
}

// Links take the screen's colour, underlined or not as the screen says, whatever the server or the
// toolkit would give them.
TEST(ServerHtmlTest, LinksTakeTheGivenLook)
{
    // The inner font tag gives the link text a blue of its own, so the test can tell a replaced
    // colour from one merely added around it.
    const QString html = QStringLiteral(R"(<p>See <a href="https://example.test/help"><font color="#0000ff">help</font></a>.</p>)");
    const QString underlined = ServerHtml().sanitize(html, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(underlined.contains(QStringLiteral("href=\"https://example.test/help\""))) << underlined.toStdString();
    EXPECT_TRUE(underlined.contains(QStringLiteral("color:#ffffff"))) << underlined.toStdString();
    EXPECT_FALSE(underlined.contains(QStringLiteral("#0000ff"))) << underlined.toStdString();
    EXPECT_TRUE(underlined.contains(QStringLiteral("underline"))) << underlined.toStdString();

    // The third argument turns the underline off; the call above leaves it out and gets one. The
    // colour 0xFA, 0xC6, 0x37 is expected as `#fac637`, in lower case.
    const QString plain = ServerHtml().sanitize(html, QColor(0xFA, 0xC6, 0x37), false);
    EXPECT_TRUE(plain.contains(QStringLiteral("color:#fac637"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("text-decoration: underline"))) << plain.toStdString();
}

} // namespace
