/*
 * Answers the balance and renewal operations from the web API. A public balance method starts a
 * file-local coroutine that awaits the API service and maps its data to domain models, then wraps
 * that task in catchRemote, which yields the Result. The renewal methods wrap the API's tasks
 * directly, as those already give a bool. The price table is the exception to simple mapping:
 * parseSubscriptions checks and regroups raw JSON by hand.
 */
#include "feature_billing/data/data_sources/balance_remote_data_source.h"

#include "data/network/remote_call.h"
#include "data/network/wire_json.h"
#include "data/settings/wire_fields.h"
#include "feature_billing/data/api/balance_api_service.h"
#include "feature_billing/data/api/extend_api_service.h"
#include "feature_billing/data/mappers/billing_data_mappers.h"
#include "shared/logging/log.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tervane::billing {

using data::catchRemote;
using data::WireFormatError;
using shared::Json;
using shared::SubscriptionType;

namespace {
const QString logName = QStringLiteral("Billing");

// Turns the empty optional of data::wholeNumber into an exception, so parsing code can use the
// number directly. The text in what opens the message, as in "A period is not a whole number".
qint64 wholeNumber(const Json &value, const char *what)
{
    if (const auto number = data::wholeNumber(value))
        return *number;
    throw WireFormatError(std::string(what) + " is not a whole number");
}

// The loaders here take the service pointer by value, so the coroutine frame shares ownership and
// does not depend on the data source staying alive.
QCoro::Task<OperationsPage> loadOperations(std::shared_ptr<BalanceApiService> api, Json query)
{
    // The query is copied rather than moved because pageIsFull reads it again after the answer.
    const QList<OperationData> operations = co_await api->requestFetchOperations(query);
    OperationsPage page;
    page.items.reserve(operations.size());
    for (const auto &operation : operations)
        page.items.append(OperationDataMapper::toModel(operation));
    // The decoded answer is a bare list without a total, so whether more pages exist is judged
    // from the query's paging, the default limit and the number of items received.
    page.hasMore = data::pageIsFull(query, BalanceRemoteDataSource::defaultLimit, page.items.size());
    co_return page;
}

QCoro::Task<BalanceModel> loadBalance(std::shared_ptr<BalanceApiService> api)
{
    const BalanceData balance = co_await api->requestFetchBalance();
    co_return BalanceDataMapper::toModel(balance);
}

QCoro::Task<CalcAmountModel> loadAmount(std::shared_ptr<BalanceApiService> api, Json body)
{
    const QList<CalcAmountData> amounts = co_await api->calcAmountOrder(std::move(body));
    // This must come before first(), which may not be called on an empty list. Amounts after the
    // first are ignored.
    if (amounts.isEmpty())
        throw WireFormatError("The order amounts answer is empty");
    co_return CalcAmountDataMapper::toModel(amounts.first());
}

QCoro::Task<QString> loadPaymentUrl(std::shared_ptr<BalanceApiService> api, Json body)
{
    co_return co_await api->requestPay(std::move(body));
}

QCoro::Task<QList<GroupeInfoSubModel>> loadPrices(std::shared_ptr<BalanceApiService> api)
{
    const Json table = co_await api->requestFetchSubscriptions();
    shared::Log::d(QStringLiteral("Subscriptions fetched"), logName);
    // Parsing runs inside the coroutine, so its exceptions are stored in the task and reach
    // catchRemote like those of the request.
    co_return BalanceRemoteDataSource::parseSubscriptions(table);
}

QCoro::Task<QList<PaymentModel>> loadPaymentMethods(std::shared_ptr<BalanceApiService> api)
{
    const QList<PaymentData> systems = co_await api->requestFetchPaymentMethods();
    QList<PaymentModel> models;
    models.reserve(systems.size());
    for (const auto &system : systems)
        models.append(PaymentDataMapper::toModel(system));
    co_return models;
}

// True means that the request finished without throwing; nothing in the answer affects the result.
QCoro::Task<bool> placeOrder(std::shared_ptr<BalanceApiService> api, Json body)
{
    const Json answer = co_await api->requestCreateOrder(std::move(body));
    shared::Log::d(QStringLiteral("Create order completed: ") + QString::fromStdString(answer.dump()), logName);
    co_return true;
}

QCoro::Task<PartnerProgramInfoModel> loadPartnerInfo(std::shared_ptr<BalanceApiService> api)
{
    const PartnerProgramInfoData info = co_await api->requestFetchPartnerProgramInfo();
    co_return PartnerProgramInfoDataMapper::toModel(info);
}

QCoro::Task<PartnerCouponsModel> loadPartnerCoupons(std::shared_ptr<BalanceApiService> api)
{
    const PartnerCouponsData coupons = co_await api->requestFetchPartnerCoupons();
    co_return PartnerCouponsDataMapper::toModel(coupons);
}

QCoro::Task<bool> makePartnerCoupon(std::shared_ptr<BalanceApiService> api)
{
    // The returned JSON is dropped: failure shows only as an exception from the await, so reaching
    // the next line counts as success.
    co_await api->requestCreatePartnerCoupon();
    co_return true;
}
} // namespace

BalanceRemoteDataSource::BalanceRemoteDataSource(std::shared_ptr<BalanceApiService> api)
    : _api(std::move(api))
{
}

QCoro::Task<shared::Result<OperationsPage>> BalanceRemoteDataSource::fetchOperations(domain::QueryMap query)
{
    // QCoro tasks start at once, so the request may already be under way when catchRemote receives
    // it. An exception thrown in the coroutine is kept in the task until it is awaited, so it does
    // not escape from this call.
    return catchRemote(loadOperations(_api, std::move(query)));
}

QCoro::Task<shared::Result<BalanceModel>> BalanceRemoteDataSource::fetchBalance()
{
    return catchRemote(loadBalance(_api));
}

QCoro::Task<shared::Result<CalcAmountModel>> BalanceRemoteDataSource::calcOrderAmount(Json body)
{
    return catchRemote(loadAmount(_api, std::move(body)));
}

QCoro::Task<shared::Result<QString>> BalanceRemoteDataSource::pay(Json body)
{
    return catchRemote(loadPaymentUrl(_api, std::move(body)));
}

QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> BalanceRemoteDataSource::fetchSubscriptions()
{
    return catchRemote(loadPrices(_api));
}

QCoro::Task<shared::Result<QList<PaymentModel>>> BalanceRemoteDataSource::fetchPaymentMethods()
{
    return catchRemote(loadPaymentMethods(_api));
}

QCoro::Task<shared::Result<bool>> BalanceRemoteDataSource::createOrder(Json body)
{
    return catchRemote(placeOrder(_api, std::move(body)));
}

QCoro::Task<shared::Result<PartnerProgramInfoModel>> BalanceRemoteDataSource::fetchPartnerProgramInfo()
{
    return catchRemote(loadPartnerInfo(_api));
}

QCoro::Task<shared::Result<PartnerCouponsModel>> BalanceRemoteDataSource::fetchPartnerCoupons()
{
    return catchRemote(loadPartnerCoupons(_api));
}

QCoro::Task<shared::Result<bool>> BalanceRemoteDataSource::createPartnerCoupon()
{
    return catchRemote(makePartnerCoupon(_api));
}

// Maps the price table's keys to subscription types by exact, case-sensitive match. Note the
// pairing of "dedicated_ipv4" with ipv4vip, while "shared_ipv4" is the plain ipv4.
SubscriptionType BalanceRemoteDataSource::mapKeyToType(const QString &key)
{
    if (key == u"shared_ipv4")
        return SubscriptionType::ipv4;
    if (key == u"dedicated_ipv4")
        return SubscriptionType::ipv4vip;
    if (key == u"dedicated_ipv6")
        return SubscriptionType::ipv6;
    if (key == u"mtproxy")
        return SubscriptionType::mtproxy;
    // There is no fallback type, so a single unknown key ends the parsing of the whole table, and
    // with std::invalid_argument rather than WireFormatError.
    throw std::invalid_argument("Unknown subscription type: " + key.toStdString());
}

const GroupeInfoSubModel &BalanceRemoteDataSource::fixedMtProxyGroup()
{
    // Built once on the first call and shared by reference afterwards. The price list is empty, so
    // users of this group must not expect a price for its periods.
    static const GroupeInfoSubModel group{
        .maxQuantity = 2000, .periods = {5, 30, 90, 360}, .prices = {}, .type = SubscriptionType::mtproxy};
    return group;
}

// Builds one group per key of the table. Bands [1, 10] with periods 30 and 5, and [11, 100] with
// period 30, give three price rows and the periods 5 and 30. Any malformed entry throws, so no
// partial list is returned.
QList<GroupeInfoSubModel> BalanceRemoteDataSource::parseSubscriptions(const Json &table)
{
    if (!table.is_object())
        throw WireFormatError(std::string("The price table is not an object but ") + table.type_name());
    QList<GroupeInfoSubModel> groups;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const Json &entries = it.value();
        GroupeInfoSubModel group;
        group.type = mapKeyToType(QString::fromStdString(it.key()));
        if (!entries.is_array())
            throw WireFormatError("A price group is not a list");
        // A set removes repeats across bands and sorts ascending: 30, 5, 30 becomes 5, 30.
        std::set<qint64> periods;
        for (const auto &entry : entries) {
            if (!entry.is_object() || !entry.contains("quantity") || !entry["quantity"].is_array())
                throw WireFormatError("A price entry has no quantity band");
            QList<qint64> quantity;
            for (const auto &value : entry["quantity"])
                quantity.append(wholeNumber(value, "A quantity"));
            // Guards the at(1) below. Values beyond the second stay in the band but do not affect
            // the maximum.
            if (quantity.size() < 2)
                throw WireFormatError("A quantity band needs a minimum and a maximum");
            // The group's limit is the highest upper bound of its bands, and never less than the
            // model's initial value.
            group.maxQuantity = std::max(group.maxQuantity, quantity.at(1));
            if (!entry.contains("periods") || !entry["periods"].is_array())
                throw WireFormatError("A price entry has no periods");
            for (const auto &period : entry["periods"]) {
                if (!period.is_object() || !period.contains("period_price") || !period["period_price"].is_number())
                    throw WireFormatError("A period has no price");
                // A missing "period" becomes JSON null and goes through the same whole-number
                // check as a value of the wrong type.
                const qint64 days = wholeNumber(period.value("period", Json()), "A period");
                periods.insert(days);
                // Each period gets its own row carrying a copy of the full band, so a row can be
                // read without its neighbours.
                group.prices.append(PricesModel{.quantity = quantity,
                                                .period = days,
                                                .periodPrice = UnitPrice::fromUnits(period["period_price"].get<double>())});
            }
        }
        group.periods = QList<qint64>(periods.begin(), periods.end());
        groups.append(group);
    }
    // A group from the table takes precedence, even one with an empty list. The fixed group is
    // added only when the key is absent, so an empty table object yields that group alone.
    const bool hasMtProxy = std::any_of(groups.cbegin(), groups.cend(), [](const GroupeInfoSubModel &group) {
        return group.type == SubscriptionType::mtproxy;
    });
    if (!hasMtProxy)
        groups.append(fixedMtProxyGroup());
    return groups;
}

ExtendRemoteDataSource::ExtendRemoteDataSource(std::shared_ptr<ExtendApiService> api)
    : _api(std::move(api))
{
}

QCoro::Task<shared::Result<bool>> ExtendRemoteDataSource::autorenewProxies(Json body)
{
    // No local loader is needed, as there is nothing to map. A false success flag is an ordinary
    // value here, not an exception, so callers must look at the bool as well as at the Result.
    return catchRemote(_api->requestAutorenewProxies(std::move(body)));
}

QCoro::Task<shared::Result<bool>> ExtendRemoteDataSource::autorenewProxy(Json body, qint64 proxyId)
{
    return catchRemote(_api->requestAutorenewProxy(std::move(body), proxyId));
}

QCoro::Task<shared::Result<bool>> ExtendRemoteDataSource::renewProxies(Json body)
{
    return catchRemote(_api->requestRenewProxies(std::move(body)));
}

} // namespace tervane::billing
