/*
 * Gives the billing models their readable text and their hashes. Each toString lists the fields
 * under their names through EntityText, and each qHash folds the same fields into a seed through
 * one shared helper. The hashes cover the fields that the defaulted equality compares, so equal
 * models hash alike and can be used in a QSet or as keys. Equality picks up a new field by itself;
 * the text and the hash have to be extended by hand.
 */
#include "feature_billing/domain/entities/billing_models.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

#include <type_traits>

namespace tervane::billing {

using domain::EntityText;

namespace {
// Mixes one value into a running seed. The global qHash has to be brought in, because the
// overloads in this namespace would hide it for built-in and Qt types; models nested as fields are
// found through their own namespace.
template<typename T>
size_t combine(size_t seed, const T &value)
{
    using ::qHash;
    size_t hash = 0;
    // A bool is hashed as the int 0 or 1, which settles the overload to use.
    if constexpr (std::is_same_v<T, bool>)
        hash = qHash(static_cast<int>(value), 0);
    else
        hash = qHash(value, 0);
    // The added constant and the shifted seed make position count, so swapping two fields' values
    // normally changes the result. With seed 0 and hash 0 the result is the constant, not 0.
    // Unsigned overflow just wraps around.
    return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Folds the fields from left to right, each step starting from the seed the last one left. The
// caller's seed enters first and so affects the whole hash.
template<typename... Fields>
size_t hashAll(size_t seed, const char *className, const Fields &...fields)
{
    // The class name goes in before the fields, so models of different types with the same field
    // values get different starting seeds.
    seed = combine(seed, QLatin1StringView(className));
    ((seed = combine(seed, fields)), ...);
    return seed;
}
} // namespace

// Amounts appear in units, not hundredths: a balance of 1250 hundredths and no partner balance
// reads "BalanceModel(balance: 12.5, partnerBalance: 0.0)".
QString BalanceModel::toString() const
{
    return EntityText("BalanceModel").field("balance", balance).field("partnerBalance", partnerBalance).str();
}

QString OperationModel::toString() const
{
    return EntityText("OperationModel")
        .field("id", id)
        .field("amount", amount)
        .field("paymentSystem", paymentSystem)
        .field("payDate", payDate)
        .str();
}

QString CouponModel::toString() const
{
    return EntityText("CouponModel").field("name", name).field("percent", percent).str();
}

QString CalcAmountModel::toString() const
{
    return EntityText("CalcAmountModel")
        .field("amount", amount)
        .field("initialAmount", initialAmount)
        .field("coupon", coupon)
        .field("id", id)
        .str();
}

QString PaymentMethodModel::toString() const
{
    return EntityText("PaymentMethodModel")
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

QString PaymentModel::toString() const
{
    return EntityText("PaymentModel")
        .field("name", name)
        .field("descriptionEn", descriptionEn)
        .field("descriptionRu", descriptionRu)
        .field("logoPath", logoPath)
        .field("logoPath2", logoPath2)
        .field("debug", debug)
        .field("methods", methods)
        .str();
}

QString PartnerCouponsModel::toString() const
{
    return EntityText("PartnerCouponsModel").field("coupons", coupons).field("canCreate", canCreate).str();
}

QString PartnerProgramInfoModel::toString() const
{
    return EntityText("PartnerProgramInfoModel")
        .field("totalIncome", totalIncome)
        .field("withdrawalsSum", withdrawalsSum)
        .field("lockedAmount", lockedAmount)
        .field("referralUrls", referralUrls)
        .field("rewardPercent", rewardPercent)
        .field("couponPercent", couponPercent)
        .str();
}

QString PricesModel::toString() const
{
    return EntityText("PricesModel")
        .field("quantity", quantity)
        .field("period", period)
        .field("periodPrice", periodPrice)
        .str();
}

QString GroupeInfoSubModel::toString() const
{
    return EntityText("GroupeInfoSubModel")
        .field("maxQuantity", maxQuantity)
        .field("periods", periods)
        .field("prices", prices)
        .field("type", type)
        .str();
}

size_t qHash(const BalanceModel &value, size_t seed)
{
    return hashAll(seed, "BalanceModel", value.balance, value.partnerBalance);
}

// The amount is hashed as text, in line with equality: "3.0" and "3.00" are different values here.
size_t qHash(const OperationModel &value, size_t seed)
{
    return hashAll(seed, "OperationModel", value.id, value.amount, value.paymentSystem, value.payDate);
}

size_t qHash(const CouponModel &value, size_t seed)
{
    return hashAll(seed, "CouponModel", value.name, value.percent);
}

// The coupon is hashed by its own qHash above, so a change to CouponModel's hash carries over to
// this one.
size_t qHash(const CalcAmountModel &value, size_t seed)
{
    return hashAll(seed, "CalcAmountModel", value.amount, value.initialAmount, value.coupon, value.id);
}

size_t qHash(const PaymentMethodModel &value, size_t seed)
{
    return hashAll(seed, "PaymentMethodModel", value.id, value.nameEn, value.nameRu, value.descriptionEn,
                   value.descriptionRu, value.iconPath, value.iconPath2, value.debug);
}

// The methods are hashed as a list, element by element, so their order matters, as it does for
// equality.
size_t qHash(const PaymentModel &value, size_t seed)
{
    return hashAll(seed, "PaymentModel", value.name, value.descriptionEn, value.descriptionRu, value.logoPath,
                   value.logoPath2, value.debug, value.methods);
}

size_t qHash(const PartnerCouponsModel &value, size_t seed)
{
    return hashAll(seed, "PartnerCouponsModel", value.coupons, value.canCreate);
}

size_t qHash(const PartnerProgramInfoModel &value, size_t seed)
{
    return hashAll(seed, "PartnerProgramInfoModel", value.totalIncome, value.withdrawalsSum, value.lockedAmount,
                   value.referralUrls, value.rewardPercent, value.couponPercent);
}

size_t qHash(const PricesModel &value, size_t seed)
{
    return hashAll(seed, "PricesModel", value.quantity, value.period, value.periodPrice);
}

// The enum is hashed by its integer value, so the result depends on the numbering of
// SubscriptionType and should not be stored.
size_t qHash(const GroupeInfoSubModel &value, size_t seed)
{
    return hashAll(seed, "GroupeInfoSubModel", value.maxQuantity, value.periods, value.prices,
                   static_cast<int>(value.type));
}

} // namespace tervane::billing

#include "moc_billing_models.cpp"
