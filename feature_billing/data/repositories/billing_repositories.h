/*
 * Declares the two repositories that put the domain's billing interfaces on top of remote data
 * sources. Each is built around one shared data source and keeps no other state, so nothing is
 * cached here and the calls need no particular order.
 */
#pragma once

#include "feature_billing/domain/repositories/balance_repository.h"
#include "feature_billing/domain/repositories/extend_repository.h"

#include <memory>

namespace tervane::billing {

// Forward declarations are enough, as a shared_ptr member may point to an incomplete type; the
// .cpp includes the full definitions that its calls need.
class BalanceRemoteDataSource;
class ExtendRemoteDataSource;

// Forwards every operation to the web API's data source and hands its result on unchanged.
class BalanceRepositoryImpl final : public BalanceRepository {
public:
    explicit BalanceRepositoryImpl(std::shared_ptr<BalanceRemoteDataSource> remote);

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

    // Gives a reference to the member itself, valid only while this repository lives; copy the
    // pointer to keep the data source longer.
    [[nodiscard]] const std::shared_ptr<BalanceRemoteDataSource> &remote() const { return _remote; }

private:
    std::shared_ptr<BalanceRemoteDataSource> _remote;
};

// Works like the class above, for renewals; a Result<bool> holding false is an answer, not a
// failure.
class ExtendRepositoryImpl final : public ExtendRepository {
public:
    explicit ExtendRepositoryImpl(std::shared_ptr<ExtendRemoteDataSource> remote);

    QCoro::Task<shared::Result<bool>> autorenewProxies(shared::Json body) override;
    QCoro::Task<shared::Result<bool>> autorenewProxy(shared::Json body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> renewProxies(shared::Json body) override;

private:
    std::shared_ptr<ExtendRemoteDataSource> _remote;
};

} // namespace tervane::billing
