/*
 * Checks the billing values without any network: exact money arithmetic and text, the step from
 * wire JSON through the data classes to the models, the price table parser and the payment
 * address. Most mapper checks run a JSON literal through fromJson and then toModel, and compare
 * the whole model, so a field that is absent in the JSON is checked for its default too. Input of
 * a wrong shape has to throw instead of giving a half-filled value. The tests share no state and
 * can run in any order.
 */
#include "data/network/wire_json.h"
#include "feature_billing/data/api/balance_api_service.h"
#include "feature_billing/data/data_sources/balance_remote_data_source.h"
#include "feature_billing/data/mappers/billing_data_mappers.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tervane::billing {
namespace {

using shared::Json;
using shared::SubscriptionType;

// Keeps the expected amounts in integers, so no expectation depends on a floating-point
// conversion: cents(1250) is 12.50 units.
Money cents(qint64 hundredths)
{
    return Money::fromHundredths(hundredths);
}

// Both comma and point separate decimals, outer blanks are ignored, and one side of the separator
// may be empty: ".5" is 50 hundredths and "10." is 1000. A lone point, a sign, an exponent, an
// inner blank, a third decimal or a second separator gives no value, and so does 1000000000000 for
// its size.
TEST(Money, ReadsTypedAmountsExactlyAndRefusesWhatIsNotAnAmount)
{
    const struct {
        const char *text;
        std::optional<qint64> hundredths;
    } cases[] = {
        {"10,5", 1050},  {" 7 ", 700},      {"0.29", 29},           {"10.", 1000},     {".5", 50},
        {"0", 0},        {"", std::nullopt}, {".", std::nullopt},    {"1.234", std::nullopt},
        {"-5", std::nullopt}, {"1e3", std::nullopt}, {"1.2.3", std::nullopt}, {"12 34", std::nullopt},
        {"1000000000000", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto parsed = Money::parseInput(QString::fromUtf8(c.text));
        // Both sides are optionals, so one comparison covers a wrong amount, a wrongly refused
        // text and a wrongly accepted one.
        EXPECT_EQ(parsed ? std::optional(parsed->hundredths()) : std::nullopt, c.hundredths) << c.text;
    }
}

// A trailing zero is dropped but one decimal stays: 1250 gives "12.5", 1200 gives "12.0". The zero
// in 1205 must survive as "12.05", and -50 must keep its sign although its whole part is 0.
TEST(Money, WritesTheShortestDecimalKeepingOneZero)
{
    EXPECT_EQ(cents(1250).toString(), "12.5");
    EXPECT_EQ(cents(1200).toString(), "12.0");
    EXPECT_EQ(cents(1234).toString(), "12.34");
    EXPECT_EQ(cents(1205).toString(), "12.05");
    EXPECT_EQ(cents(0).toString(), "0.0");
    EXPECT_EQ(cents(-50).toString(), "-0.5");
    // Sums stay exact where binary fractions would drift (0.1 + 0.2).
    EXPECT_EQ(Money::fromUnits(0.1) + Money::fromUnits(0.2), Money::fromUnits(0.3));
    // Wire figures may arrive as doubles; the 0.4 of a hundredth is lost. NaN, which has no
    // integer counterpart, becomes zero.
    EXPECT_EQ(Money::fromWireHundredths(1250.4), cents(1250));
    EXPECT_EQ(Money::fromUnits(std::nan("")), cents(0));
}

// Unlike toString, this form pads to two places: 5 hundredths is "0.05" and 750 is "7.50". With
// -505 the sign may appear only once, in front of the units.
TEST(Money, WritesTwoDecimalsExactly)
{
    const struct {
        qint64 hundredths;
        const char *text;
    } cases[] = {{0, "0.00"}, {1230, "12.30"}, {750, "7.50"}, {5, "0.05"}, {-505, "-5.05"}, {123456789, "1234567.89"}};
    for (const auto &c : cases)
        EXPECT_EQ(cents(c.hundredths).toTwoDecimals(), QString::fromLatin1(c.text)) << c.hundredths;
}

// The two balances differ in unit on the wire: balance 1250 is already in hundredths (12.50),
// while partner_balance 7 is in whole units and becomes 700 hundredths.
TEST(BillingMappers, ConvertHundredthsAndTakeOtherFiguresAsReceived)
{
    EXPECT_EQ(BalanceDataMapper::toModel(BalanceData::fromJson(Json{{"balance", 1250}, {"partner_balance", 7}})),
              (BalanceModel{.balance = cents(1250), .partnerBalance = cents(700)}));
    // An object without the known keys and no object at all both end as the default model, with
    // zero amounts.
    EXPECT_EQ(BalanceDataMapper::toModel(BalanceData::fromJson(Json{{"email", "a@b.c"}})), BalanceModel());
    EXPECT_EQ(BalanceDataMapper::toModel(std::nullopt), BalanceModel());

    const Json amount = Json::parse(
        R"({"amount": 4500, "initial_amount": 5000, "coupon": {"name": "SALE", "percent": 10}, "id": 3})");
    EXPECT_EQ(CalcAmountDataMapper::toModel(CalcAmountData::fromJson(amount)),
              (CalcAmountModel{.amount = cents(4500),
                               .initialAmount = cents(5000),
                               .coupon = {.name = "SALE", .percent = 10},
                               .id = 3}));
    // Without a coupon in the answer the model holds an empty coupon, not an optional, so readers
    // need no presence check.
    EXPECT_EQ(CalcAmountDataMapper::toModel(CalcAmountData::fromJson(Json{{"amount", 4500}})).coupon, CouponModel());

    // An operation's amount stays text, "-3.00" with its sign and zeros; the missing pay_date
    // becomes an empty string.
    const Json operation = Json::parse(R"({"id": 5, "amount": "-3.00", "payment_system": "Card"})");
    EXPECT_EQ(OperationDataMapper::toModel(OperationData::fromJson(operation)),
              (OperationModel{.id = 5, .amount = "-3.00", .paymentSystem = "Card", .payDate = ""}));

    // The second method has neither an id nor an English name, so its id must stay 0 and only
    // nameRu be set. A system without a methods key gets an empty list.
    const Json system = Json::parse(R"({"name": "Card", "methods": [{"id": 2, "name_en": "Visa"}, {"name_ru": "Мир"}]})");
    const PaymentModel payment = PaymentDataMapper::toModel(PaymentData::fromJson(system));
    EXPECT_EQ(payment.name, "Card");
    EXPECT_FALSE(payment.debug);
    ASSERT_EQ(payment.methods.size(), 2);
    EXPECT_EQ(payment.methods.at(0), (PaymentMethodModel{.id = 2, .nameEn = "Visa"}));
    EXPECT_EQ(payment.methods.at(1), (PaymentMethodModel{.nameRu = "Мир"}));
    EXPECT_TRUE(PaymentDataMapper::toModel(PaymentData::fromJson(Json{{"name", "X"}})).methods.isEmpty());

    // Only the coupon's value reaches the model, its id is dropped; a missing permission to create
    // counts as false.
    const Json coupons = Json::parse(R"({"coupons": [{"id": 3, "value": "ABC"}]})");
    EXPECT_EQ(PartnerCouponsDataMapper::toModel(PartnerCouponsData::fromJson(coupons)),
              (PartnerCouponsModel{.coupons = {"ABC"}, .canCreate = false}));
}

TEST(BillingMappers, ReadPartnerNumbersLeniently)
{
    const struct {
        Json value;
        qint64 percent;
        qint64 lockedHundredths;
    } cases[] = {
        {"15", 15, 1500},   {12.9, 12, 1290},   {"12.5", 0, 1250}, {true, 0, 0},
        {nullptr, 0, 0},    {"abc", 0, 0},      {Json::array(), 0, 0},
    };
    for (const auto &c : cases) {
        const Json info{{"reward_percent", c.value}, {"locked_amount", c.value}};
        const PartnerProgramInfoModel model = PartnerProgramInfoDataMapper::toModel(PartnerProgramInfoData::fromJson(info));
        EXPECT_EQ(model.rewardPercent, c.percent) << c.value.dump();
        EXPECT_EQ(model.lockedAmount, cents(c.lockedHundredths)) << c.value.dump();
    }
    // The leniency ends at the numbers: a list of addresses that holds a number is still refused.
    EXPECT_THROW((void)PartnerProgramInfoData::fromJson(Json{{"referral_urls", Json::array({1})}}),
                 data::WireFormatError);
}

// Here a type mismatch throws, even where a conversion seems obvious, such as the text "7" for an
// id or 1 for a flag.
TEST(BillingWireModels, FailOnWrongTypesAndRoundTrip)
{
    const char *wrong[] = {R"({"amount": 12})", R"({"id": "7"})", R"({"pay_date": false})"};
    for (const char *json : wrong)
        EXPECT_THROW((void)OperationData::fromJson(Json::parse(json)), data::WireFormatError) << json;
    EXPECT_THROW((void)BalanceData::fromJson(Json{{"balance", "12"}}), data::WireFormatError);
    EXPECT_THROW((void)CalcAmountData::fromJson(Json{{"coupon", "SALE"}}), data::WireFormatError);
    EXPECT_THROW((void)PaymentMethodData::fromJson(Json{{"debug", 1}}), data::WireFormatError);

    // Writing the data object and reading it back must give an equal object, including the fields
    // that the source JSON left out.
    const CalcAmountData amount = CalcAmountData::fromJson(Json::parse(R"({"amount": 1, "coupon": {"name": "A"}})"));
    EXPECT_EQ(CalcAmountData::fromJson(amount.toJson()), amount);
    EXPECT_EQ(amount.toJson().begin().key(), "amount");
    EXPECT_TRUE(BalanceData{.balance = 1.5}.toString().startsWith("BalanceData(balance: 1.5, partnerBalance: "));
    EXPECT_EQ(BalanceModel{.balance = cents(1250)}.toString(), "BalanceModel(balance: 12.5, partnerBalance: 0.0)");

    // Three entries go in and two stay: the first two are equal and must hash alike to merge,
    // while the band ending at 11 is a separate value.
    const QSet<PricesModel> prices{PricesModel{.quantity = {1, 10}, .period = 30},
                                   PricesModel{.quantity = {1, 10}, .period = 30},
                                   PricesModel{.quantity = {1, 11}, .period = 30}};
    EXPECT_EQ(prices.size(), 2);
}

// Rows are flattened into one price point per quantity band and period, in the order received. The
// group's periods are merged, sorted and freed of duplicates (30, 5, 5, 90 become 5, 30, 90), and
// maxQuantity is the largest upper bound, 50. An empty row list still yields a group, with
// defaults.
TEST(PriceTable, BuildsGroupsInTheAnswersOrderAndAddsTheFixedMtProxyGroup)
{
    const Json table = Json::parse(R"({
        "dedicated_ipv4": [{"quantity": [1, 10], "periods": [{"period": 30, "period_price": 2.5},
                                                             {"period": 5, "period_price": 1}]},
                           {"quantity": [11, 50], "periods": [{"period": 5, "period_price": 0.8},
                                                              {"period": 90, "period_price": 6}]}],
        "shared_ipv4": []})");
    const QList<GroupeInfoSubModel> groups = BalanceRemoteDataSource::parseSubscriptions(table);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.at(0).type, SubscriptionType::ipv4vip);
    EXPECT_EQ(groups.at(0).maxQuantity, 50);
    EXPECT_EQ(groups.at(0).periods, (QList<qint64>{5, 30, 90}));
    // One hundredth is 10,000 millionths, so 250 becomes 2,500,000 millionths, the unit price 2.5.
    const auto unitCents = [](qint64 hundredths) { return UnitPrice::fromMillionths(hundredths * 10'000); };
    const QList<PricesModel> expected{{{1, 10}, 30, unitCents(250)},
                                      {{1, 10}, 5, unitCents(100)},
                                      {{11, 50}, 5, unitCents(80)},
                                      {{11, 50}, 90, unitCents(600)}};
    EXPECT_EQ(groups.at(0).prices, expected);
    EXPECT_EQ(groups.at(1), (GroupeInfoSubModel{.type = SubscriptionType::ipv4}));
    // The answer has no mtproxy key, so a group with fixed limits and periods but no prices is
    // added at the end.
    EXPECT_EQ(groups.at(2),
              (GroupeInfoSubModel{.maxQuantity = 2000, .periods = {5, 30, 90, 360}, .type = SubscriptionType::mtproxy}));

    // When the answer brings its own mtproxy rows, they replace the fixed group: one group in all,
    // with the maximum 3 instead of 2000.
    const Json withMtProxy = Json::parse(R"({"mtproxy": [{"quantity": [1, 3], "periods": [{"period": 30,
        "period_price": 1}]}]})");
    const auto own = BalanceRemoteDataSource::parseSubscriptions(withMtProxy);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.at(0).maxQuantity, 3);
}

// One bad entry fails the whole table, so a caller never gets a partial list. The first case has a
// valid key before the unknown one; the others have a band with one bound, a bound given as text,
// a fractional period and a root that is not an object.
TEST(PriceTable, FailsWholeOnAnUnknownKeyOrABrokenEntry)
{
    const char *broken[] = {
        R"({"shared_ipv4": [], "shared_ipv6": []})",
        R"({"shared_ipv4": [{"quantity": [5], "periods": []}]})",
        R"({"shared_ipv4": [{"quantity": [1, "10"], "periods": []}]})",
        R"({"shared_ipv4": [{"quantity": [1, 10], "periods": [{"period": 2.5, "period_price": 1}]}]})",
        R"([])",
    };
    for (const char *json : broken)
        EXPECT_ANY_THROW((void)BalanceRemoteDataSource::parseSubscriptions(Json::parse(json))) << json;
    // The try block is there to compare the message, which EXPECT_THROW cannot do; FAIL is reached
    // only if nothing was thrown.
    try {
        (void)BalanceRemoteDataSource::mapKeyToType("shared_ipv6");
        FAIL();
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "Unknown subscription type: shared_ipv6");
    }
}

// For a "get" redirect on the develop flavor, field a replaces the value already in the query, c
// keeps its place and its %20, and b is appended. The production flavor returns the address as
// received.
TEST(PaymentUrl, MergesTheFormFieldsOnlyOnTheDevelopmentServer)
{
    const Json answer = Json::parse(R"({"redirect": {"url": "https://pay.test/go?a=1&c=x%20y",
        "fields": {"a": 2, "b": "x"}, "method": "get"}})");
    EXPECT_EQ(BalanceApiService::paymentUrl(answer, shared::Flavor::develop), "https://pay.test/go?a=2&c=x%20y&b=x");
    EXPECT_EQ(BalanceApiService::paymentUrl(answer, shared::Flavor::production), "https://pay.test/go?a=1&c=x%20y");

    // The method matters as well: a "post" redirect keeps its address unchanged even on the
    // develop flavor.
    Json post = answer;
    post["redirect"]["method"] = "post";
    EXPECT_EQ(BalanceApiService::paymentUrl(post, shared::Flavor::develop), "https://pay.test/go?a=1&c=x%20y");
    // A missing redirect, a url that is a number and a redirect that is plain text all throw, so
    // no empty address is returned.
    for (const char *json : {R"({})", R"({"redirect": {"url": 5}})", R"({"redirect": "https://x"})"})
        EXPECT_THROW((void)BalanceApiService::paymentUrl(Json::parse(json), shared::Flavor::production),
                     data::WireFormatError)
            << json;
}

} // namespace
} // namespace tervane::billing
