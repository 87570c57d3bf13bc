// The data layer's JSON readers that every web-API area and the billing package share.
#include "data/network/wire_json.h"
#include "data/settings/wire_fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace tervane::data {
namespace {

using shared::Json;

// Both limits are cast through Json in the cases below, because the two ends of the signed range
// are where a 64-bit reader is most likely to wrap or round.
constexpr qint64 kMaxInteger = std::numeric_limits<qint64>::max();
constexpr qint64 kMinInteger = std::numeric_limits<qint64>::min();

// Runs each value through both readers. They part only on a fraction: 12.9 gives 12 from
// integerPart, cut toward zero, and nothing from wholeNumber, while 12.0 gives 12 from both.
TEST(WireJsonNumbers, IntegerPartAndWholeNumberKeepTo64BitsAndToNumbers)
{
    // 9.3e18 is finite but just above the signed maximum of about 9.22e18, so it checks the range
    // test itself, where 1e300 is far outside. Text, booleans, null and arrays give nothing
    // instead of being converted.
    const struct {
        Json value;
        std::optional<qint64> integerPart;
        std::optional<qint64> wholeNumber;
    } cases[] = {
        {12, 12, 12},
        {-7, -7, -7},
        {Json(quint64(kMaxInteger)), kMaxInteger, kMaxInteger},
        {Json(kMinInteger), kMinInteger, kMinInteger},
        // Unsigned past the signed range must not wrap to a negative number.
        {Json(std::numeric_limits<quint64>::max()), std::nullopt, std::nullopt},
        {Json(quint64(kMaxInteger) + 1), std::nullopt, std::nullopt},
        {12.0, 12, 12},
        {12.9, 12, std::nullopt},
        {-12.9, -12, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {-1e300, std::nullopt, std::nullopt},
        {9.3e18, std::nullopt, std::nullopt},
        {"12", std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
        {Json::array({1}), std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(integerPart(c.value), c.integerPart) << c.value.dump();
        EXPECT_EQ(wholeNumber(c.value), c.wholeNumber) << c.value.dump();
    }
}

// Reads the same keys through both readers. They agree on 5.7, which becomes 5, and split on a
// number that is too large and on text.
TEST(WireJsonNumbers, FieldAndQueryReadersAgreeOnNumbersAndDifferOnlyInHowTheyFail)
{
    const Json object = {{"small", 5.7}, {"huge", std::numeric_limits<quint64>::max()}, {"text", "12"}, {"none", nullptr}};
    EXPECT_EQ(optionalInteger(object, "small"), 5);
    EXPECT_EQ(queryInteger(object, "small"), 5);
    EXPECT_EQ(optionalInteger(object, "none"), std::nullopt);
    EXPECT_EQ(optionalInteger(object, "absent"), std::nullopt);
    // A wire field fails the answer; a query parameter is only left out.
    EXPECT_THROW((void)optionalInteger(object, "huge"), WireFormatError);
    EXPECT_EQ(queryInteger(object, "huge"), std::nullopt);
    EXPECT_THROW((void)optionalInteger(object, "text"), WireFormatError);
    // Digits held as text are a number to the query reader, while optionalInteger refuses them by
    // JSON type.
    EXPECT_EQ(queryInteger(object, "text"), 12);
}

// A minimal element type for the list readers. A missing name becomes an empty string, but a name
// that is not text still throws from optionalText. Equality is needed to compare whole lists.
struct Named {
    QString name;
    static Named fromJson(const Json &json) { return Named{optionalText(json, "name").value_or(QString())}; }
    bool operator==(const Named &) const = default;
};

TEST(WireJsonLists, ReadEveryObjectInOrderAndRefuseAnythingElse)
{
    const Json list = Json::array({{{"name", "a"}}, {{"name", "b"}}});
    EXPECT_EQ(objectList<Named>(list, "the answer", &Named::fromJson), (QList<Named>{{"a"}, {"b"}}));
    EXPECT_TRUE(objectList<Named>(Json::array(), "the answer", &Named::fromJson).isEmpty());

    // Json() is null, which jsonTypeName words as "no body" for a whole answer. In the mixed list
    // the first element is read before the number 2 stops the loop, and the partial list is lost
    // with the exception.
    const struct {
        const char *name;
        Json answer;
        const char *reason;
    } refused[] = {
        {"an object", Json{{"name", "a"}}, "Expected a JSON array in the answer, got object"},
        {"no body", Json(), "Expected a JSON array in the answer, got no body"},
        {"a number among objects", Json::array({{{"name", "a"}}, 2}), "Expected JSON objects in the answer, got number"},
        {"a list of lists", Json::array({Json::array()}), "Expected JSON objects in the answer, got array"},
    };
    for (const auto &c : refused) {
        // A try block is used instead of EXPECT_THROW because the wording of the error is checked
        // as well as its type.
        try {
            (void)objectList<Named>(c.answer, "the answer", &Named::fromJson);
            // Without this line a case that is read successfully would pass unnoticed.
            ADD_FAILURE() << c.name << " was read";
        } catch (const WireFormatError &error) {
            EXPECT_STREQ(error.what(), c.reason) << c.name;
        }
    }
}

TEST(WireJsonLists, AListUnderAKeyMayBeOptionalOrRequired)
{
    const Json object = {{"items", Json::array({{{"name", "a"}}})}, {"none", nullptr}, {"text", "a"}};
    EXPECT_EQ(optionalObjectList<Named>(object, "items", &Named::fromJson), (QList<Named>{{"a"}}));
    EXPECT_EQ(requiredObjectList<Named>(object, "items", &Named::fromJson), (QList<Named>{{"a"}}));
    // Null and absent look alike after presentField, so both keys must give nothing from the
    // optional reader and an error from the required one.
    for (const char *key : {"none", "absent"}) {
        EXPECT_EQ(optionalObjectList<Named>(object, key, &Named::fromJson), std::nullopt) << key;
        EXPECT_THROW((void)requiredObjectList<Named>(object, key, &Named::fromJson), WireFormatError) << key;
    }
    // A value that is present but of the wrong type is an error even for the optional reader:
    // presentField returns the text and objectList refuses it.
    EXPECT_THROW((void)optionalObjectList<Named>(object, "text", &Named::fromJson), WireFormatError);
    EXPECT_THROW((void)optionalObjectList<Named>(Json::array(), "items", &Named::fromJson), WireFormatError)
        << "a list is looked up in an object only";
}

} // namespace
} // namespace tervane::data
