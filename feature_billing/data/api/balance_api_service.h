#pragma once

#include "feature_billing/data/models/billing_data.h"
#include "shared/constants/env_constants.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tervane::data {
class RestApiClient;
}

namespace tervane::shared {
class RuntimeFlavor;
}

namespace tervane::billing {

// The balance side of the billing web API. Failures come out as RemoteException (the client's
// own, or kind unknown for an answer the decoders cannot read); shape errors of the raw answers
// throw WireFormatError.
class BalanceApiService {
public:
    // The flavour in force decides how a payment answer is read (see paymentUrl).
    BalanceApiService(std::shared_ptr<data::RestApiClient> client, std::shared_ptr<const shared::RuntimeFlavor> flavor);

    // GET "/payments" with the caller's "limit" and "offset".
    QCoro::Task<QList<OperationData>> requestFetchOperations(shared::Json query);
    // GET "/user".
    QCoro::Task<BalanceData> requestFetchBalance();
    // POST "/order/amounts".
    QCoro::Task<QList<CalcAmountData>> calcAmountOrder(shared::Json body);
    // GET "/landing/table-prices": the raw price table.
    QCoro::Task<shared::Json> requestFetchSubscriptions();
    // POST "/order": the raw answer.
    QCoro::Task<shared::Json> requestCreateOrder(shared::Json body);
    // POST "/payment": the payment page's URL (see paymentUrl).
    QCoro::Task<QString> requestPay(shared::Json body);
    // GET "/payment-methods".
    QCoro::Task<QList<PaymentData>> requestFetchPaymentMethods();
    // GET "/pp/info".
    QCoro::Task<PartnerProgramInfoData> requestFetchPartnerProgramInfo();
    // GET "/pp/coupons".
    QCoro::Task<PartnerCouponsData> requestFetchPartnerCoupons();
    // POST "/pp/coupon" without a body; the answer is not read.
    QCoro::Task<shared::Json> requestCreatePartnerCoupon();

    // The URL of a payment answer {"redirect": {"url", "fields", "method"}}. The development
    // server answers a GET form whose fields go into the URL's query (a field replaces a query
    // parameter of the same name); elsewhere the URL is used as it is. Throws WireFormatError
    // without a redirect URL.
    [[nodiscard]] static QString paymentUrl(const shared::Json &answer, shared::Flavor flavor);

private:
    std::shared_ptr<data::RestApiClient> _client;
    std::shared_ptr<const shared::RuntimeFlavor> _flavor;
};

} // namespace tervane::billing
