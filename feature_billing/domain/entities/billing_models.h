#pragma once

#include "feature_billing/domain/entities/money.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The billing entities: immutable values compared field by field. Money is held in currency
// units (exact hundredths, see Money); the wire's hundredths are converted by the mappers.
namespace tervane::billing {

struct BalanceModel {
    Q_GADGET
    Q_PROPERTY(tervane::billing::Money balance MEMBER balance)
    Q_PROPERTY(tervane::billing::Money partnerBalance MEMBER partnerBalance)
public:
    Money balance;
    Money partnerBalance;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const BalanceModel &, const BalanceModel &) = default;
};

// One balance operation; the amount is the server's text and is shown as it is.
struct OperationModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString paymentSystem MEMBER paymentSystem)
    Q_PROPERTY(QString payDate MEMBER payDate)
    // The id for views: a JavaScript number loses digits above 2^53.
    Q_PROPERTY(QString idText READ idText)
public:
    qint64 id = 0;
    QString amount;
    QString paymentSystem;
    QString payDate;

    [[nodiscard]] QString idText() const { return QString::number(id); }

    [[nodiscard]] QString toString() const;
    friend bool operator==(const OperationModel &, const OperationModel &) = default;
};

// The coupon an order amount was computed with; percent 0 when none applies.
struct CouponModel {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double percent MEMBER percent)
public:
    QString name;
    double percent = 0;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const CouponModel &, const CouponModel &) = default;
};

// The price of an order: after the coupon (amount) and before it (initialAmount).
struct CalcAmountModel {
    Q_GADGET
    Q_PROPERTY(tervane::billing::Money amount MEMBER amount)
    Q_PROPERTY(tervane::billing::Money initialAmount MEMBER initialAmount)
    Q_PROPERTY(tervane::billing::CouponModel coupon MEMBER coupon)
    Q_PROPERTY(qint64 id MEMBER id)
public:
    Money amount;
    Money initialAmount;
    CouponModel coupon;
    qint64 id = 0;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const CalcAmountModel &, const CalcAmountModel &) = default;
};

// One way to pay within a payment system; id 0 means that no method is chosen.
struct PaymentMethodModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString nameEn MEMBER nameEn)
    Q_PROPERTY(QString nameRu MEMBER nameRu)
    Q_PROPERTY(QString descriptionEn MEMBER descriptionEn)
    Q_PROPERTY(QString descriptionRu MEMBER descriptionRu)
    Q_PROPERTY(QString iconPath MEMBER iconPath)
    Q_PROPERTY(QString iconPath2 MEMBER iconPath2)
    Q_PROPERTY(bool debug MEMBER debug)
public:
    qint64 id = 0;
    QString nameEn;
    QString nameRu;
    QString descriptionEn;
    QString descriptionRu;
    QString iconPath;
    QString iconPath2;
    bool debug = false;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PaymentMethodModel &, const PaymentMethodModel &) = default;
};

// A payment system with its methods.
struct PaymentModel {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString descriptionEn MEMBER descriptionEn)
    Q_PROPERTY(QString descriptionRu MEMBER descriptionRu)
    Q_PROPERTY(QString logoPath MEMBER logoPath)
    Q_PROPERTY(QString logoPath2 MEMBER logoPath2)
    Q_PROPERTY(bool debug MEMBER debug)
    Q_PROPERTY(QList<tervane::billing::PaymentMethodModel> methods MEMBER methods)
public:
    QString name;
    QString descriptionEn;
    QString descriptionRu;
    QString logoPath;
    QString logoPath2;
    bool debug = false;
    QList<PaymentMethodModel> methods;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PaymentModel &, const PaymentModel &) = default;
};

// The partner's coupon codes and whether the server allows one more.
struct PartnerCouponsModel {
    Q_GADGET
    Q_PROPERTY(QStringList coupons MEMBER coupons)
    Q_PROPERTY(bool canCreate MEMBER canCreate)
public:
    QStringList coupons;
    bool canCreate = false;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PartnerCouponsModel &, const PartnerCouponsModel &) = default;
};

struct PartnerProgramInfoModel {
    Q_GADGET
    Q_PROPERTY(tervane::billing::Money totalIncome MEMBER totalIncome)
    Q_PROPERTY(tervane::billing::Money withdrawalsSum MEMBER withdrawalsSum)
    Q_PROPERTY(tervane::billing::Money lockedAmount MEMBER lockedAmount)
    Q_PROPERTY(QStringList referralUrls MEMBER referralUrls)
    Q_PROPERTY(qint64 rewardPercent MEMBER rewardPercent)
    Q_PROPERTY(qint64 couponPercent MEMBER couponPercent)
public:
    Money totalIncome;
    Money withdrawalsSum;
    Money lockedAmount;
    QStringList referralUrls;
    qint64 rewardPercent = 0;
    qint64 couponPercent = 0;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PartnerProgramInfoModel &, const PartnerProgramInfoModel &) = default;
};

// One price point: the price of one unit for a quantity band (minimum, maximum) and a period.
struct PricesModel {
    Q_GADGET
    Q_PROPERTY(QList<qint64> quantity MEMBER quantity)
    Q_PROPERTY(qint64 period MEMBER period)
    Q_PROPERTY(tervane::billing::UnitPrice periodPrice MEMBER periodPrice)
public:
    QList<qint64> quantity;
    qint64 period = 0;
    UnitPrice periodPrice;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const PricesModel &, const PricesModel &) = default;
};

// The price table of one product type: its periods (days, ascending, distinct) and price points.
struct GroupeInfoSubModel {
    Q_GADGET
    Q_PROPERTY(qint64 maxQuantity MEMBER maxQuantity)
    Q_PROPERTY(QList<qint64> periods MEMBER periods)
    Q_PROPERTY(QList<tervane::billing::PricesModel> prices MEMBER prices)
    Q_PROPERTY(tervane::shared::SubscriptionType type MEMBER type)
public:
    qint64 maxQuantity = 0;
    QList<qint64> periods;
    QList<PricesModel> prices;
    shared::SubscriptionType type = shared::SubscriptionType::ipv4;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const GroupeInfoSubModel &, const GroupeInfoSubModel &) = default;
};

[[nodiscard]] size_t qHash(const BalanceModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const OperationModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const CouponModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const CalcAmountModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PaymentMethodModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PaymentModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PartnerCouponsModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PartnerProgramInfoModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const PricesModel &value, size_t seed = 0);
[[nodiscard]] size_t qHash(const GroupeInfoSubModel &value, size_t seed = 0);

} // namespace tervane::billing
