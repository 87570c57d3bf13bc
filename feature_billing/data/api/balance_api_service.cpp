/*
 * Sends the billing requests through the shared REST client and decodes the answers into data
 * types, raw JSON or, for a payment, a URL. Each request is a coroutine that first copies the
 * client pointer into its own frame, so the client outlives the await even if the service is
 * destroyed meanwhile. Payments take one more step: requestPay passes the answer and the flavour
 * to paymentUrl, which checks the redirect and may merge form fields into its query.
 */
#include "feature_billing/data/api/balance_api_service.h"

#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"
#include "shared/constants/runtime_flavor.h"

#include <QUrl>
#include <QUrlQuery>

namespace tervane::billing {

using data::RestMethod;
using shared::Json;

namespace {
// A form field's value as the query carries it.
QString fieldText(const Json &value)
{
    // Strings are taken directly because dump() would wrap them in quotes. The text abc stays abc,
    // while 5 becomes 5 and true becomes true through dump().
    if (value.is_string())
        return shared::toQString(value);
    if (value.is_null())
        return QStringLiteral("null");
    // Arrays and objects also land here and become compact JSON text.
    return QString::fromStdString(value.dump());
}
} // namespace

BalanceApiService::BalanceApiService(std::shared_ptr<data::RestApiClient> client,
                                     std::shared_ptr<const shared::RuntimeFlavor> flavor)
    : _client(std::move(client))
    , _flavor(std::move(flavor))
{
}

QCoro::Task<QList<OperationData>> BalanceApiService::requestFetchOperations(Json query)
{
    const auto client = _client;
    const data::Decoder<OperationData> decoder = &OperationData::fromJson;
    // The payload slot is filled with std::nullopt because the paging values travel in the query,
    // which comes after it.
    co_return co_await client->requestList<OperationData>(RestMethod::get, QStringLiteral("/payments"), decoder,
                                                          std::nullopt, std::move(query));
}

QCoro::Task<BalanceData> BalanceApiService::requestFetchBalance()
{
    const auto client = _client;
    const data::Decoder<BalanceData> decoder = &BalanceData::fromJson;
    co_return co_await client->request<BalanceData>(RestMethod::get, QStringLiteral("/user"), decoder);
}

QCoro::Task<QList<CalcAmountData>> BalanceApiService::calcAmountOrder(Json body)
{
    const auto client = _client;
    const data::Decoder<CalcAmountData> decoder = &CalcAmountData::fromJson;
    // The optional holds a value even when the JSON inside it is null, so a body is always handed
    // to the client.
    std::optional<Json> payload(std::move(body));
    co_return co_await client->requestList<CalcAmountData>(RestMethod::post, QStringLiteral("/order/amounts"),
                                                           decoder, std::move(payload));
}

QCoro::Task<Json> BalanceApiService::requestFetchSubscriptions()
{
    const auto client = _client;
    // No decoder is given, so the JSON comes back unread; its shape is checked later by whoever
    // parses the price table.
    co_return co_await client->request(RestMethod::get, QStringLiteral("/landing/table-prices"));
}

QCoro::Task<Json> BalanceApiService::requestCreateOrder(Json body)
{
    const auto client = _client;
    std::optional<Json> payload(std::move(body));
    co_return co_await client->request(RestMethod::post, QStringLiteral("/order"), std::move(payload));
}

QCoro::Task<QString> BalanceApiService::requestPay(Json body)
{
    const auto client = _client;
    // The flavour holder is needed after the await, when this service may be gone, so it is copied
    // as well. Its value is read only once the answer has arrived, so the flavour in force at that
    // moment decides.
    const auto flavor = _flavor;
    std::optional<Json> payload(std::move(body));
    const Json answer = co_await client->request(RestMethod::post, QStringLiteral("/payment"), std::move(payload));
    co_return paymentUrl(answer, flavor->flavor());
}

QCoro::Task<QList<PaymentData>> BalanceApiService::requestFetchPaymentMethods()
{
    const auto client = _client;
    const data::Decoder<PaymentData> decoder = &PaymentData::fromJson;
    co_return co_await client->requestList<PaymentData>(RestMethod::get, QStringLiteral("/payment-methods"), decoder);
}

QCoro::Task<PartnerProgramInfoData> BalanceApiService::requestFetchPartnerProgramInfo()
{
    const auto client = _client;
    const data::Decoder<PartnerProgramInfoData> decoder = &PartnerProgramInfoData::fromJson;
    co_return co_await client->request<PartnerProgramInfoData>(RestMethod::get, QStringLiteral("/pp/info"), decoder);
}

QCoro::Task<PartnerCouponsData> BalanceApiService::requestFetchPartnerCoupons()
{
    const auto client = _client;
    const data::Decoder<PartnerCouponsData> decoder = &PartnerCouponsData::fromJson;
    co_return co_await client->request<PartnerCouponsData>(RestMethod::get, QStringLiteral("/pp/coupons"), decoder);
}

QCoro::Task<Json> BalanceApiService::requestCreatePartnerCoupon()
{
    const auto client = _client;
    co_return co_await client->request(RestMethod::post, QStringLiteral("/pp/coupon"));
}

QString BalanceApiService::paymentUrl(const Json &answer, shared::Flavor flavor)
{
    // Each key is tested with contains() before it is read, because operator[] on a const JSON
    // object has undefined behaviour for a missing key.
    if (!answer.is_object() || !answer.contains("redirect") || !answer["redirect"].is_object())
        throw data::WireFormatError("The payment answer has no redirect");
    const Json &redirect = answer["redirect"];
    if (!redirect.contains("url") || !redirect["url"].is_string())
        throw data::WireFormatError("The payment answer's redirect has no URL");
    const QString url = shared::toQString(redirect["url"]);

    // The comparison is exact, so "GET" in capitals does not count as a GET form and the URL is
    // returned as it came.
    const bool getForm = redirect.contains("method") && redirect["method"] == "get";
    const bool hasFields = redirect.contains("fields") && redirect["fields"].is_object();
    // The URL has been validated by now, so a missing one throws in every flavour, not only in
    // development.
    if (flavor != shared::Flavor::develop || !getForm || !hasFields)
        return url;

    QUrl parsed(url);
    // Parameters in their order; a later one of the same name replaces the value in place.
    QList<std::pair<QString, QString>> parameters;
    // Linear search keeps the first position of a name while taking its latest value, which a
    // sorted map would not do.
    auto put = [&parameters](const QString &name, const QString &value) {
        for (auto &parameter : parameters) {
            if (parameter.first == name) {
                parameter.second = value;
                return;
            }
        }
        parameters.append({name, value});
    };
    for (const auto &[name, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded))
        put(name, value);
    // Fields go in after the URL's own parameters, so they win. A query a=1&b=2 with fields b=3
    // and c=true becomes a=1&b=3&c=true.
    const Json &fields = redirect["fields"];
    for (auto it = fields.begin(); it != fields.end(); ++it)
        put(QString::fromStdString(it.key()), fieldText(it.value()));
    QUrlQuery query;
    query.setQueryItems(parameters);
    parsed.setQuery(query);
    return parsed.toString(QUrl::FullyEncoded);
}

} // namespace tervane::billing
