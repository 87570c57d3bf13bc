/*
 * Answers the billing and renewal calls from fixed JSON samples, without touching the network.
 * Each method first logs the request it stands in for; the ones with data to return then pass a
 * sample through the fromJson readers and toModel mappers, so a sample has to keep the wire
 * format. Nothing is awaited, so each task is finished by the time the call returns. Nothing is
 * caught either: a sample that a reader rejects throws at the caller's co_await instead of
 * arriving as an error result. No state changes between calls.
 */
#include "feature_billing/data/data_sources/billing_mock_data_sources.h"

#include "data/settings/wire_fields.h"
#include "feature_billing/data/data_sources/balance_remote_data_source.h"
#include "feature_billing/data/mappers/billing_data_mappers.h"
#include "shared/logging/log.h"

namespace tervane::billing {

using shared::Json;

namespace {
// Called first by each mock method with the verb and path of the web call, so the log shows which
// request got a canned answer.
void logMock(const QString &request)
{
    shared::Log::requestMock(QStringLiteral("Billing sample answer"), false, request, QString());
}

// Parsed on the first call and kept for the life of the program, which is why a reference can be
// returned. The amounts are text because OperationData reads them as text; a bare number would be
// rejected.
const Json &sampleOperations()
{
    static const Json operations = Json::parse(R"([
        {"id": 9001, "amount": "25.00", "payment_system": "Card", "pay_date": "2025-11-20T10:00:00Z"},
        {"id": 9002, "amount": "-12.50", "payment_system": "Balance", "pay_date": "2025-11-21T12:30:00Z"}])");
    return operations;
}

// The second logo, the method's descriptions and its debug flag are left out, so this sample also
// exercises the readers' defaults for absent keys.
const Json &samplePaymentMethods()
{
    static const Json systems = Json::parse(R"([
        {"name": "Card", "description_en": "Bank card", "description_ru": "Банковская карта",
         "logo_path": "/static/card.svg", "debug": false,
         "methods": [{"id": 1, "name_en": "Card", "name_ru": "Карта", "icon_path": "/static/card.svg"}]}])");
    return systems;
}

// Keys must be ones that mapKeyToType knows, since parseSubscriptions throws on any other.
const Json &samplePrices()
{
    static const Json table = Json::parse(R"({
        "shared_ipv4": [{"quantity": [1, 100], "periods": [{"period": 30, "period_price": 1.5}]}],
        "dedicated_ipv4": [{"quantity": [1, 100], "periods": [{"period": 30, "period_price": 3}]}],
        "dedicated_ipv6": [{"quantity": [1, 1000], "periods": [{"period": 30, "period_price": 0.5}]}]})");
    return table;
}
} // namespace

QCoro::Task<shared::Result<OperationsPage>> BalanceMockDataSource::fetchOperations(domain::QueryMap query)
{
    logMock(QStringLiteral("GET /payments"));
    OperationsPage page;
    // Without an offset in the query the page starts at the first sample.
    const qint64 offset = data::queryInteger(query, "offset").value_or(0);
    const auto &all = sampleOperations();
    // The page takes the samples from the offset to the end: offset 1 gives only 9002, and offset
    // 2 or more gives an empty page.
    for (qint64 i = offset; i < qint64(all.size()); ++i)
        page.items.append(OperationDataMapper::toModel(OperationData::fromJson(all[size_t(i)])));
    page.hasMore = data::pageIsFull(query, BalanceRemoteDataSource::defaultLimit, page.items.size());
    co_return page;
}

QCoro::Task<shared::Result<BalanceModel>> BalanceMockDataSource::fetchBalance()
{
    logMock(QStringLiteral("GET /user"));
    // The two figures differ in scale: 125050 is in hundredths and becomes 1250.50, while 7 is in
    // whole units and stays 7.
    const Json sample = Json::parse(R"({"balance": 125050, "partner_balance": 7})");
    co_return BalanceDataMapper::toModel(BalanceData::fromJson(sample));
}

QCoro::Task<shared::Result<CalcAmountModel>> BalanceMockDataSource::calcOrderAmount(Json /*body*/)
{
    logMock(QStringLiteral("POST /order/amounts"));
    // In hundredths: 45.00 to pay out of 50.00. With no coupon key, the model carries the default
    // coupon.
    const Json sample = Json::parse(R"({"amount": 4500, "initial_amount": 5000, "id": 1})");
    co_return CalcAmountDataMapper::toModel(CalcAmountData::fromJson(sample));
}

QCoro::Task<shared::Result<QString>> BalanceMockDataSource::pay(Json /*body*/)
{
    logMock(QStringLiteral("POST /payment"));
    co_return QStringLiteral("https://example.com/pay");
}

QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> BalanceMockDataSource::fetchSubscriptions()
{
    logMock(QStringLiteral("GET /landing/table-prices"));
    // Uses the live source's parser. The sample has no MTProxy prices, so the fixed MTProxy group
    // follows the three listed here.
    co_return BalanceRemoteDataSource::parseSubscriptions(samplePrices());
}

QCoro::Task<shared::Result<QList<PaymentModel>>> BalanceMockDataSource::fetchPaymentMethods()
{
    logMock(QStringLiteral("GET /payment-methods"));
    QList<PaymentModel> systems;
    for (const auto &system : samplePaymentMethods())
        systems.append(PaymentDataMapper::toModel(PaymentData::fromJson(system)));
    co_return systems;
}

QCoro::Task<shared::Result<bool>> BalanceMockDataSource::createOrder(Json /*body*/)
{
    logMock(QStringLiteral("POST /order"));
    co_return true;
}

QCoro::Task<shared::Result<PartnerProgramInfoModel>> BalanceMockDataSource::fetchPartnerProgramInfo()
{
    logMock(QStringLiteral("GET /pp/info"));
    // The income is text and the other figures are numbers, the two forms the lenient readers
    // accept.
    const Json sample = Json::parse(R"({"partner_program_total_income": "120.5", "withdrawals_sum": 20,
        "locked_amount": 0, "referral_urls": ["https://example.com/?ref=demo"], "reward_percent": 15,
        "coupon_percent": 10})");
    co_return PartnerProgramInfoDataMapper::toModel(PartnerProgramInfoData::fromJson(sample));
}

QCoro::Task<shared::Result<PartnerCouponsModel>> BalanceMockDataSource::fetchPartnerCoupons()
{
    logMock(QStringLiteral("GET /pp/coupons"));
    const Json sample = Json::parse(R"({"coupons": [{"id": 1, "value": "DEMO10"}], "can_create": true})");
    co_return PartnerCouponsDataMapper::toModel(PartnerCouponsData::fromJson(sample));
}

QCoro::Task<shared::Result<bool>> BalanceMockDataSource::createPartnerCoupon()
{
    // Success is only reported: the next fetchPartnerCoupons still returns DEMO10 alone.
    logMock(QStringLiteral("POST /pp/coupon"));
    co_return true;
}

QCoro::Task<shared::Result<bool>> ExtendMockDataSource::autorenewProxies(Json /*body*/)
{
    logMock(QStringLiteral("POST /proxies/autorenewal"));
    co_return true;
}

QCoro::Task<shared::Result<bool>> ExtendMockDataSource::autorenewProxy(Json /*body*/, qint64 proxyId)
{
    // The id only shows in the log: 42 gives "POST /proxy/42/autorenewal".
    logMock(QStringLiteral("POST /proxy/%1/autorenewal").arg(proxyId));
    co_return true;
}

QCoro::Task<shared::Result<bool>> ExtendMockDataSource::renewProxies(Json /*body*/)
{
    logMock(QStringLiteral("POST /proxies/renew"));
    co_return true;
}

} // namespace tervane::billing
