/*
 * Reads the billing answers from JSON into plain structs and turns those structs back into JSON,
 * debug text and hash values. The fromJson readers work field by field through shared helpers, and
 * the first value of a wrong type throws, so a struct is either read whole or not at all. The
 * partner programme's figures are the exception: their helpers fall back to 0. Some structs keep
 * absent fields as empty optionals, others replace them with defaults while reading, and only the
 * first kind can still tell absence from zero or empty text. Amounts aren't rescaled here.
 */
#include "feature_billing/data/models/billing_data.h"

#include "data/network/wire_json.h"
#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

#include <cmath>
#include <string>

namespace tervane::billing {

using data::hashFields;
using data::optionalFlag;
using data::optionalInteger;
using data::optionalText;
using data::optionalToJson;
using data::presentField;
using data::WireFormatError;
using domain::EntityText;
using shared::Json;

namespace {
// Strict reader: an absent or null key gives nothing, an integer or fraction gives a double, and
// anything else throws. Numeric text such as "25.00" is refused too; lenientReal is the reader
// that takes it.
std::optional<double> optionalReal(const Json &object, const char *key)
{
    const Json *value = presentField(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw WireFormatError(std::string("\"") + key + "\" is not a number but " + value->type_name());
    return value->get<double>();
}

// For fields where absent and empty mean the same; the difference is lost here.
QString text(const Json &object, const char *key)
{
    return optionalText(object, key).value_or(QString());
}

// An absent or null key gives an empty list, but one element that isn't text rejects the whole
// list, so no partial list gets out.
QStringList textList(const Json &object, const char *key)
{
    const Json *value = presentField(object, key);
    QStringList items;
    if (!value)
        return items;
    if (!value->is_array())
        throw WireFormatError(std::string("\"") + key + "\" is not a list but " + value->type_name());
    for (const auto &element : *value) {
        // Checked before the conversion, so that the error names the key and the type found.
        if (!element.is_string())
            throw WireFormatError(std::string("\"") + key + "\" holds " + element.type_name() + ", not text");
        items << shared::toQString(element);
    }
    return items;
}

// A number or numeric text; anything else, or text that is not a number, counts as 0.
double lenientReal(const Json &object, const char *key)
{
    const Json *value = presentField(object, key);
    if (!value)
        return 0;
    // Stays 0 for a flag, list or object, which match neither branch below.
    double number = 0;
    if (value->is_number()) {
        number = value->get<double>();
    } else if (value->is_string()) {
        bool ok = false;
        // Spaces around the number are allowed and the decimal sign is a point whatever the
        // locale: " 120.5 " gives 120.5, while "120,5" and empty text fail and count as 0.
        number = shared::toQString(*value).trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    return std::isfinite(number) ? number : 0;
}

// A number (its integer part) or integer text; anything else, "12.5" included, counts as 0.
qint64 lenientInteger(const Json &object, const char *key)
{
    const Json *value = presentField(object, key);
    if (!value)
        return 0;
    // A fraction is cut, not rounded: 15.9 gives 15. A number with no usable integer part gives 0.
    if (value->is_number())
        return data::integerPart(*value).value_or(0);
    if (value->is_string()) {
        bool ok = false;
        // Text must be a whole number within the qint64 range: " 15 " gives 15, and a value too
        // large for the type fails and counts as 0.
        const qint64 number = shared::toQString(*value).trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    return 0;
}

Json textListToJson(const QStringList &items)
{
    // Starts as an explicit array, because a default Json is null and an empty list would then be
    // written as null instead of [].
    Json array = Json::array();
    for (const auto &item : items)
        array.push_back(item.toStdString());
    return array;
}

// For lists of structs that have their own toJson; texts have none and go through textListToJson.
template<typename T>
Json listToJson(const QList<T> &items)
{
    Json array = Json::array();
    for (const auto &item : items)
        array.push_back(item.toJson());
    return array;
}
} // namespace

// Other keys of the answer are ignored. Both figures are kept as sent, although they differ in
// scale; BalanceDataMapper sorts that out.
BalanceData BalanceData::fromJson(const Json &json)
{
    return BalanceData{.balance = optionalReal(json, "balance"), .partnerBalance = optionalReal(json, "partner_balance")};
}

Json BalanceData::toJson() const
{
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    // Both keys are written even when a value is absent.
    return Json{{"balance", optionalToJson(balance)}, {"partner_balance", optionalToJson(partnerBalance)}};
}

// Labels are the C++ member names, not the wire keys, so this text can't be read back by fromJson.
QString BalanceData::toString() const
{
    return EntityText("BalanceData").field("balance", balance).field("partnerBalance", partnerBalance).str();
}

// The amount is expected as text and is kept character for character, so "25.00" doesn't lose its
// trailing zeros to a double.
OperationData OperationData::fromJson(const Json &json)
{
    return OperationData{
        .id = optionalInteger(json, "id"),
        .amount = optionalText(json, "amount"),
        .paymentSystem = optionalText(json, "payment_system"),
        .payDate = optionalText(json, "pay_date"),
    };
}

Json OperationData::toJson() const
{
    return Json{{"id", optionalToJson(id)},
                {"amount", optionalToJson(amount)},
                {"payment_system", optionalToJson(paymentSystem)},
                {"pay_date", optionalToJson(payDate)}};
}

QString OperationData::toString() const
{
    return EntityText("OperationData")
        .field("id", id)
        .field("amount", amount)
        .field("paymentSystem", paymentSystem)
        .field("payDate", payDate)
        .str();
}

CouponData CouponData::fromJson(const Json &json)
{
    return CouponData{.name = optionalText(json, "name"), .percent = optionalReal(json, "percent")};
}

Json CouponData::toJson() const
{
    return Json{{"name", optionalToJson(name)}, {"percent", optionalToJson(percent)}};
}

QString CouponData::toString() const
{
    return EntityText("CouponData").field("name", name).field("percent", percent).str();
}

// The coupon is the one nested object. Absent or null leaves it empty, while any other non-object
// fails the whole amount, even if the sums are fine.
CalcAmountData CalcAmountData::fromJson(const Json &json)
{
    std::optional<CouponData> coupon;
    if (const Json *value = presentField(json, "coupon")) {
        // Checked here so that the error names the coupon itself and not one of its fields.
        if (!value->is_object())
            throw WireFormatError(std::string("\"coupon\" is not an object but ") + value->type_name());
        coupon = CouponData::fromJson(*value);
    }
    return CalcAmountData{
        .amount = optionalReal(json, "amount"),
        .initialAmount = optionalReal(json, "initial_amount"),
        .coupon = coupon,
        .id = optionalInteger(json, "id"),
    };
}

Json CalcAmountData::toJson() const
{
    return Json{{"amount", optionalToJson(amount)},
                {"initial_amount", optionalToJson(initialAmount)},
                {"coupon", coupon ? coupon->toJson() : Json()},
                {"id", optionalToJson(id)}};
}

QString CalcAmountData::toString() const
{
    return EntityText("CalcAmountData")
        .field("amount", amount)
        .field("initialAmount", initialAmount)
        .field("coupon", coupon)
        .field("id", id)
        .str();
}

// Absent keys become 0, empty text or false at once, so the mapper can copy the fields directly.
PaymentMethodData PaymentMethodData::fromJson(const Json &json)
{
    return PaymentMethodData{
        .id = optionalInteger(json, "id").value_or(0),
        .nameEn = text(json, "name_en"),
        .nameRu = text(json, "name_ru"),
        .descriptionEn = text(json, "description_en"),
        .descriptionRu = text(json, "description_ru"),
        .iconPath = text(json, "icon_path"),
        .iconPath2 = text(json, "icon_path_2"),
        .debug = optionalFlag(json, "debug").value_or(false),
    };
}

// Writes the defaults out as real values: a method read without "icon_path_2" comes back with an
// empty text there, not without the key.
Json PaymentMethodData::toJson() const
{
    return Json{{"id", id},
                {"name_en", nameEn.toStdString()},
                {"name_ru", nameRu.toStdString()},
                {"description_en", descriptionEn.toStdString()},
                {"description_ru", descriptionRu.toStdString()},
                {"icon_path", iconPath.toStdString()},
                {"icon_path_2", iconPath2.toStdString()},
                {"debug", debug}};
}

QString PaymentMethodData::toString() const
{
    return EntityText("PaymentMethodData")
        .field("id", id)
        .field("nameEn", nameEn)
        .field("nameRu", nameRu)
        .field("descriptionEn", descriptionEn)
        .field("descriptionRu", descriptionRu)
        .field("iconPath", iconPath)
        .field("iconPath2", iconPath2)
        .field("debug", debug)
        .str();
}

// Keeps absence visible: a missing "methods" key stays an empty optional, distinct from an empty
// list, until PaymentDataMapper merges the two. The elements are read by
// PaymentMethodData::fromJson, so a wrong type inside one method fails the whole payment system.
PaymentData PaymentData::fromJson(const Json &json)
{
    return PaymentData{
        .name = optionalText(json, "name"),
        .descriptionEn = optionalText(json, "description_en"),
        .descriptionRu = optionalText(json, "description_ru"),
        .logoPath = optionalText(json, "logo_path"),
        .logoPath2 = optionalText(json, "logo_path_2"),
        .debug = optionalFlag(json, "debug"),
        .methods = data::optionalObjectList<PaymentMethodData>(json, "methods", &PaymentMethodData::fromJson),
    };
}

Json PaymentData::toJson() const
{
    return Json{{"name", optionalToJson(name)},
                {"description_en", optionalToJson(descriptionEn)},
                {"description_ru", optionalToJson(descriptionRu)},
                {"logo_path", optionalToJson(logoPath)},
                {"logo_path_2", optionalToJson(logoPath2)},
                {"debug", optionalToJson(debug)},
                {"methods", data::optionalListToJson(methods)}};
}

QString PaymentData::toString() const
{
    return EntityText("PaymentData")
        .field("name", name)
        .field("descriptionEn", descriptionEn)
        .field("descriptionRu", descriptionRu)
        .field("logoPath", logoPath)
        .field("logoPath2", logoPath2)
        .field("debug", debug)
        .field("methods", methods)
        .str();
}

// A coupon without an id or value is still accepted, as id 0 or empty text.
PartnerCouponData PartnerCouponData::fromJson(const Json &json)
{
    return PartnerCouponData{.id = optionalInteger(json, "id").value_or(0), .value = text(json, "value")};
}

Json PartnerCouponData::toJson() const
{
    return Json{{"id", id}, {"value", value.toStdString()}};
}

QString PartnerCouponData::toString() const
{
    return EntityText("PartnerCouponData").field("id", id).field("value", value).str();
}

// A missing list reads as no coupons, and a missing flag as not being allowed to create one.
PartnerCouponsData PartnerCouponsData::fromJson(const Json &json)
{
    return PartnerCouponsData{
        .coupons = data::optionalObjectList<PartnerCouponData>(json, "coupons", &PartnerCouponData::fromJson)
                       .value_or(QList<PartnerCouponData>()),
        .canCreate = optionalFlag(json, "can_create").value_or(false),
    };
}

Json PartnerCouponsData::toJson() const
{
    // The list is held directly and not as an optional, so it's written as [] when empty, never as
    // null.
    return Json{{"coupons", listToJson(coupons)}, {"can_create", canCreate}};
}

QString PartnerCouponsData::toString() const
{
    return EntityText("PartnerCouponsData").field("coupons", coupons).field("canCreate", canCreate).str();
}

// Lenient for numbers only: an income of "120.5" and one of 120.5 read the same, and an unreadable
// figure becomes 0 without failing the call. The referral links are still strict, so a list
// holding a number throws.
PartnerProgramInfoData PartnerProgramInfoData::fromJson(const Json &json)
{
    return PartnerProgramInfoData{
        .totalIncome = lenientReal(json, "partner_program_total_income"),
        .withdrawalsSum = lenientReal(json, "withdrawals_sum"),
        .lockedAmount = lenientReal(json, "locked_amount"),
        .referralUrls = textList(json, "referral_urls"),
        .rewardPercent = lenientInteger(json, "reward_percent"),
        .couponPercent = lenientInteger(json, "coupon_percent"),
    };
}

// Figures that came as text are written as numbers, so the output may differ from the answer
// received, though it reads back to the same values.
Json PartnerProgramInfoData::toJson() const
{
    return Json{{"partner_program_total_income", totalIncome},
                {"withdrawals_sum", withdrawalsSum},
                {"locked_amount", lockedAmount},
                {"referral_urls", textListToJson(referralUrls)},
                {"reward_percent", rewardPercent},
                {"coupon_percent", couponPercent}};
}

QString PartnerProgramInfoData::toString() const
{
    return EntityText("PartnerProgramInfoData")
        .field("totalIncome", totalIncome)
        .field("withdrawalsSum", withdrawalsSum)
        .field("lockedAmount", lockedAmount)
        .field("referralUrls", referralUrls)
        .field("rewardPercent", rewardPercent)
        .field("couponPercent", couponPercent)
        .str();
}

// The hashes below follow one pattern: the type name goes in first, to set apart different types
// with the same field values, then the fields that the defaulted == compares. Values that are
// equal must hash equally, so a field left out of == must be left out here as well.
size_t qHash(const BalanceData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("BalanceData"), value.balance, value.partnerBalance);
}

size_t qHash(const OperationData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("OperationData"), value.id, value.amount, value.paymentSystem,
                      value.payDate);
}

size_t qHash(const CouponData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("CouponData"), value.name, value.percent);
}

// Includes the nested coupon, so amounts that differ only in the coupon are hashed from different
// input.
size_t qHash(const CalcAmountData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("CalcAmountData"), value.amount, value.initialAmount, value.coupon,
                      value.id);
}

size_t qHash(const PaymentMethodData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("PaymentMethodData"), value.id, value.nameEn, value.nameRu,
                      value.descriptionEn, value.descriptionRu, value.iconPath, value.iconPath2, value.debug);
}

// Takes in the methods list as well, so the hash depends on the fields of the nested methods.
size_t qHash(const PaymentData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("PaymentData"), value.name, value.descriptionEn, value.descriptionRu,
                      value.logoPath, value.logoPath2, value.debug, value.methods);
}

size_t qHash(const PartnerCouponData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("PartnerCouponData"), value.id, value.value);
}

size_t qHash(const PartnerCouponsData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("PartnerCouponsData"), value.coupons, value.canCreate);
}

// The doubles are hashed as read; lenientReal lets no NaN through, so a struct from fromJson can
// be found again as a key.
size_t qHash(const PartnerProgramInfoData &value, size_t seed)
{
    return hashFields(seed, QStringLiteral("PartnerProgramInfoData"), value.totalIncome, value.withdrawalsSum,
                      value.lockedAmount, value.referralUrls, value.rewardPercent, value.couponPercent);
}

} // namespace tervane::billing
