/*
 * Passes each billing request, for the balance, orders, payments and renewals, straight to the
 * remote data source the repository was built with. No method awaits anything: it calls the data
 * source and returns that call's task, so values and errors reach the caller just as the data
 * source made them. The constructors take over a shared pointer and every later call goes through
 * it, so it must not be null.
 */
#include "feature_billing/data/repositories/billing_repositories.h"

#include "feature_billing/data/data_sources/balance_remote_data_source.h"

namespace tervane::billing {

using shared::Json;
using shared::Result;

BalanceRepositoryImpl::BalanceRepositoryImpl(std::shared_ptr<BalanceRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

// The query is taken by value and moved on, which spares a copy where the data source takes it by
// value too. The Json bodies below travel the same way.
QCoro::Task<Result<OperationsPage>> BalanceRepositoryImpl::fetchOperations(domain::QueryMap query)
{
    return _remote->fetchOperations(std::move(query));
}

QCoro::Task<Result<BalanceModel>> BalanceRepositoryImpl::fetchBalance()
{
    return _remote->fetchBalance();
}

QCoro::Task<Result<CalcAmountModel>> BalanceRepositoryImpl::calcOrderAmount(Json body)
{
    return _remote->calcOrderAmount(std::move(body));
}

QCoro::Task<Result<QString>> BalanceRepositoryImpl::pay(Json body)
{
    return _remote->pay(std::move(body));
}

QCoro::Task<Result<QList<GroupeInfoSubModel>>> BalanceRepositoryImpl::fetchSubscriptions()
{
    return _remote->fetchSubscriptions();
}

QCoro::Task<Result<QList<PaymentModel>>> BalanceRepositoryImpl::fetchPaymentMethods()
{
    return _remote->fetchPaymentMethods();
}

QCoro::Task<Result<bool>> BalanceRepositoryImpl::createOrder(Json body)
{
    return _remote->createOrder(std::move(body));
}

QCoro::Task<Result<PartnerProgramInfoModel>> BalanceRepositoryImpl::fetchPartnerProgramInfo()
{
    return _remote->fetchPartnerProgramInfo();
}

QCoro::Task<Result<PartnerCouponsModel>> BalanceRepositoryImpl::fetchPartnerCoupons()
{
    return _remote->fetchPartnerCoupons();
}

QCoro::Task<Result<bool>> BalanceRepositoryImpl::createPartnerCoupon()
{
    return _remote->createPartnerCoupon();
}

ExtendRepositoryImpl::ExtendRepositoryImpl(std::shared_ptr<ExtendRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<Result<bool>> ExtendRepositoryImpl::autorenewProxies(Json body)
{
    return _remote->autorenewProxies(std::move(body));
}

// The id stays a separate argument, outside the body, and is passed on without a range check.
QCoro::Task<Result<bool>> ExtendRepositoryImpl::autorenewProxy(Json body, qint64 proxyId)
{
    return _remote->autorenewProxy(std::move(body), proxyId);
}

QCoro::Task<Result<bool>> ExtendRepositoryImpl::renewProxies(Json body)
{
    return _remote->renewProxies(std::move(body));
}

} // namespace tervane::billing
