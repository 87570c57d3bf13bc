#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/reactive/load_status.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>

namespace tervane::app {

class NetworkRequestHandler;

// The partner programme's figures and coupons, loaded through the billing use cases; made with
// each main shell together with its store. Failures show the request handler's snack bar; the
// figures and the coupons each know whether they are loading, failed or loaded, so a failed load
// is never read as zero figures or no coupons.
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
    [[nodiscard]] const shared::LoadStatus &infoStatus() const { return _infoStatus; }
    [[nodiscard]] const shared::LoadStatus &couponsStatus() const { return _couponsStatus; }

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
    void loadStatusChanged();

private:
    void setStatus(shared::LoadStatus PartnerProgramService::*status, const shared::LoadStatus &value);

    std::shared_ptr<NetworkRequestHandler> _requests;
    billing::BillingUseCases _useCases;
    billing::PartnerProgramInfoModel _info;
    QStringList _coupons;
    bool _canCreateCoupon = false;
    shared::LoadStatus _infoStatus;
    shared::LoadStatus _couponsStatus;
};

} // namespace tervane::app
