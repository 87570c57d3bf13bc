#pragma once

#include "feature_billing/data/data_sources/balance_data_source.h"

#include <memory>

namespace tervane::billing {

class BalanceApiService;
class ExtendApiService;

// The balance operations over the web API. A RemoteException of the client is the error as it
// is; any other failure (an answer of the wrong shape, an unknown price-table key, an empty
// amounts list) is an error of kind unknown.
class BalanceRemoteDataSource final : public BalanceDataSource {
public:
    // The page size when the query names none.
    static constexpr qint64 defaultLimit = 100;

    explicit BalanceRemoteDataSource(std::shared_ptr<BalanceApiService> api);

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

    // The price table: one group per key in the answer's order, then, when the server has no
    // MTProxy prices, the fixed MTProxy group (priced by the server per order instead). Throws
    // on an unknown key or a malformed entry: the table is used whole or not at all.
    [[nodiscard]] static QList<GroupeInfoSubModel> parseSubscriptions(const shared::Json &table);
    // Throws std::invalid_argument "Unknown subscription type: <key>" for other keys.
    [[nodiscard]] static shared::SubscriptionType mapKeyToType(const QString &key);
    // The group added when the server sends no MTProxy prices.
    [[nodiscard]] static const GroupeInfoSubModel &fixedMtProxyGroup();

private:
    std::shared_ptr<BalanceApiService> _api;
};

class ExtendRemoteDataSource final : public ExtendDataSource {
public:
    explicit ExtendRemoteDataSource(std::shared_ptr<ExtendApiService> api);

    QCoro::Task<shared::Result<bool>> autorenewProxies(shared::Json body) override;
    QCoro::Task<shared::Result<bool>> autorenewProxy(shared::Json body, qint64 proxyId) override;
    QCoro::Task<shared::Result<bool>> renewProxies(shared::Json body) override;

private:
    std::shared_ptr<ExtendApiService> _api;
};

} // namespace tervane::billing
