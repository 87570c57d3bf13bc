/*
 * Runs the billing repositories against a fake web API, through the real data sources, API
 * services and token client. A test sets up the fake's data or a one-time answer, runs a
 * repository call to its end with runTask, then checks the Result and the request that the server
 * recorded. This covers the whole path at once: method, path, query and body on the way out,
 * mapping and error kinds on the way back. The journal check must follow its call directly, as it
 * looks at the latest request.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/auth/refresh_token_repository_impl.h"
#include "feature_billing/data/api/balance_api_service.h"
#include "feature_billing/data/api/billing_api_clients.h"
#include "feature_billing/data/api/extend_api_service.h"
#include "feature_billing/data/data_sources/balance_remote_data_source.h"
#include "feature_billing/data/data_sources/billing_mock_data_sources.h"
#include "feature_billing/data/repositories/billing_repositories.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/constants/env_constants.h"
#include "shared/di/service_locator.h"
#include "testing/fake_api/areas/billing_area.h"

namespace tervane::testing {
namespace {

using billing::Money;
using shared::Json;
using shared::RemoteExceptionKind;

// Builds the paging query with limit before offset, the order the test of the request text
// expects.
Json query(qint64 limit, qint64 offset)
{
    Json json = Json::object();
    json["limit"] = limit;
    json["offset"] = offset;
    return json;
}

// The success side, or nothing on failure.
template<typename T>
std::optional<T> valueOf(const shared::Result<T> &result)
{
    // Lets a test compare value and success together: a failed call gives nullopt, which differs
    // from both true and false.
    return result.has_value() ? std::optional<T>(*result) : std::nullopt;
}

// Both repositories share one token client, so they use the same sign-in and server. Their
// pointers are null until SetUp has run.
class BillingRepositoryTest : public ApiTestFixture {
protected:
    // The order counts: the base fixture comes first, then the server is added and put in use,
    // then the sign-in, and only then is the client made that the repositories are built on.
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        server = &addServer();
        useServers({server});
        signIn();
        std::shared_ptr<data::RestApiClient> client(makeTokenClient());
        balance = std::make_shared<billing::BalanceRepositoryImpl>(std::make_shared<billing::BalanceRemoteDataSource>(
            std::make_shared<billing::BalanceApiService>(client, flavor)));
        extend = std::make_shared<billing::ExtendRepositoryImpl>(std::make_shared<billing::ExtendRemoteDataSource>(
            std::make_shared<billing::ExtendApiService>(client)));
    }

    [[nodiscard]] FakeBillingArea &area() { return backend->area<FakeBillingArea>(); }
    // Looks the request up anew at each call, so it means the latest one; a check placed after a
    // further repository call would see that call's request.
    [[nodiscard]] const FakeRequest &last() const { return server->journal().last(); }
    // The prepared answer applies to one request with this method and path; after that the fake's
    // normal handling is back.
    void answerOnce(const char *method, const char *path, const Json &answer)
    {
        server->addFault(FakeFault::answer(FakeResponse::json(answer)).on(method, path).count(1));
    }

    // Points at the server that addServer returned by reference; this class does not own or delete
    // it.
    FakeWebApi *server = nullptr;
    std::shared_ptr<billing::BalanceRepositoryImpl> balance;
    std::shared_ptr<billing::ExtendRepositoryImpl> extend;
};

// hasMore is derived from the page's size, not from a total. With limit 2, two items mean more may
// follow; the page at offset 2 has one item and ends the list.
TEST_F(BillingRepositoryTest, PagesOperationsByTheQuerysLimit)
{
    const auto first = runTask(balance->fetchOperations(query(2, 0)));
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(last().path, "/payments");
    EXPECT_EQ(last().query.toString(), "limit=2&offset=0");
    EXPECT_EQ(last().header("Authorization").left(7), "Bearer ");
    ASSERT_EQ(first->items.size(), 2);
    EXPECT_TRUE(first->hasMore);
    EXPECT_EQ(first->items.at(0),
              (billing::OperationModel{.id = 7003, .amount = "50.00", .paymentSystem = "Card",
                                       .payDate = "2025-11-20T10:00:00Z"}));
    const auto second = runTask(balance->fetchOperations(query(2, 2)));
    EXPECT_EQ(second->items.size(), 1);
    EXPECT_FALSE(second->hasMore);

    // With exactly 100 operations and no limit in the query, hasMore is true although no further
    // item exists, since a full page is all that is looked at. Removing one leaves 99 of 100,
    // which ends the list.
    area().operations = Json::array();
    for (int id = 1; id <= 100; ++id)
        area().operations.push_back(Json{{"id", id}});
    EXPECT_TRUE(runTask(balance->fetchOperations(Json::object()))->hasMore) << "100 is the default limit";
    area().operations.erase(area().operations.begin());
    EXPECT_FALSE(runTask(balance->fetchOperations(query(100, 0)))->hasMore);
}

// The fake holds the balance in hundredths and the partner balance in whole units, so 1250 stays
// 1250 and 7 becomes 700 after mapping.
TEST_F(BillingRepositoryTest, ReadsTheBalanceInHundredths)
{
    area().balanceHundredths = 1250;
    area().partnerBalance = 7;
    const auto result = runTask(balance->fetchBalance());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(last().path, "/user");
    EXPECT_EQ(*result, (billing::BalanceModel{.balance = Money::fromHundredths(1250),
                                              .partnerBalance = Money::fromHundredths(700)}));
}

// Each answer is checked together with the recorded request, so a body that was changed on its way
// through the layers would show.
TEST_F(BillingRepositoryTest, SendsBodiesAsGivenAndReadsTheAnswers)
{
    const Json order = Json::parse(R"({"quantity": 2, "type": "shared_ipv4", "country": "de", "period": 30})");
    Json amounts = Json::object();
    amounts["coupon"] = "SALE";
    amounts["orders"] = Json::array({order});
    const auto amount = runTask(balance->calcOrderAmount(amounts));
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().path, "/order/amounts");
    EXPECT_EQ(last().json(), amounts);
    // The coupon takes 10 percent of 300 hundredths, which is 30, and leaves 270; initialAmount
    // keeps the price before it.
    EXPECT_EQ(amount->amount, Money::fromHundredths(270));
    EXPECT_EQ(amount->initialAmount, Money::fromHundredths(300));
    EXPECT_EQ(amount->coupon, (billing::CouponModel{.name = "SALE", .percent = 10}));

    EXPECT_EQ(valueOf(runTask(balance->createOrder(order))), std::optional<bool>(true));
    EXPECT_EQ(last().path, "/order");
    EXPECT_EQ(last().json(), order);

    const Json payment = Json::parse(R"({"amount": 1050.0, "payment_method": 1, "coupon": "string"})");
    const auto url = runTask(balance->pay(payment));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(last().path, "/payment");
    EXPECT_EQ(last().json(), payment);
    // The raw text is compared as well as the parsed JSON: 1050.0 must keep its fraction, and the
    // members must keep the order in which they were given.
    EXPECT_EQ(QString::fromUtf8(last().body), R"({"amount":1050.0,"payment_method":1,"coupon":"string"})");
    // The call yields only the address to open, taken out of the payment answer.
    EXPECT_EQ(*url, "https://pay.tervane.test/checkout?payment=1");

    const auto prices = runTask(balance->fetchSubscriptions());
    ASSERT_TRUE(prices.has_value());
    EXPECT_EQ(last().path, "/landing/table-prices");
    ASSERT_EQ(prices->size(), 4);
    EXPECT_EQ(prices->at(3).type, shared::SubscriptionType::mtproxy);

    const auto systems = runTask(balance->fetchPaymentMethods());
    ASSERT_TRUE(systems.has_value());
    EXPECT_EQ(last().path, "/payment-methods");
    ASSERT_EQ(systems->size(), 2);
    EXPECT_EQ(systems->at(1).methods.size(), 2);
}

// Income is checked as 12050 hundredths, that is 120.50 units, while the coupon's percentage is a
// plain integer.
TEST_F(BillingRepositoryTest, PartnerProgrammeFiguresAndCoupons)
{
    const auto info = runTask(balance->fetchPartnerProgramInfo());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(last().path, "/pp/info");
    EXPECT_EQ(info->totalIncome, Money::fromHundredths(12050));
    EXPECT_EQ(info->couponPercent, 10);

    EXPECT_EQ(valueOf(runTask(balance->createPartnerCoupon())), std::optional<bool>(true));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().path, "/pp/coupon");
    // Creating a coupon is a POST without any body, not one with an empty JSON object.
    EXPECT_TRUE(last().body.isEmpty());

    const auto coupons = runTask(balance->fetchPartnerCoupons());
    ASSERT_TRUE(coupons.has_value());
    EXPECT_EQ(coupons->coupons, (QStringList{"DEMO10", "PARTNER10"}));
    EXPECT_TRUE(coupons->canCreate);
}

// A single proxy is named by its id in the path, several by the ids in the body. The flag's key
// differs between the two, auto_renewal and autorenewal, and the repository passes each body on
// untouched.
TEST_F(BillingRepositoryTest, RenewalsAnswerTheServersSuccessFlag)
{
    const Json one{{"auto_renewal", true}};
    EXPECT_EQ(valueOf(runTask(extend->autorenewProxy(one, 42))), std::optional<bool>(true));
    EXPECT_EQ(last().path, "/proxy/42/autorenewal");
    EXPECT_EQ(last().json(), one);

    const Json many = Json::parse(R"({"ids": [1, 2], "filters": {}, "autorenewal": false})");
    EXPECT_EQ(valueOf(runTask(extend->autorenewProxies(many))), std::optional<bool>(true));
    EXPECT_EQ(last().path, "/proxies/autorenewal");
    EXPECT_EQ(last().json(), many);

    const Json renew = Json::parse(
        R"({"selected_ids": [1], "filters": {}, "period": 30, "coupon": "string", "provisional_amount": 0})");
    // A refused renewal is still a successful call: false arrives as the value. The request is
    // recorded even though a prepared answer was used.
    answerOnce("POST", "/proxies/renew", Json{{"success", false}});
    EXPECT_EQ(valueOf(runTask(extend->renewProxies(renew))), std::optional<bool>(false));
    EXPECT_EQ(last().json(), renew);

    // Without the success key the answer cannot be read, so it becomes an error of kind unknown
    // instead of counting as false.
    answerOnce("POST", "/proxies/renew", Json{{"ok", true}});
    const auto missing = runTask(extend->renewProxies(renew));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind(), RemoteExceptionKind::unknown);
}

// Two sorts of failure are told apart: an HTTP error with a JSON body is serverDefined and keeps
// its status and messages, whereas a readable answer of the wrong shape is unknown. Neither leaves
// the task as an exception; both arrive in the Result.
TEST_F(BillingRepositoryTest, FailuresArriveOnTheErrorSide)
{
    server->addFault(FakeFault::status(500, Json{{"detail", "Internal error"}}).on("GET", "/user").count(1));
    const auto failed = runTask(balance->fetchBalance());
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(failed.error().httpErrorCode(), 500);
    EXPECT_EQ(failed.error().generalMessages().value("detail").toString(), "Internal error");

    // Each answer is valid JSON that its reader must refuse: an array in place of an object, a
    // numeric amount where text is expected, an unknown price key, or a redirect without its url.
    const struct {
        const char *method;
        const char *path;
        const char *answer;
    } shapes[] = {
        {"GET", "/pp/info", R"([])"},
        {"GET", "/payments", R"([{"id": 1, "amount": 12}])"},
        {"POST", "/order/amounts", R"([])"},
        {"GET", "/landing/table-prices", R"({"shared_ipv4": [], "shared_ipv6": []})"},
        {"POST", "/payment", R"({"redirect": {}})"},
    };
    for (const auto &shape : shapes) {
        // The answer is bound to this path, so the branch below has to call the method that
        // requests it.
        answerOnce(shape.method, shape.path, Json::parse(shape.answer));
        // Starts as a kind that the final check rejects, so only a kind taken from a real error
        // can pass.
        RemoteExceptionKind kind = RemoteExceptionKind::network;
        // Comparing the const char pointers would compare addresses; as a QString the path is
        // compared by its text.
        const QString path = QString::fromLatin1(shape.path);
        if (path == "/pp/info")
            kind = runTask(balance->fetchPartnerProgramInfo()).error().kind();
        else if (path == "/payments")
            kind = runTask(balance->fetchOperations(query(100, 0))).error().kind();
        else if (path == "/order/amounts")
            kind = runTask(balance->calcOrderAmount(Json{{"orders", Json::array({Json::object()})}})).error().kind();
        else if (path == "/landing/table-prices")
            kind = runTask(balance->fetchSubscriptions()).error().kind();
        else
            kind = runTask(balance->pay(Json{{"amount", 100.0}})).error().kind();
        EXPECT_EQ(kind, RemoteExceptionKind::unknown) << shape.path;
    }
}

} // namespace
} // namespace tervane::testing
