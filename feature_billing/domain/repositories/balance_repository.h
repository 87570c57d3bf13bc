#pragma once

#include "domain/entities/pagination_response_model.h"
#include "domain/repositories/request_maps.h"
#include "feature_billing/domain/entities/billing_models.h"
#include "shared/exceptions/result.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tervane::billing {

using OperationsPage = domain::PaginationResponseModel<OperationModel>;

// Balance, operations, payments, orders and the partner programme. Every operation completes
// with its value or the failure; none throws.
class BalanceRepository {
public:
    virtual ~BalanceRepository() = default;

    // query: "limit" and "offset"; the page is full (more may follow) when it holds "limit" items.
    virtual QCoro::Task<shared::Result<OperationsPage>> fetchOperations(domain::QueryMap query) = 0;
    virtual QCoro::Task<shared::Result<BalanceModel>> fetchBalance() = 0;
    virtual QCoro::Task<shared::Result<CalcAmountModel>> calcOrderAmount(shared::Json body) = 0;
    // The payment page's URL.
    virtual QCoro::Task<shared::Result<QString>> pay(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() = 0;
    virtual QCoro::Task<shared::Result<QList<PaymentModel>>> fetchPaymentMethods() = 0;
    virtual QCoro::Task<shared::Result<bool>> createOrder(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() = 0;
    virtual QCoro::Task<shared::Result<PartnerCouponsModel>> fetchPartnerCoupons() = 0;
    virtual QCoro::Task<shared::Result<bool>> createPartnerCoupon() = 0;
};

} // namespace tervane::billing
