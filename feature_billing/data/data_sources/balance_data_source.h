#pragma once

#include "feature_billing/domain/repositories/balance_repository.h"

namespace tervane::billing {

// Where the balance operations are answered: the web API, or canned answers.
class BalanceDataSource {
public:
    virtual ~BalanceDataSource() = default;

    virtual QCoro::Task<shared::Result<OperationsPage>> fetchOperations(domain::QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<BalanceModel>> fetchBalance() = 0;
    virtual QCoro::Task<shared::Result<CalcAmountModel>> calcOrderAmount(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<QString>> pay(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() = 0;
    virtual QCoro::Task<shared::Result<QList<PaymentModel>>> fetchPaymentMethods() = 0;
    virtual QCoro::Task<shared::Result<bool>> createOrder(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() = 0;
    virtual QCoro::Task<shared::Result<PartnerCouponsModel>> fetchPartnerCoupons() = 0;
    virtual QCoro::Task<shared::Result<bool>> createPartnerCoupon() = 0;
};

// Where the renewal operations are answered.
class ExtendDataSource {
public:
    virtual ~ExtendDataSource() = default;

    virtual QCoro::Task<shared::Result<bool>> autorenewProxies(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<bool>> autorenewProxy(shared::Json body, qint64 proxyId) = 0;
    virtual QCoro::Task<shared::Result<bool>> renewProxies(shared::Json body) = 0;
};

} // namespace tervane::billing
