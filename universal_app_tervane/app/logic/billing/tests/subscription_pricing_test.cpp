// Prices from bands, the quantity bounds and chips, and the order items of the buying form.
#include "app/logic/billing/subscription_pricing.h"

#include <gtest/gtest.h>

namespace tervane::app {
namespace {

using billing::GroupeInfoSubModel;
using billing::Money;
using billing::PricesModel;

// Checks the pure pricing functions against small hand-made price tables: which band prices a
// quantity, what the total is, which quantities are offered and how an order is written out. The
// tables are built from points made here, each with inclusive quantity bounds, a period and a unit
// price. A price is given in hundredths and stored in millionths, so 150 becomes 1,500,000. Totals
// are compared as Money in hundredths.
PricesModel point(qint64 low, qint64 high, qint64 period, qint64 hundredths)
{
    return PricesModel{.quantity = {low, high},
                       .period = period,
                       .periodPrice = billing::UnitPrice::fromMillionths(hundredths * 10'000)};
}

// Two bands for 30 days that overlap from 50 to 99, and one band for 90 days.
GroupeInfoSubModel bandedGroup()
{
    GroupeInfoSubModel group;
    group.type = shared::SubscriptionType::ipv4;
    group.maxQuantity = 1000;
    group.periods = {30, 90};
    // The order matters: 60 lies in both 30-day bands, and the expected 150 holds only while the 1
    // to 99 point stands before the 50 to 1000 one.
    group.prices = {point(1, 99, 30, 150), point(50, 1000, 30, 120), point(1, 1000, 90, 100)};
    return group;
}

struct BandCase {
    const char *name;
    qint64 period;
    qint64 quantity;
    // Empty when no band holds the quantity. The unit price must then be absent and the amount
    // zero.
    std::optional<qint64> unitHundredths;
};

class BandPriceTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandPriceTest, TheFirstPointOfThePeriodWhoseBandHoldsTheQuantityPrices)
{
    const BandCase &c = GetParam();
    const auto price = subscription_pricing::unitPrice(bandedGroup(), c.period, c.quantity);
    // An assertion that stops the test, because the check below dereferences the price and must
    // not run on an empty one.
    ASSERT_EQ(price.has_value(), c.unitHundredths.has_value());
    if (c.unitHundredths) {
        EXPECT_EQ(*price, billing::UnitPrice::fromMillionths(*c.unitHundredths * 10'000));
    }
    // For 60 units in 30 days this is 150 * 60 = 9000 hundredths; without a price the factor is 0.
    EXPECT_EQ(subscription_pricing::bandAmount(bandedGroup(), c.period, c.quantity),
              Money::fromHundredths(c.unitHundredths.value_or(0) * c.quantity));
}

// The names become part of the test names, so they must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    Bands, BandPriceTest,
    ::testing::Values(BandCase{"LowestEdge", 30, 1, 150}, BandCase{"UpperEdgeOfFirstBand", 30, 99, 150},
                      BandCase{"OverlapTakesTheEarlierPoint", 30, 60, 150},
                      BandCase{"FirstAfterTheFirstBand", 30, 100, 120}, BandCase{"UpperEdge", 30, 1000, 120},
                      BandCase{"OverTheLargestBand", 30, 1001, std::nullopt},
                      BandCase{"ZeroIsInNoBand", 30, 0, std::nullopt}, BandCase{"OtherPeriod", 90, 500, 100},
                      BandCase{"PeriodWithoutPoints", 60, 10, std::nullopt}),
    [](const ::testing::TestParamInfo<BandCase> &info) { return std::string(info.param.name); });

TEST(SubscriptionPricingTest, AmountsStayExactInHundredths)
{
    GroupeInfoSubModel group;
    group.prices = {point(1, 1000, 30, 10)};
    // 0.1 * 3 is 0.30000000000000004 in binary floating point.
    EXPECT_EQ(subscription_pricing::bandAmount(group, 30, 3), Money::fromHundredths(30));
}

TEST(SubscriptionPricingTest, TheMinimumIsTheSmallestBandStartOrOne)
{
    GroupeInfoSubModel group;
    EXPECT_EQ(subscription_pricing::quantityMinimum(group), 1);
    // The smallest start counts over every period and regardless of list order: 5 comes from the
    // 90-day point in the middle.
    group.prices = {point(10, 99, 30, 100), point(5, 9, 90, 100), point(100, 500, 30, 100)};
    EXPECT_EQ(subscription_pricing::quantityMinimum(group), 5);
}

TEST(SubscriptionPricingTest, ChipsLieBetweenTheBoundsAndEndWithTheMaximum)
{
    struct Case {
        qint64 minimum;
        qint64 maximum;
        QList<qint64> chips;
    };
    // From 60 to 300 the chip 50 falls below the minimum, 100 and 250 stay, and 300 is added as
    // the maximum. A maximum that is itself a chip, such as 2000, appears once.
    const QList<Case> cases{
        {1, 2000, {50, 100, 250, 500, 1000, 2000}},
        {60, 300, {100, 250, 300}},
        {1, 75, {50, 75}},
        {1, 5000, {50, 100, 250, 500, 1000, 2000, 5000}},
        {1, 20, {20}},
    };
    for (const Case &c : cases) {
        GroupeInfoSubModel group;
        group.maxQuantity = c.maximum;
        group.prices = {point(c.minimum, c.maximum, 30, 100)};
        EXPECT_EQ(subscription_pricing::quantityOptions(group), c.chips) << c.minimum << ".." << c.maximum;
    }
}

TEST(SubscriptionPricingTest, AnOrderItemKeepsItsKeyOrderAndSendsUnsetValuesAsNull)
{
    // The country stays unset and is written as null, whereas a coupon that is not given leaves
    // its key out altogether.
    subscription_pricing::OrderChoice choice;
    choice.quantity = 3;
    choice.period = 30;
    // Comparing the bytes rather than the parsed values also fixes the order of the keys.
    EXPECT_EQ(shared::toBytes(subscription_pricing::orderItem(shared::SubscriptionType::ipv4vip, choice)),
              R"({"quantity":3,"type":"dedicated_ipv4","country":null,"period":30})");

    choice.country = QStringLiteral("DE");
    EXPECT_EQ(shared::toBytes(subscription_pricing::orderItem(shared::SubscriptionType::mtproxy, choice,
                                                              QStringLiteral("SAVE10"))),
              R"({"quantity":3,"type":"mtproxy","country":"DE","period":30,"coupon":"SAVE10"})");
}

TEST(SubscriptionPricingTest, TheMtProxyKeyJoinsCountryPeriodAndQuantity)
{
    EXPECT_EQ(subscription_pricing::mtProxyKey(QStringLiteral("NL"), 30, 12), "NL:30:12");
}

} // namespace
} // namespace tervane::app
