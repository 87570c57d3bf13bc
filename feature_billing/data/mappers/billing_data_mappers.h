#pragma once

#include "feature_billing/data/models/billing_data.h"
#include "feature_billing/domain/entities/billing_models.h"

#include <optional>

// Wire models to entities; an absent answer gives the entity of defaults. The balance and the
// order amounts arrive in hundredths, the partner balance and figures in currency units.
namespace tervane::billing {

class BalanceDataMapper {
public:
    [[nodiscard]] static BalanceModel toModel(const std::optional<BalanceData> &data);
};

class OperationDataMapper {
public:
    [[nodiscard]] static OperationModel toModel(const std::optional<OperationData> &data);
};

class CouponDataMapper {
public:
    [[nodiscard]] static CouponModel toModel(const std::optional<CouponData> &data);
};

class CalcAmountDataMapper {
public:
    [[nodiscard]] static CalcAmountModel toModel(const std::optional<CalcAmountData> &data);
};

class PaymentMethodDataMapper {
public:
    [[nodiscard]] static PaymentMethodModel toModel(const std::optional<PaymentMethodData> &data);
};

class PaymentDataMapper {
public:
    [[nodiscard]] static PaymentModel toModel(const std::optional<PaymentData> &data);
};

class PartnerCouponsDataMapper {
public:
    [[nodiscard]] static PartnerCouponsModel toModel(const std::optional<PartnerCouponsData> &data);
};

class PartnerProgramInfoDataMapper {
public:
    [[nodiscard]] static PartnerProgramInfoModel toModel(const std::optional<PartnerProgramInfoData> &data);
};

} // namespace tervane::billing
