/*
 * Puts a small callable object in front of each repository operation, so that a service can hold
 * just the operations it uses. A call to execute moves its arguments into the repository and
 * returns the repository's own task, with no coroutine, check or error handling added in between.
 * Failures therefore reach the caller inside the shared::Result, exactly as the repository
 * reported them. The use cases hold no state but the shared repository, and BillingUseCases
 * gathers them into one set.
 */
#pragma once

#include "feature_billing/domain/repositories/balance_repository.h"
#include "feature_billing/domain/repositories/extend_repository.h"

#include <memory>

// One use case per billing operation; each forwards to its repository and hands the result on.
namespace tervane::billing {

// The repository a use case works on, shared by every copy of the use case.
template<typename Repository>
class BillingUseCase {
public:
    // The repository must not be null, since execute dereferences it without a test.
    explicit BillingUseCase(std::shared_ptr<Repository> repository)
        : _repository(std::move(repository))
    {
    }

    // The reference is to the member itself, so a caller that outlives the use case has to copy
    // the pointer.
    [[nodiscard]] const std::shared_ptr<Repository> &repository() const { return _repository; }

protected:
    // A const execute may still call the repository's non-const operations, because constness of a
    // shared_ptr does not extend to what it points to.
    std::shared_ptr<Repository> _repository;
};

// Fetches one page per call and remembers no position; the caller advances "offset" itself. With a
// "limit" of 20, a page of 20 items means that more may follow, and the next query starts 20
// further on.
class FetchOperationsUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<OperationsPage>> execute(domain::QueryMap query) const
    {
        return _repository->fetchOperations(std::move(query));
    }
};

// The name is the one the rest of the program knows this use case by.
class FetchBalanceseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<BalanceModel>> execute() const { return _repository->fetchBalance(); }
};

// The result lists the ways to pay, not payments already made.
class FetchPaymentUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<QList<PaymentModel>>> execute() const
    {
        return _repository->fetchPaymentMethods();
    }
};

// Success yields the address of a page where the payment is made; it does not say that anything
// has been paid.
class PayUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<QString>> execute(shared::Json body) const
    {
        return _repository->pay(std::move(body));
    }
};

// Asks for the amount of an order without placing it; CreateOrderUseCase does that.
class CalcAmountUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<CalcAmountModel>> execute(shared::Json body) const
    {
        return _repository->calcOrderAmount(std::move(body));
    }
};

// The prices come from the repository's subscriptions call, so a change to fetchSubscriptions
// changes what is returned here.
class FetchPriceUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> execute() const
    {
        return _repository->fetchSubscriptions();
    }
};

// The result has two layers: a failure, or a completed call whose bool may still be false. Callers
// have to look at both.
class CreateOrderUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(shared::Json body) const
    {
        return _repository->createOrder(std::move(body));
    }
};

class FetchPartnerProgramInfoUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<PartnerProgramInfoModel>> execute() const
    {
        return _repository->fetchPartnerProgramInfo();
    }
};

class FetchPartnerCouponsUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<PartnerCouponsModel>> execute() const
    {
        return _repository->fetchPartnerCoupons();
    }
};

// Only a bool comes back; the coupons themselves are read through FetchPartnerCouponsUseCase.
class CreatePartnerCouponUseCase : public BillingUseCase<BalanceRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute() const { return _repository->createPartnerCoupon(); }
};

// A completed call can still carry false, the server's own "success" flag, so having a value is
// not yet proof of success.
class AutorenewProxiesUseCase : public BillingUseCase<ExtendRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(shared::Json body) const
    {
        return _repository->autorenewProxies(std::move(body));
    }
};

// The proxy is named by proxyId, passed beside the body and not inserted into it here.
class AutorenewProxyUseCase : public BillingUseCase<ExtendRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(shared::Json body, qint64 proxyId) const
    {
        return _repository->autorenewProxy(std::move(body), proxyId);
    }
};

class RenewProxiesUseCase : public BillingUseCase<ExtendRepository> {
public:
    using BillingUseCase::BillingUseCase;
    [[nodiscard]] QCoro::Task<shared::Result<bool>> execute(shared::Json body) const
    {
        return _repository->renewProxies(std::move(body));
    }
};

// Registered for the renewal price, which the server does not offer yet: it has no operation.
class CalcRenewAmountUseCase {};

// The use cases that the balance, partner-programme and subscriptions services keep, and that
// the renewal hook takes afresh for every call.
struct BillingUseCases {
    // This pointer and those below start out null, so whoever builds the set has to fill each one
    // before it is used. The first three work on the ExtendRepository, the rest on the
    // BalanceRepository.
    std::shared_ptr<AutorenewProxiesUseCase> autorenewProxiesUseCase;
    std::shared_ptr<AutorenewProxyUseCase> autorenewProxyUseCase;
    std::shared_ptr<RenewProxiesUseCase> renewProxiesUseCase;
    std::shared_ptr<CreateOrderUseCase> createOrderUseCase;
    std::shared_ptr<FetchPriceUseCase> fetchPriceUseCase;
    std::shared_ptr<FetchBalanceseCase> fetchBalanceUseCase;
    std::shared_ptr<CalcAmountUseCase> calcAmountUseCase;
    std::shared_ptr<FetchPaymentUseCase> fetchPaymentUseCase;
    std::shared_ptr<PayUseCase> payUseCase;
    std::shared_ptr<FetchOperationsUseCase> fetchOperationsUseCase;
    std::shared_ptr<FetchPartnerProgramInfoUseCase> fetchPartnerProgramInfoUseCase;
    std::shared_ptr<FetchPartnerCouponsUseCase> fetchPartnerCouponsUseCase;
    std::shared_ptr<CreatePartnerCouponUseCase> createPartnerCouponUseCase;
};

} // namespace tervane::billing
