// The settings screens' own logic: the texts and choices computed from state, the paging rule
// and the password page's checks.
#include "qml/settings/change_password_form.h"
#include "qml/settings/settings_screens_format.h"

#include <QColor>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using tervane::app::ChangePasswordForm;
using tervane::app::SettingsScreensFormat;
using tervane::shared::TagsColor;

namespace {

// Calls the functions of SettingsScreensFormat with literal inputs and compares the returned
// strings, rows, chips, colours and paging answers, with no window, store or server. Rows and
// chips come back as QVariant maps, so they are read by key and converted before comparing. The
// later tests drive one ChangePasswordForm: fill() sets both texts, apply() compares and checks
// them, then either leaves an error or emits submitRequested and turns busy. finish() ends that
// busy state, and its argument decides whether the typed texts are dropped, so it belongs after an
// apply() that returned true.
TEST(SettingsScreensFormatTest, BalanceAlwaysShowsTwoDecimals)
{
    // Amounts are whole hundredths, so no rounding is involved: 1250 gives 12.50. The case of 5
    // needs a padding zero (0.05, not 0.5), and -250 keeps its sign in front of the whole part.
    const struct {
        qint64 hundredths;
        const char *text;
    } cases[] = {{0, "0.00 $"}, {1250, "12.50 $"}, {5, "0.05 $"}, {100000, "1000.00 $"}, {-250, "-2.50 $"}};
    for (const auto &c : cases)
        EXPECT_EQ(SettingsScreensFormat::balanceText(c.hundredths), QString::fromLatin1(c.text)) << c.hundredths;
}

TEST(SettingsScreensFormatTest, VersionLineKeepsItsSpaceBeforeTheVersionIsKnown)
{
    EXPECT_EQ(SettingsScreensFormat::versionLine(QStringLiteral("1.4.2"), QStringLiteral("en")),
              QStringLiteral("Tervane version 1.4.2"));
    EXPECT_EQ(SettingsScreensFormat::versionLine(QStringLiteral("1.4.2"), QStringLiteral("ru")),
              QStringLiteral("Версия Tervane 1.4.2"));
    // An empty version removes the number but not the space before it, so the line is the same
    // prefix that a known version is appended to.
    EXPECT_EQ(SettingsScreensFormat::versionLine(QString(), QStringLiteral("en")), QStringLiteral("Tervane version "));
}

TEST(SettingsScreensFormatTest, ProtocolRowsAreUpperCaseAndNeverOfferNone)
{
    QStringList labels;
    QList<int> values;
    // Labels and values are collected apart: the labels prove the order and spelling, the values
    // prove which enum members stand behind them.
    for (const QVariant &row : SettingsScreensFormat::typeProxyRows()) {
        labels << row.toMap().value(QStringLiteral("label")).toString();
        values << row.toMap().value(QStringLiteral("value")).toInt();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("HTTP"), QStringLiteral("SOCKS5"), QStringLiteral("SHADOWSOCKS"),
                                   QStringLiteral("VLESS")}));
    // The labels alone would not show this, since a row with a proper label could still carry the
    // value of none.
    EXPECT_FALSE(values.contains(static_cast<int>(tervane::shared::TypeProxyEnum::none)));
}

TEST(SettingsScreensFormatTest, ColourDotsComeGreenBlueRedOrange)
{
    const QVariantList dots = SettingsScreensFormat::tagColorDots();
    // Fatal on purpose: the loop below indexes 0 to 3 and would read past the end of a shorter
    // list.
    ASSERT_EQ(dots.size(), 4);
    // Colours are 0xAARRGGBB. Green, 0xFF61C67B, is alpha 255, red 97, green 198 and blue 123, so
    // comparing rgba() also proves that the dots are opaque.
    const struct {
        TagsColor value;
        const char *name;
        QRgb color;
    } expected[] = {{TagsColor::green, "green", 0xFF61C67B},
                    {TagsColor::blue, "blue", 0xFF236BF6},
                    {TagsColor::red, "red", 0xFFEC3641},
                    {TagsColor::orange, "orange", 0xFFF6BA40}};
    for (int i = 0; i < 4; ++i) {
        const QVariantMap dot = dots[i].toMap();
        EXPECT_EQ(dot.value(QStringLiteral("value")).toInt(), static_cast<int>(expected[i].value));
        EXPECT_EQ(dot.value(QStringLiteral("name")).toString(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(dot.value(QStringLiteral("color")).value<QColor>().rgba(), expected[i].color);
    }
}

TEST(SettingsScreensFormatTest, ChipsKeepListOrderAndPaintTagsInTheirColour)
{
    // The ids run 3, then 1, so sorting by id would swap the chips. The second address has the
    // name "office", yet its value must still be the address.
    const QVariantList addresses = SettingsScreensFormat::accessIpChips(
        {{.id = 3, .name = QString(), .value = QStringLiteral("198.51.100.*")},
         {.id = 1, .name = QStringLiteral("office"), .value = QStringLiteral("203.0.113.4")}});
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_EQ(addresses[0].toMap().value(QStringLiteral("id")).toLongLong(), 3);
    EXPECT_EQ(addresses[0].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("198.51.100.*"));
    EXPECT_EQ(addresses[1].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("203.0.113.4"));

    const QVariantList tags = SettingsScreensFormat::tagChips(
        {{.id = 5, .value = QStringLiteral("work"), .color = TagsColor::red},
         {.id = 6, .value = QStringLiteral("home"), .color = TagsColor::blue}});
    ASSERT_EQ(tags.size(), 2);
    const QVariantMap work = tags[0].toMap();
    EXPECT_EQ(work.value(QStringLiteral("foreground")).value<QColor>().rgba(), 0xFFEC3641u);
    // The background is the tag's own colour at a tenth of its opacity. rgb() leaves the alpha
    // out, so the colour is compared exactly and the alpha separately, with a tolerance that
    // allows for rounding: 26/255 is about 0.102 and passes.
    const QColor background = work.value(QStringLiteral("background")).value<QColor>();
    EXPECT_EQ(background.rgb(), QColor::fromRgba(0xFFEC3641).rgb());
    EXPECT_NEAR(background.alphaF(), 0.1, 0.01);
    EXPECT_EQ(tags[1].toMap().value(QStringLiteral("foreground")).value<QColor>().rgba(), 0xFF236BF6u);
}

TEST(SettingsScreensFormatTest, NextPageIsWantedWithinTwoHundredPixelsOfTheEndUnlessOneLoads)
{
    // The limit is maxExtent minus 200, inclusive: with 1000 it is 800, so 799 is refused and 800
    // accepted. A list shorter than the view has a negative extent, -300, which puts the limit at
    // -500, and position 0 is already past it. A running load overrides the position.
    const struct {
        const char *name;
        double position;
        double maxExtent;
        bool loading;
        bool wanted;
    } cases[] = {
        {"far from the end", 100, 1000, false, false},
        {"just outside the reach", 799, 1000, false, false},
        {"exactly at the reach", 800, 1000, false, true},
        {"at the end", 1000, 1000, false, true},
        {"past the end", 1040, 1000, false, true},
        {"a list shorter than the view", 0, -300, false, true},
        {"a page is loading", 1000, 1000, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettingsScreensFormat::wantsNextPage(c.position, c.maxExtent, c.loading), c.wanted) << c.name;
}

TEST(SettingsScreensFormatTest, HelpTextShowsTheRangePatternOfTheExampleAddress)
{
    for (const char *language : {"en", "ru"}) {
        const QString help = SettingsScreensFormat::accessIpHelpText(QString::fromLatin1(language));
        EXPECT_TRUE(help.contains(QStringLiteral("203.0.113.*"))) << help.toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("203.0.113.15"))) << help.toStdString();
    }
    // The loop would also pass if Russian fell back to the English text; the first word rules that
    // out.
    EXPECT_TRUE(SettingsScreensFormat::accessIpHelpText(QStringLiteral("ru")).startsWith(u"Чтобы"));
}

// --- the password page ---

class ChangePasswordFormTest : public ::testing::Test {
protected:
    ChangePasswordForm form;
    // Declared after the form because it is built from the form's address; members are constructed
    // in the order of declaration.
    QSignalSpy submitted{&form, &ChangePasswordForm::submitRequested};

    void fill(const char *first, const char *second)
    {
        form.setNewPassword(QString::fromUtf8(first));
        form.setRepeatPassword(QString::fromUtf8(second));
    }
};

TEST_F(ChangePasswordFormTest, ChecksRunInOrderAndKeepTheTexts)
{
    // The texts are compared before the password rules run. "short" and "other" would both break
    // the rules, yet only the repeat field reports an error; two empty texts are equal, so they
    // get as far as the rules and fail there.
    const struct {
        const char *name;
        const char *first;
        const char *second;
        const char *language;
        const char *newError;
        const char *repeatError;
    } cases[] = {
        {"different texts fail on the repeat field, even when invalid", "short", "other", "en", "",
         "Passwords do not match"},
        {"a mismatch in Russian", "Secret123", "Secret124", "ru", "", "Пароли не совпадают"},
        {"seven characters fail the rules", "Secre12", "Secre12", "en", "Invalid password", ""},
        {"two empty fields are equal and invalid", "", "", "en", "Invalid password", ""},
        {"invalid in Russian", "abc", "abc", "ru", "Некорректный пароль", ""},
    };
    // One form serves all the cases in turn, so the third case also shows that the mismatch error
    // of the second is gone.
    for (const auto &c : cases) {
        fill(c.first, c.second);
        EXPECT_FALSE(form.apply(QString::fromLatin1(c.language))) << c.name;
        EXPECT_EQ(form.newPasswordError(), QString::fromUtf8(c.newError)) << c.name;
        EXPECT_EQ(form.repeatPasswordError(), QString::fromUtf8(c.repeatError)) << c.name;
        EXPECT_EQ(form.newPassword(), QString::fromUtf8(c.first)) << c.name;
        EXPECT_EQ(form.repeatPassword(), QString::fromUtf8(c.second)) << c.name;
        EXPECT_FALSE(form.isBusy()) << c.name;
    }
    // Counted after the loop, so it covers all five refused attempts at once.
    EXPECT_EQ(submitted.count(), 0);
}

TEST_F(ChangePasswordFormTest, EachApplyStartsByClearingBothErrors)
{
    fill("Secret12", "Secret13");
    form.apply(QStringLiteral("en"));
    // Fatal, because finding the error empty later would prove nothing if it had not been set
    // here.
    ASSERT_EQ(form.repeatPasswordError(), QStringLiteral("Passwords do not match"));

    // The mismatch is fixed, the rules still fail: only the rule error is left.
    fill("short", "short");
    form.apply(QStringLiteral("en"));
    EXPECT_EQ(form.repeatPasswordError(), QString());
    EXPECT_EQ(form.newPasswordError(), QStringLiteral("Invalid password"));

    fill("Secret123", "Secret123");
    EXPECT_TRUE(form.apply(QStringLiteral("en")));
    EXPECT_EQ(form.newPasswordError(), QString());
    EXPECT_EQ(form.repeatPasswordError(), QString());
}

TEST_F(ChangePasswordFormTest, AValidPasswordIsSentAndTheFieldsEmptyOnlyOnceItHasChanged)
{
    fill("Secret123", "Secret123");
    EXPECT_TRUE(form.apply(QStringLiteral("en")));
    ASSERT_EQ(submitted.count(), 1);
    // The first emission's first argument is the password itself, so a listener does not have to
    // read it back from the form.
    EXPECT_EQ(submitted.first().first().toString(), QStringLiteral("Secret123"));
    EXPECT_TRUE(form.isBusy());
    EXPECT_EQ(form.newPassword(), QStringLiteral("Secret123"));

    // Refused: what was typed stays for the person to correct.
    form.finish(false);
    EXPECT_FALSE(form.isBusy());
    EXPECT_EQ(form.newPassword(), QStringLiteral("Secret123"));
    EXPECT_EQ(form.repeatPassword(), QStringLiteral("Secret123"));

    // The refused change leaves the form ready to be applied again without retyping, and
    // finish(true) then empties both fields.
    EXPECT_TRUE(form.apply(QStringLiteral("en")));
    form.finish(true);
    EXPECT_FALSE(form.isBusy());
    EXPECT_EQ(form.newPassword(), QString());
    EXPECT_EQ(form.repeatPassword(), QString());
}

} // namespace
