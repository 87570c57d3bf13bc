#pragma once

#include "shared/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The billing answers of the web API as they come. Absent or null keys read as nothing (or the
// column's default); a value of another JSON type than expected throws WireFormatError, which
// fails the whole call. Money stays as the wire has it (hundredths or units, see the mappers).
namespace tervane::billing {

// GET "/user" (the answer carries more keys).
struct BalanceData {
    std::optional<double> balance;
    std::optional<double> partnerBalance;

    [[nodiscard]] static BalanceData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const BalanceData &, const BalanceData &) = default;
};

// One element of GET "/payments".
struct OperationData {
    std::optional<qint64> id;
    std::optional<QString> amount;
    std::optional<QString> paymentSystem;
    std::optional<QString> payDate;

    [[nodiscard]] static OperationData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const OperationData &, const OperationData &) = default;
};

struct CouponData {
    std::optional<QString> name;
    std::optional<double> percent;

    [[nodiscard]] static CouponData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const CouponData &, const CouponData &) = default;
};

// One element of POST "/order/amounts"; the amounts in hundredths.
struct CalcAmountData {
    std::optional<double> amount;
    std::optional<double> initialAmount;
    std::optional<CouponData> coupon;
    std::optional<qint64> id;

    [[nodiscard]] static CalcAmountData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const CalcAmountData &, const CalcAmountData &) = default;
};

struct PaymentMethodData {
    qint64 id = 0;
    QString nameEn;
    QString nameRu;
    QString descriptionEn;
    QString descriptionRu;
    QString iconPath;
    QString iconPath2;
    bool debug = false;

    [[nodiscard]] static PaymentMethodData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PaymentMethodData &, const PaymentMethodData &) = default;
};

// One payment system of GET "/payment-methods".
struct PaymentData {
    std::optional<QString> name;
    std::optional<QString> descriptionEn;
    std::optional<QString> descriptionRu;
    std::optional<QString> logoPath;
    std::optional<QString> logoPath2;
    std::optional<bool> debug;
    std::optional<QList<PaymentMethodData>> methods;

    [[nodiscard]] static PaymentData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PaymentData &, const PaymentData &) = default;
};

struct PartnerCouponData {
    qint64 id = 0;
    QString value;

    [[nodiscard]] static PartnerCouponData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PartnerCouponData &, const PartnerCouponData &) = default;
};

// GET "/pp/coupons".
struct PartnerCouponsData {
    QList<PartnerCouponData> coupons;
    bool canCreate = false;

    [[nodiscard]] static PartnerCouponsData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PartnerCouponsData &, const PartnerCouponsData &) = default;
};

// GET "/pp/info". Its numbers come as numbers or as numeric text and are read leniently: what
// cannot be read counts as 0.
struct PartnerProgramInfoData {
    double totalIncome = 0;
    double withdrawalsSum = 0;
    double lockedAmount = 0;
    QStringList referralUrls;
    qint64 rewardPercent = 0;
    qint64 couponPercent = 0;

    [[nodiscard]] static PartnerProgramInfoData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const PartnerProgramInfoData &, const PartnerProgramInfoData &) = default;
};

[[nodiscard]] size_t qHash(const BalanceData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const OperationData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const CouponData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const CalcAmountData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PaymentMethodData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PaymentData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PartnerCouponData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PartnerCouponsData &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PartnerProgramInfoData &value, size_t seed = 0);

} // namespace tervane::billing
