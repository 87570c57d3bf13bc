#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

namespace tervane::app {

class NetworkRequestHandler;

// The partner programme's figures and coupons, loaded through the billing use cases; made with
// each main shell together with its store. Failures show the request handler's snack bar and
// leave the values as they were.
class PartnerProgramService : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::billing::PartnerProgramInfoModel info READ info NOTIFY infoChanged)
    Q_PROPERTY(QStringList coupons READ coupons NOTIFY couponsChanged)
    Q_PROPERTY(bool canCreateCoupon READ canCreateCoupon NOTIFY canCreateCouponChanged)
public:
    explicit PartnerProgramService(std::shared_ptr<NetworkRequestHandler> requests, billing::BillingUseCases useCases,
                                   QObject *parent = nullptr);
    ~PartnerProgramService() override;

    [[nodiscard]] const billing::PartnerProgramInfoModel &info() const { return _info; }
    [[nodiscard]] const QStringList &coupons() const { return _coupons; }
    [[nodiscard]] bool canCreateCoupon() const { return _canCreateCoupon; }

    // The figures and the coupons, both at once; completes when both have finished.
    QCoro::Task<> fetch();
    QCoro::Task<> fetchInfo();
    QCoro::Task<> fetchCoupons();
    // True when the server made a coupon; the coupons are then reloaded (not the figures).
    QCoro::Task<bool> createCoupon();

Q_SIGNALS:
    void infoChanged();
    void couponsChanged();
    void canCreateCouponChanged();

private:
    std::shared_ptr<NetworkRequestHandler> _requests;
    billing::BillingUseCases _useCases;
    billing::PartnerProgramInfoModel _info;
    QStringList _coupons;
    bool _canCreateCoupon = false;
};

} // namespace tervane::app
