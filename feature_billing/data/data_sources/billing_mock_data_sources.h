#pragma once

#include "feature_billing/data/data_sources/balance_data_source.h"

namespace tervane::billing {

// Canned billing answers for development, read with the same readers and mappers as live ones.
// The repositories keep to the web API; nothing in the program calls these.
class BalanceMockDataSource final : public BalanceDataSource {
public:
    QCoro::Task<shared::Result<OperationsPage>> fetchOperations(domain::QueryMap query) override;
    QCoro::Task<shared::Result<BalanceModel>> fetchBalance() override;
    QCoro::Task<shared::Result<CalcAmountModel>> calcOrderAmount(shared::Json body) override;
    QCoro::Task<shared::Result<QString>> pay(shared::Json body) override;
    QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override;
    QCoro::Task<shared::Result<QList<PaymentModel>>> fetchPaymentMethods() override;
    QCoro::Task<shared::Result<bool>> createOrder(shared::Json body) override;
    QCoro::Task<shared::Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override;
    QCoro::Task<shared::Result<PartnerCouponsModel>> fetchPartnerCoupons() override;
    QCoro::Task<shared::Result<bool>> createPartnerCoupon() override;
};

// Every renewal succeeds.
class ExtendMockDataSource final : public ExtendDataSource {
public:
    QCoro::Task<shared::Result<bool>> autorenewProxies(shared::Json body) override;
    QCoro::Task<shared::Result<bool>> autorenewProxy(shared::Json body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> renewProxies(shared::Json body) override;
};

} // namespace tervane::billing
