/*
 * Turns the wire structs into the entities of the domain layer. Missing fields are replaced by
 * zero, empty text or false, so past this point an absent value can't be told from a real zero or
 * empty one. This is also where raw amounts become Money, and the factory chosen for each field
 * fixes its scale. Nested values go through their own mappers: a calculated amount through the
 * coupon mapper, a payment system through the method mapper.
 */
#include "feature_billing/data/mappers/billing_data_mappers.h"

namespace tervane::billing {

// The scales differ within one answer: balance 125050 means 1250.50, but partner balance 7 means
// 7.00. Swapping the two factories would put a sum off by a factor of 100.
BalanceModel BalanceDataMapper::toModel(const std::optional<BalanceData> &data)
{
    if (!data)
        return {};
    return BalanceModel{
        .balance = Money::fromWireHundredths(data->balance.value_or(0)),
        .partnerBalance = Money::fromUnits(data->partnerBalance.value_or(0)),
    };
}

// The amount stays the server's text, such as "-12.50", and isn't turned into Money.
OperationModel OperationDataMapper::toModel(const std::optional<OperationData> &data)
{
    if (!data)
        return {};
    return OperationModel{
        .id = data->id.value_or(0),
        .amount = data->amount.value_or(QString()),
        .paymentSystem = data->paymentSystem.value_or(QString()),
        .payDate = data->payDate.value_or(QString()),
    };
}

CouponModel CouponDataMapper::toModel(const std::optional<CouponData> &data)
{
    if (!data)
        return {};
    return CouponModel{.name = data->name.value_or(QString()), .percent = data->percent.value_or(0)};
}

CalcAmountModel CalcAmountDataMapper::toModel(const std::optional<CalcAmountData> &data)
{
    if (!data)
        return {};
    // Both amounts are in hundredths, so 4500 against 5000 is 45.00 against 50.00. An absent
    // coupon is passed on as it is, and its mapper answers with a default CouponModel.
    return CalcAmountModel{
        .amount = Money::fromWireHundredths(data->amount.value_or(0)),
        .initialAmount = Money::fromWireHundredths(data->initialAmount.value_or(0)),
        .coupon = CouponDataMapper::toModel(data->coupon),
        .id = data->id.value_or(0),
    };
}

PaymentMethodModel PaymentMethodDataMapper::toModel(const std::optional<PaymentMethodData> &data)
{
    if (!data)
        return {};
    // No fallbacks are needed here: PaymentMethodData::fromJson has already put defaults in place
    // of absent keys.
    return PaymentMethodModel{
        .id = data->id,
        .nameEn = data->nameEn,
        .nameRu = data->nameRu,
        .descriptionEn = data->descriptionEn,
        .descriptionRu = data->descriptionRu,
        .iconPath = data->iconPath,
        .iconPath2 = data->iconPath2,
        .debug = data->debug,
    };
}

PaymentModel PaymentDataMapper::toModel(const std::optional<PaymentData> &data)
{
    if (!data)
        return {};
    QList<PaymentMethodModel> methods;
    // An absent list gives no methods, the same as an empty one; otherwise the server's order is
    // kept.
    for (const auto &method : data->methods.value_or(QList<PaymentMethodData>()))
        methods.append(PaymentMethodDataMapper::toModel(method));
    return PaymentModel{
        .name = data->name.value_or(QString()),
        .descriptionEn = data->descriptionEn.value_or(QString()),
        .descriptionRu = data->descriptionRu.value_or(QString()),
        .logoPath = data->logoPath.value_or(QString()),
        .logoPath2 = data->logoPath2.value_or(QString()),
        .debug = data->debug.value_or(false),
        .methods = methods,
    };
}

PartnerCouponsModel PartnerCouponsDataMapper::toModel(const std::optional<PartnerCouponsData> &data)
{
    if (!data)
        return {};
    // Only the code text survives, in the server's order; the coupon ids are dropped.
    QStringList codes;
    for (const auto &coupon : data->coupons)
        codes << coupon.value;
    return PartnerCouponsModel{.coupons = codes, .canCreate = data->canCreate};
}

PartnerProgramInfoModel PartnerProgramInfoDataMapper::toModel(const std::optional<PartnerProgramInfoData> &data)
{
    if (!data)
        return {};
    // These sums are in whole units, unlike the order amounts: 120.5 is 120.50, not 1.205.
    return PartnerProgramInfoModel{
        .totalIncome = Money::fromUnits(data->totalIncome),
        .withdrawalsSum = Money::fromUnits(data->withdrawalsSum),
        .lockedAmount = Money::fromUnits(data->lockedAmount),
        .referralUrls = data->referralUrls,
        .rewardPercent = data->rewardPercent,
        .couponPercent = data->couponPercent,
    };
}

} // namespace tervane::billing
