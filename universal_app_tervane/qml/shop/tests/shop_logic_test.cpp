// The buying and orders screens' texts and numbers, and the order-number copy control's guard.
#include "app/logic/billing/subscription_pricing.h"
#include "app/navigation/navigation_service.h"
#include "qml/shop/copy_order_id_state.h"
#include "qml/shop/shop_format.h"
#include "testing/support/fake_clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace tervane;
using billing::GroupeInfoSubModel;
using billing::Money;
using billing::PricesModel;
using shared::SubscriptionType;

namespace {

// Every relative end date in these tests is built from this moment, and the fake clock starts at
// it, so the expected time left does not depend on the day the tests run. Being UTC, its ISO text
// carries its zone, and the machine's own zone does not enter.
const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

// One price band: `quantity` is the pair {low, high}, and the price is for one proxy over `period`
// days.
PricesModel band(QList<qint64> quantity, qint64 period, qint64 hundredths)
{
    PricesModel price;
    price.quantity = std::move(quantity);
    price.period = period;
    // A hundredth is 10'000 millionths, so 125 becomes 1'250'000 millionths, which is $ 1.25.
    price.periodPrice = billing::UnitPrice::fromMillionths(hundredths * 10'000);
    return price;
}

// A product with the given periods and bands. Its limit of 2000 lies above every quantity asked of
// it below, so the limit itself decides none of the results.
GroupeInfoSubModel group(QList<qint64> periods, QList<PricesModel> prices, SubscriptionType type = SubscriptionType::ipv4)
{
    GroupeInfoSubModel result;
    result.maxQuantity = 2000;
    result.periods = std::move(periods);
    result.prices = std::move(prices);
    result.type = type;
    return result;
}

class ShopFormatTest : public ::testing::Test {
protected:
    // The test and the formatter share this one clock, so advancing it here moves the time the
    // formatter reads. It is declared before `format`, which is built from it.
    std::shared_ptr<tervane::testing::FakeClock> clock = std::make_shared<tervane::testing::FakeClock>(now);
    app::ShopFormat format{clock};
};

// The Russian day word follows the last digit, except that numbers ending in 11 to 14 take "дней":
// 21 gives "день" and 22 "дня", but 11 and 111 give "дней" although they end in 1.
TEST_F(ShopFormatTest, CardPeriodTakesTheShortestPeriodWithItsDayWord)
{
    struct Case {
        qint64 days;
        const char *russian;
        const char *english;
    };
    // English plurals follow English: only one day is "day".
    const Case cases[] = {{1, "1 день", "1 day"},     {5, "5 дней", "5 days"},    {11, "11 дней", "11 days"},
                          {14, "14 дней", "14 days"}, {21, "21 день", "21 days"}, {22, "22 дня", "22 days"},
                          {30, "30 дней", "30 days"}, {111, "111 дней", "111 days"}};
    for (const Case &c : cases) {
        // The second period is 100 days longer, so a text made from the wrong one cannot match:
        // for 21 days the list is {21, 121}.
        const auto g = group({c.days, c.days + 100}, {});
        EXPECT_EQ(format.cardPeriodText(g, QStringLiteral("ru")), QString::fromUtf8(c.russian)) << c.days;
        EXPECT_EQ(format.cardPeriodText(g, QStringLiteral("en")), QString::fromUtf8(c.english)) << c.days;
    }
    // Without periods the text is empty rather than a count of zero days.
    EXPECT_EQ(format.cardPeriodText(group({}, {}), QStringLiteral("en")), QString());
}

TEST_F(ShopFormatTest, CardPriceIsOneBandOfTheShortestPeriodTimesTheQuantity)
{
    struct Case {
        const char *name;
        GroupeInfoSubModel group;
        qint64 quantity;
        qint64 hundredths;
    };
    // In the first case the 30-day band stands first, yet the 5-day one at 1.25 is used, as 5 is
    // the shortest period. Three proxies then cost 3 × 1.25 = 3.75. In the overlap, 2 lies in both
    // bands, and the earlier gives 2 × 2.00 = 4.00, not 2.00. Where no band or period fits, the
    // price is zero, not an error.
    const Case cases[] = {
        {"the band of the shortest period", group({5, 30}, {band({1, 9}, 30, 300), band({1, 9}, 5, 125)}), 1, 125},
        {"times the quantity", group({5}, {band({1, 9}, 5, 125)}), 3, 375},
        {"bands that start above one proxy", group({5}, {band({10, 99}, 5, 100)}), 1, 0},
        {"overlapping bands: the earlier wins", group({5}, {band({1, 50}, 5, 200), band({1, 9}, 5, 100)}), 2, 400},
        {"a group without bands", group({5, 30}, {}, SubscriptionType::mtproxy), 1, 0},
        {"a group without periods", group({}, {band({1, 9}, 5, 100)}), 1, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(format.cardPrice(c.group, c.quantity), Money::fromHundredths(c.hundredths)) << c.name;
}

TEST_F(ShopFormatTest, MoneyTexts)
{
    // Prices carry two digits after the point and no thousands separator: 5 hundredths are "0.05"
    // and 123450 are "1234.50".
    EXPECT_EQ(format.priceText(Money()), QStringLiteral("$ 0.00"));
    EXPECT_EQ(format.priceText(Money::fromHundredths(5)), QStringLiteral("$ 0.05"));
    EXPECT_EQ(format.priceText(Money::fromHundredths(123450)), QStringLiteral("$ 1234.50"));
    // The balance keeps its shortest form.
    EXPECT_EQ(format.balanceText(Money::fromHundredths(1250)), QStringLiteral("$ 12.5"));
    // A trailing zero is dropped, but one digit stays after the point, so zero is "0.0" and not
    // "0".
    EXPECT_EQ(format.balanceText(Money()), QStringLiteral("$ 0.0"));
    // A unit price of zero gives no text at all, unlike a zero amount, which reads "$ 0.00".
    EXPECT_EQ(format.unitPriceText(billing::UnitPrice()), QString());
    EXPECT_EQ(format.unitPriceText(billing::UnitPrice::fromMillionths(990'000)), QStringLiteral("$ 0.99"));
    // The percentage is cut, not rounded: 15.9 shows as 15, so the screen does not promise more
    // than is given.
    EXPECT_EQ(format.discountText(15.9, QStringLiteral("en")), QStringLiteral("Discount 15%"));
    EXPECT_EQ(format.discountText(20, QStringLiteral("ru")), QStringLiteral("Скидка 20%"));
}

TEST_F(ShopFormatTest, ProductTypeTexts)
{
    EXPECT_EQ(format.typeProtocols(SubscriptionType::ipv6), QStringLiteral("HTTP / SOCKS5"));
    EXPECT_EQ(format.typeProtocols(SubscriptionType::mtproxy), QStringLiteral("MTProto"));
    EXPECT_EQ(format.typeDisplayName(SubscriptionType::ipv4vip), QStringLiteral("IPv4 Индивидуальные"));
    EXPECT_EQ(format.typeIcon(SubscriptionType::mtproxy), QStringLiteral("assets/icons/telegram.svg"));
    EXPECT_EQ(format.typeTitle(SubscriptionType::ipv4, QStringLiteral("en")), QStringLiteral("Used by up to 3 users"));
    // The placeholder has no periods, so its card period text is empty, as in the period test
    // above.
    const auto placeholder = format.placeholderGroup();
    EXPECT_EQ(placeholder.maxQuantity, 1000);
    EXPECT_EQ(placeholder.type, SubscriptionType::ipv4);
    EXPECT_TRUE(placeholder.periods.isEmpty());
}

// Both numbers decide together: 1 with 4 and 2 with 6 have names of their own, while the crossed
// pairs and the zeros fall back to the shared name, which is the same in both languages.
TEST_F(ShopFormatTest, OrderTypeComesFromTheAddressKindAndFamily)
{
    struct Case {
        qint64 ipType;
        qint64 ipVersion;
        const char *english;
        const char *russian;
    };
    const Case cases[] = {{1, 4, "IPv4 Dedicated", "IPv4 Индивидуальные"},
                          {2, 6, "IPv6 / 32", "IPv6 / 32"},
                          {1, 6, "IPv4 Shared", "IPv4 Shared"},
                          {2, 4, "IPv4 Shared", "IPv4 Shared"},
                          {0, 0, "IPv4 Shared", "IPv4 Shared"}};
    for (const Case &c : cases) {
        EXPECT_EQ(format.orderTypeName(c.ipType, c.ipVersion, QStringLiteral("en")), QString::fromUtf8(c.english));
        EXPECT_EQ(format.orderTypeName(c.ipType, c.ipVersion, QStringLiteral("ru")), QString::fromUtf8(c.russian));
    }
}

TEST_F(ShopFormatTest, OrderDatesAndTimeLeft)
{
    EXPECT_EQ(format.orderDateText(QStringLiteral("2025-12-01T10:30:00")), QStringLiteral("01.12.2025 10:30"));
    EXPECT_EQ(format.orderDateText(QString()), QString());

    // 2 × 24 + 5 = 53 hours and one minute ahead. The spare minute keeps the result off the edge
    // of an hour, and the text drops it.
    const QString inTwoDays = now.addSecs((2 * 24 + 5) * 3600 + 60).toString(Qt::ISODate);
    EXPECT_EQ(format.remainingText(inTwoDays, QStringLiteral("en")), QStringLiteral("2 days 5 hours"));
    EXPECT_EQ(format.remainingText(inTwoDays, QStringLiteral("ru")), QStringLiteral("2 дня 5 часов"));
    // After 48 hours the same end date is 5 hours and a minute away; the day part stays in the
    // text as 0.
    clock->advance(std::chrono::hours(48));
    EXPECT_EQ(format.remainingText(inTwoDays, QStringLiteral("en")), QStringLiteral("0 days 5 hours"));

    // Only full days count: this span is one minute short of 30 days and gives 29.
    EXPECT_EQ(format.periodDaysText(QStringLiteral("2025-12-01T10:30:00"), QStringLiteral("2025-12-31T10:29:00")),
              QStringLiteral("29"));
    // If either date is missing or unreadable there is no number to show, so the text is empty.
    EXPECT_EQ(format.periodDaysText(QStringLiteral("2025-12-01T10:30:00"), QString()), QString());
    EXPECT_EQ(format.periodDaysText(QStringLiteral("yesterday"), QStringLiteral("2025-12-31T10:29:00")), QString());
}

TEST_F(ShopFormatTest, TheTimeLeftOfAnEndDateThatIsPastMalformedOrFarAway)
{
    struct Case {
        const char *name;
        QString dateEnd;
        const char *english;
        const char *russian;
    };
    // A missing date reads as zero time left, while a past or unreadable one gives no text. The
    // far date is 36'500 × 86'400 = 3'153'600'000 seconds away, more than a signed 32-bit count
    // holds. The last case checks the singular words in both languages.
    const Case cases[] = {
        {"past", now.addSecs(-60).toString(Qt::ISODate), "", ""},
        {"no end date: nothing left", QString(), "0 days 0 hours", "0 дней 0 часов"},
        {"malformed: no text, never zero", QStringLiteral("31.12.2026"), "", ""},
        {"garbage", QStringLiteral("soon"), "", ""},
        {"far future", now.addDays(36'500).addSecs(3 * 3600 + 60).toString(Qt::ISODate), "36500 days 3 hours",
         "36500 дней 3 часа"},
        {"one day one hour", now.addSecs(25 * 3600 + 60).toString(Qt::ISODate), "1 day 1 hour", "1 день 1 час"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format.remainingText(c.dateEnd, QStringLiteral("en")), QString::fromUtf8(c.english));
        EXPECT_EQ(format.remainingText(c.dateEnd, QStringLiteral("ru")), QString::fromUtf8(c.russian));
    }
}

TEST_F(ShopFormatTest, UnitPricesStayExactAndOnlyTotalsAreRoundedHalfUp)
{
    struct Case {
        double wirePrice;
        qint64 quantity;
        const char *unitText;
        const char *totalText;
    };
    // Rounding comes after the multiplication: 0.005 × 3 = 0.015 becomes 0.02, while a unit price
    // rounded first would give 0.03. Likewise 0.035 × 1000 is 35.00 and not 40.00. Unit prices
    // keep all their digits, with at least two after the point, as 1.5 shows.
    const Case cases[] = {
        {0.035, 1000, "$ 0.035", "$ 35.00"},
        {0.005, 3, "$ 0.005", "$ 0.02"},
        {1.5, 1, "$ 1.50", "$ 1.50"},
        {0.123456, 1, "$ 0.123456", "$ 0.12"},
        {0.0049, 1, "$ 0.0049", "$ 0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wirePrice);
        // One period and one band from 1 to 2000 hold every quantity above, so `cardPrice`, which
        // picks the shortest period itself, must land on the same price as the calls that name 30
        // days.
        const billing::GroupeInfoSubModel priced{
            .maxQuantity = 2000,
            .periods = {30},
            .prices = {PricesModel{.quantity = {1, 2000}, .period = 30, .periodPrice = billing::UnitPrice::fromUnits(c.wirePrice)}},
            .type = shared::SubscriptionType::ipv4};
        const auto unit = app::subscription_pricing::unitPrice(priced, 30, c.quantity);
        // The unit price is optional, absent when no band fits, so it has to be checked before it
        // is dereferenced below.
        ASSERT_TRUE(unit.has_value());
        EXPECT_EQ(format.unitPriceText(*unit), QString::fromUtf8(c.unitText));
        EXPECT_EQ(format.priceText(app::subscription_pricing::bandAmount(priced, 30, c.quantity)),
                  QString::fromUtf8(c.totalText));
        EXPECT_EQ(format.priceText(format.cardPrice(priced, c.quantity)), QString::fromUtf8(c.totalText));
    }
}

TEST_F(ShopFormatTest, OrderIdsPastThirtyTwoBitsAreShownAndCopiedWhole)
{
    // The first number is past the signed 32-bit range. The second is 2^53 + 1, the first whole
    // number a double cannot hold: passed through a script number, its last digit would turn from
    // 3 to 2. The id therefore goes to the screen as text.
    for (const qint64 id : {qint64(3'000'000'000), qint64(9'007'199'254'740'993)}) {
        domain::OrderModel order;
        order.id = id;
        const QString text = format.orderIdOf(order);
        EXPECT_EQ(text, QString::number(id));
        EXPECT_EQ(format.orderIdText(text), QStringLiteral("ID ") + QString::number(id));
    }
}

TEST_F(ShopFormatTest, OrderLabels)
{
    EXPECT_EQ(format.daysLabel(QStringLiteral("en")), QStringLiteral("Days"));
    EXPECT_EQ(format.daysLabel(QStringLiteral("ru")), QStringLiteral("Дней"));
    // An empty text has no first letter to raise and must come back empty.
    EXPECT_EQ(app::ShopFormat::upperFirst(QString()), QString());
    EXPECT_EQ(app::ShopFormat::upperFirst(QStringLiteral("a")), QStringLiteral("A"));
    EXPECT_EQ(format.orderIdText(QStringLiteral("4711")), QStringLiteral("ID 4711"));
    EXPECT_EQ(format.copiedMessage(QStringLiteral("4711"), QStringLiteral("en")), QStringLiteral("Copied “4711”"));
    EXPECT_EQ(format.copiedMessage(QStringLiteral("4711"), QStringLiteral("ru")), QStringLiteral("Скопировано ”4711”"));
}

TEST_F(ShopFormatTest, CountryRowsGroupConsecutiveInitials)
{
    // One entry in the shape `countryRows` reads: a code and an English name.
    const auto country = [](const char *code, const char *name) {
        return QVariantMap{{QStringLiteral("code"), QString::fromUtf8(code)}, {QStringLiteral("nameEn"), QString::fromUtf8(name)}};
    };
    // "at" stands at 0 and again at 3, and entry 4 has no name, which gives the repeated code and
    // the missing initial checked below.
    const QVariantList countries{country("at", "Austria"), country("au", "Australia"), country("de", "Germany"),
                                 country("at", "Austria again"), country("xx", ""), country("dk", "Denmark")};
    const QVariantList rows = format.countryRows(countries);
    // There is one row per entry, repeats and nameless ones included, so a row's index is also its
    // place in the list.
    ASSERT_EQ(rows.size(), countries.size());
    const auto at = [&rows](int i) { return rows.at(i).toMap(); };
    EXPECT_EQ(at(0).value(QStringLiteral("letter")).toString(), QStringLiteral("A"));
    EXPECT_EQ(at(1).value(QStringLiteral("letter")).toString(), QString());
    EXPECT_EQ(at(2).value(QStringLiteral("letter")).toString(), QStringLiteral("G"));
    // A repeated code shows the first country with it.
    EXPECT_EQ(at(3).value(QStringLiteral("country")).toInt(), 0);
    EXPECT_EQ(at(3).value(QStringLiteral("letter")).toString(), QStringLiteral("A"));
    // An empty name has no initial; the next row starts a group again.
    EXPECT_EQ(at(4).value(QStringLiteral("letter")).toString(), QString());
    EXPECT_EQ(at(5).value(QStringLiteral("letter")).toString(), QStringLiteral("D"));
    EXPECT_TRUE(format.countryRows({}).isEmpty());
}

// The copy control with a real navigation service, on the formatter fixture's fake clock, so that
// the control's hold of 1.5 seconds and the confirmation's 3 seconds can be stepped exactly.
class CopyOrderIdStateTest : public ShopFormatTest {
protected:
    // It borrows the clock owned by the base fixture, which is destroyed later. `state` comes
    // after it and so goes first, while its pointer to the service still holds.
    app::NavigationService navigation{*clock};
    app::CopyOrderIdState state;

    // Every confirmation asked for so far: those shown and those waiting for the one before.
    [[nodiscard]] int confirmations()
    {
        // `serial` alone would miss a confirmation that waits in the queue: after a second copy at
        // 1.5 seconds it is still 1, with one waiting, which makes 2.
        return navigation.snackBars()->serial() + int(navigation.snackBars()->waitingCount());
    }
    // Text and duration are joined, so one comparison checks both: "Copied “4711”:3" is shown for
    // three seconds.
    [[nodiscard]] QString shownConfirmation()
    {
        const app::SnackBarQueue &bars = *navigation.snackBars();
        return bars.text() + QStringLiteral(":") + QString::number(bars.durationInSeconds());
    }

    void SetUp() override
    {
        // As when the window is up to show the confirmations.
        navigation.setRootViewAttached(true);
        state.setFormat(&format);
        state.setNavigation(&navigation);
    }
};

TEST_F(CopyOrderIdStateTest, ATapWithinOneAndAHalfSecondsCopiesNothing)
{
    // A known other text first, so that the copy is seen to replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    state.copy(QStringLiteral("4711"), QStringLiteral("en"));
    EXPECT_TRUE(state.isBusy());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4711"));
    EXPECT_EQ(shownConfirmation(), QStringLiteral("Copied “4711”:3"));
    EXPECT_EQ(confirmations(), 1);

    // Changed behind the control's back: if the ignored tap copied after all, this text would be
    // gone.
    QGuiApplication::clipboard()->setText(QStringLiteral("other"));
    // One millisecond before the hold ends; the single millisecond below then frees the control at
    // exactly 1500.
    clock->advance(std::chrono::milliseconds(1499));
    state.copy(QStringLiteral("4711"), QStringLiteral("en"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("other"));
    EXPECT_EQ(confirmations(), 1);

    clock->advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(state.isBusy());
    state.copy(QStringLiteral("4711"), QStringLiteral("ru"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4711"));
    EXPECT_EQ(confirmations(), 2);
    // The first confirmation's three seconds end; the second shows.
    clock->advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(shownConfirmation(), QStringLiteral("Скопировано ”4711”:3"));
}

TEST_F(CopyOrderIdStateTest, AControlThatGoesWhileBusyLeavesNoTimerBehind)
{
    // Held by pointer so that it can be destroyed in the middle of its hold.
    auto control = std::make_unique<app::CopyOrderIdState>();
    control->setFormat(&format);
    control->setNavigation(&navigation);
    control->copy(QStringLiteral("1"), QStringLiteral("en"));
    // The control's release and the confirmation's own end.
    EXPECT_EQ(clock->pendingCount(), 2u);
    // Destroying the control must cancel its release timer, which would otherwise fire on an
    // object that is gone. The one left belongs to the confirmation.
    control.reset();
    EXPECT_EQ(clock->pendingCount(), 1u);
}

TEST_F(CopyOrderIdStateTest, WithoutAWayToConfirmTheControlIsFreeAtOnce)
{
    // With nowhere to show a confirmation, the text is still copied, but no hold begins, so the
    // next tap works at once.
    state.setNavigation(nullptr);
    state.copy(QStringLiteral("7"), QStringLiteral("en"));
    EXPECT_FALSE(state.isBusy());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
}

} // namespace

