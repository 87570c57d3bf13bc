// The billing screens' texts and choices: the amount filter, operation dates, figures with two
// decimals, method names and summaries in both languages, image addresses, the referral links
// shown and the coupon rows.
#include "app/logic/billing/server_image_url.h"
#include "qml/billing/billing_format.h"

#include <gtest/gtest.h>

using tervane::app::BillingFormat;
using tervane::app::serverImageUrl;
using tervane::billing::Money;
using tervane::billing::PaymentMethodModel;
using tervane::billing::PaymentModel;

namespace {

// Sets the id and the two names only. Descriptions and paths stay empty, so a test that needs one
// fills it in on the returned copy.
PaymentMethodModel method(qint64 id, const char *nameEn, const char *nameRu)
{
    PaymentMethodModel result;
    result.id = id;
    result.nameEn = QString::fromUtf8(nameEn);
    result.nameRu = QString::fromUtf8(nameRu);
    return result;
}

} // namespace

TEST(BillingFormatTest, AmountFieldKeepsDigitsWithOneSeparator)
{
    // The rows cover a separator with nothing after it, a second separator of either kind
    // ("12,5.1" stops before the dot) and Arabic-Indic digits, which lie outside 0-9 and so end
    // the match at once.
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"12.5", "12.5"}, {"12.5.3", "12.5"}, {"1,50", "1,50"}, {".5", ".5"},  {"5.", "5."},
        {"abc12", ""},    {"12abc", "12"},    {"1a2", "1"},     {"-5", ""},    {"12,5.1", "12,5"},
        {"", ""},         {"١٢", ""},         {"7 ", "7"},      {"1..2", "1."},
    };
    // The typed text is printed on failure, since all the cases share one line number.
    for (const auto &c : cases)
        EXPECT_EQ(BillingFormat::filterAmount(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

TEST(BillingFormatTest, OperationDatesShowZonedTimesInUtcAndOthersAsWritten)
{
    // The row at -01:00 crosses midnight: 23:30 plus one hour is 00:30 on the next day, so the
    // date must move with the time. The row with 59.123 seconds checks that the minute is not
    // rounded up.
    const struct {
        const char *payDate;
        const char *shown;
    } cases[] = {
        {"2025-03-05T14:07:00", "05.03.2025 14:07"},
        {"2025-03-05 14:07:59.123", "05.03.2025 14:07"},
        {"2025-03-05T14:07:00Z", "05.03.2025 14:07"},
        {"2025-03-05T14:07:00+03:00", "05.03.2025 11:07"},
        {"2025-03-05T23:30:00-01:00", "06.03.2025 00:30"},
        {"", ""},
        {"yesterday", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BillingFormat::operationDate(QString::fromUtf8(c.payDate)), QString::fromUtf8(c.shown)) << c.payDate;
}

TEST(BillingFormatTest, MethodNamesSummariesAndDescriptionsFollowTheLanguage)
{
    PaymentModel system;
    // The four methods cover both names present, the English one missing, the Russian one missing,
    // and both missing. The last must leave no trace in the summary, not even a trailing comma.
    system.methods = {method(1, "Card", "Карта"), method(2, "", "СБП"), method(3, "Crypto", ""), method(4, "", "")};
    EXPECT_EQ(BillingFormat::methodsSummary(system, QStringLiteral("en")), QStringLiteral("Card, СБП, Crypto"));
    EXPECT_EQ(BillingFormat::methodsSummary(system, QStringLiteral("ru")), QStringLiteral("Карта, СБП, Crypto"));
    // A system without methods joins an empty list, which gives an empty text.
    EXPECT_EQ(BillingFormat::methodsSummary(PaymentModel(), QStringLiteral("en")), QString());

    // Names have no fallback; descriptions fall back to the other language.
    EXPECT_EQ(BillingFormat::methodName(system.methods[1], QStringLiteral("en")), QString());
    EXPECT_EQ(BillingFormat::methodName(system.methods[1], QStringLiteral("ru")), QStringLiteral("СБП"));
    // A code that is neither "en" nor "ru" takes the Russian branch.
    EXPECT_EQ(BillingFormat::methodName(system.methods[0], QStringLiteral("de")), QStringLiteral("Карта"));
    // The descriptions are filled in two steps. With the Russian one alone, a request for English
    // has to fall back; once both are there, each language must get its own.
    PaymentMethodModel described = method(5, "Card", "Карта");
    described.descriptionRu = QStringLiteral("Без комиссии");
    EXPECT_EQ(BillingFormat::methodDescription(described, QStringLiteral("en")), QStringLiteral("Без комиссии"));
    described.descriptionEn = QStringLiteral("No fee");
    EXPECT_EQ(BillingFormat::methodDescription(described, QStringLiteral("en")), QStringLiteral("No fee"));
    EXPECT_EQ(BillingFormat::methodDescription(described, QStringLiteral("ru")), QStringLiteral("Без комиссии"));
}

TEST(BillingFormatTest, LogosAndIconsPreferTheirOwnPath)
{
    // The second logo path is set after the first has been checked, so the last comparison shows
    // that it takes over even though the first is still there.
    PaymentModel system;
    system.logoPath = QStringLiteral("/a.svg");
    EXPECT_EQ(BillingFormat::systemLogoPath(system), QStringLiteral("/a.svg"));
    system.logoPath2 = QStringLiteral("/b.svg");
    EXPECT_EQ(BillingFormat::systemLogoPath(system), QStringLiteral("/b.svg"));

    // Icons are filled the other way round: iconPath2 serves while it is alone, and iconPath wins
    // as soon as it is set.
    PaymentMethodModel icon;
    icon.iconPath2 = QStringLiteral("/two.png");
    EXPECT_EQ(BillingFormat::methodIconPath(icon), QStringLiteral("/two.png"));
    icon.iconPath = QStringLiteral("/one.png");
    EXPECT_EQ(BillingFormat::methodIconPath(icon), QStringLiteral("/one.png"));
}

TEST(BillingFormatTest, ImagePathsResolveAgainstTheApiHost)
{
    // The base carries a path, a query and a fragment, so the expected addresses show that only
    // its scheme and host are used. A path without a leading slash also resolves from the root of
    // the host, not below the API's path.
    const QString apiBaseUrl = QStringLiteral("https://api.example.test/api/web/v1/1?x=1#top");
    const struct {
        const char *path;
        const char *url;
    } cases[] = {
        {"", ""},
        {"/img/logo.svg", "https://api.example.test/img/logo.svg"},
        {"img/logo.svg", "https://api.example.test/img/logo.svg"},
        {"https://cdn.example.test/a.png", "https://cdn.example.test/a.png"},
        {"http://cdn.example.test/a.png", "http://cdn.example.test/a.png"},
        {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
        // Pictures load over the web only.
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(serverImageUrl(apiBaseUrl, QString::fromUtf8(c.path)), QString::fromUtf8(c.url)) << c.path;
}

TEST(BillingFormatTest, ReferralLinksOnTheControlPanelAreLeftOut)
{
    // The host is passed in, so the result does not depend on the build's settings.
    const BillingFormat format(QStringLiteral("panel.example.test"));
    const QStringList links{QStringLiteral("https://example.test/?ref=abc"),
                            QStringLiteral("https://panel.example.test/signup?ref=abc"),
                            QStringLiteral("https://PANEL.example.test/x"), QStringLiteral("not a link ::"),
                            QStringLiteral("https://blog.example.test/?ref=abc")};
    // The upper-case link is dropped too, since hosts are compared without regard to case. The
    // text that is no link is kept, and the remaining links stay in their order.
    EXPECT_EQ(format.shownReferralLinks(links),
              (QStringList{QStringLiteral("https://example.test/?ref=abc"), QStringLiteral("not a link ::"),
                           QStringLiteral("https://blog.example.test/?ref=abc")}));
    // The site's name in the note comes from the build settings, so only the parts known here are
    // checked: the panel's host and the parameter "ref".
    EXPECT_TRUE(format.referralHelp(QStringLiteral("en")).contains(QStringLiteral("panel.example.test")));
    EXPECT_TRUE(format.referralHelp(QStringLiteral("ru")).contains(QStringLiteral("ref")));
}

TEST(BillingFormatTest, CouponNoteInBothLanguages)
{
    // Zero is written out like any other number; the note has no special text for it.
    EXPECT_EQ(BillingFormat::couponNote(0, QStringLiteral("en")),
              QStringLiteral("A new user who uses your coupon will receive a 0% discount and become your referral."));
    EXPECT_EQ(BillingFormat::couponNote(15, QStringLiteral("ru")),
              QStringLiteral("Новый пользователь, который воспользуется вашим купоном, получит скидку 15% и станет вашим "
                             "рефералом."));
}

TEST(BillingFormatTest, CouponRows)
{
    // Flattens each row to "text|create|copy" so that a whole list compares in one line:
    // "B2|+|copy" is a coupon with both controls, "A1||copy" one that can only be copied.
    const auto summary = [](const QVariantList &rows) {
        QStringList out;
        for (const QVariant &row : rows) {
            const QVariantMap map = row.toMap();
            out << QStringLiteral("%1|%2|%3")
                       .arg(map.value(QStringLiteral("text")).toString(),
                            map.value(QStringLiteral("create")).toBool() ? QStringLiteral("+") : QString(),
                            map.value(QStringLiteral("copy")).toBool() ? QStringLiteral("copy") : QString());
        }
        return out;
    };
    const QStringList two{QStringLiteral("A1"), QStringLiteral("B2")};
    // No coupon yet: one empty row to create the first, nothing to copy.
    EXPECT_EQ(summary(BillingFormat::couponRows({}, true)), QStringList{QStringLiteral("|+|")});
    // Without the right to create, an empty list gets no placeholder row.
    EXPECT_EQ(summary(BillingFormat::couponRows({}, false)), QStringList());
    // The right to create puts the plus on the last row alone; without it, as in the next check,
    // the same rows carry none.
    EXPECT_EQ(summary(BillingFormat::couponRows(two, true)),
              (QStringList{QStringLiteral("A1||copy"), QStringLiteral("B2|+|copy")}));
    EXPECT_EQ(summary(BillingFormat::couponRows(two, false)),
              (QStringList{QStringLiteral("A1||copy"), QStringLiteral("B2||copy")}));
}
