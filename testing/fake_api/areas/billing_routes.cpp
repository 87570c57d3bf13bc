/*
 * Sets up the billing state of the fake service and answers the requests that read or change it.
 * The constructor fills FakeBillingArea with fixed samples, and registerBillingRoutes ties
 * handlers to it through FakeApiState. Handlers look the area up anew on every request, so they
 * see what earlier requests or outside code left in it. Posted orders, payments and renewals are
 * appended to lists as they came, and the sizes of two of those lists supply the numbers in the
 * answers. Apart from the price table, the routes here ask for bearer access.
 */
#include "testing/fake_api/areas/area_paging.h"
#include "testing/fake_api/areas/area_routes.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/fake_api/fake_web_api.h"

namespace tervane::testing {

using shared::Json;

namespace {
// The payment pictures travel inline, so views that draw them need nothing beyond the API.
const char *const kPaymentLogo =
    "data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
    "<rect width='24' height='24' rx='6' fill='%23F6BA40'/></svg>";
} // namespace

// Gives every new area the same starting data, so ids and amounts in answers are predictable until
// a request changes them.
FakeBillingArea::FakeBillingArea()
{
    // Kept newest first. Amounts are strings with a sign, so a reader has to parse them and cope
    // with a negative one such as "-12.50".
    operations = Json::array({
        {{"id", 7003}, {"amount", "50.00"}, {"payment_system", "Card"}, {"pay_date", "2025-11-20T10:00:00Z"}},
        {{"id", 7002}, {"amount", "-12.50"}, {"payment_system", "Balance"}, {"pay_date", "2025-11-10T09:30:00Z"}},
        {{"id", 7001}, {"amount", "25.00"}, {"payment_system", "Crypto"}, {"pay_date", "2025-10-01T08:00:00Z"}},
    });
    // The two entries differ in shape on purpose of coverage: "Card" carries the full set of keys,
    // while "Crypto" has no "logo_path_2" and its methods have only an id and names. A reader of
    // this list must treat the other keys as optional.
    paymentMethods = Json::array({
        {{"name", "Card"}, {"description_en", "Bank cards"}, {"description_ru", "Банковские карты"},
         {"logo_path", kPaymentLogo}, {"logo_path_2", kPaymentLogo}, {"debug", false},
         {"methods", Json::array({{{"id", 1}, {"name_en", "Visa / Mastercard"}, {"name_ru", "Visa / Mastercard"},
                                   {"description_en", "Any bank card"}, {"description_ru", "Любая банковская карта"},
                                   {"icon_path", kPaymentLogo}, {"icon_path_2", ""}, {"debug", false}}})}},
        {{"name", "Crypto"}, {"description_en", "Cryptocurrency"}, {"description_ru", "Криптовалюта"},
         {"logo_path", kPaymentLogo}, {"debug", false},
         {"methods", Json::array({{{"id", 2}, {"name_en", "USDT"}, {"name_ru", "USDT"}},
                                  {{"id", 3}, {"name_en", "Bitcoin"}, {"name_ru", "Биткоин"}}})}},
    });
    // Builds one price step for quantities from low to high. The 90 entry is a tenth below the 30
    // one: a monthly of 1.5 gives 1.5 and 1.35.
    const auto band = [](int low, int high, double monthly) {
        return Json{{"quantity", Json::array({low, high})},
                    {"periods", Json::array({{{"period", 30}, {"period_price", monthly}},
                                             {{"period", 90}, {"period_price", monthly * 0.9}}})}};
    };
    // The bands of a kind join without gap or overlap (1 to 99, then 100 to 1000), so a quantity
    // within the range falls in exactly one band. Keep that when changing the limits.
    priceTable = Json{{"shared_ipv4", Json::array({band(1, 99, 1.5), band(100, 1000, 1.2)})},
                      {"dedicated_ipv4", Json::array({band(1, 99, 3.0), band(100, 500, 2.5)})},
                      {"dedicated_ipv6", Json::array({band(1, 1000, 0.5), band(1001, 5000, 0.3)})}};
    // Number types are mixed: "withdrawals_sum" and "reward_percent" are JSON numbers, while the
    // income, the locked amount and "coupon_percent" are strings. Code that reads this must accept
    // both.
    partnerInfo = Json{{"partner_program_total_income", "120.50"}, {"withdrawals_sum", 20}, {"locked_amount", "0"},
                       {"referral_urls", Json::array({"https://tervane.test/?ref=demo"})},
                       {"reward_percent", 15}, {"coupon_percent", "10"}};
    partnerCoupons = Json::array({{{"id", 1}, {"value", "DEMO10"}}});
}

void registerBillingRoutes(FakeWebApi &api)
{
    // The handlers capture this reference, which binds them to the object behind api.state() and
    // not to the local name. They stay valid after this function returns for as long as that
    // object lives.
    FakeApiState &state = api.state();
    const auto bearer = FakeWebApi::Access::bearer;

    api.route(QStringLiteral("GET"), QStringLiteral("/payments"), [&state](const FakeRequest &request) {
        return FakeResponse::json(pageOf(state.area<FakeBillingArea>().operations, request.query));
    }, bearer);
    api.route(QStringLiteral("GET"), QStringLiteral("/payment-methods"), [&state](const FakeRequest &) {
        return FakeResponse::json(state.area<FakeBillingArea>().paymentMethods);
    }, bearer);
    // No access argument here, so the route takes the default of route() instead of bearer.
    api.route(QStringLiteral("GET"), QStringLiteral("/landing/table-prices"), [&state](const FakeRequest &) {
        return FakeResponse::json(state.area<FakeBillingArea>().priceTable);
    });
    // Prices only the first order of the list at 150 a piece and stores nothing. Any "coupon" key
    // takes off a tenth, whatever its value: quantity 2 gives an "initial_amount" of 300 and an
    // "amount" of 270. Without a coupon the two are equal.
    api.route(QStringLiteral("POST"), QStringLiteral("/order/amounts"), [](const FakeRequest &request) {
        const Json body = request.json();
        if (!body.is_object() || !body.contains("orders") || !body["orders"].is_array() || body["orders"].empty())
            return FakeResponse::json({{"detail", "orders: This field is required."}}, 400);
        const Json &order = body["orders"][0];
        const double quantity = order.value("quantity", 1);
        const double initial = quantity * 150;
        Json amount{{"amount", initial}, {"initial_amount", initial}, {"id", 1}};
        if (body.contains("coupon")) {
            amount["amount"] = initial * 0.9;
            amount["coupon"] = Json{{"name", body["coupon"]}, {"percent", 10}};
        }
        return FakeResponse::json(Json::array({amount}));
    }, bearer);
    // The body is stored before the size is read, so the first order gets id 5101 and the second
    // 5102. GET /orders pages the list of FakeOrdersArea, not this one.
    api.route(QStringLiteral("POST"), QStringLiteral("/order"), [&state](const FakeRequest &request) {
        state.area<FakeBillingArea>().orders.append(request.json());
        return FakeResponse::json({{"id", 5100 + state.area<FakeBillingArea>().orders.size()}});
    }, bearer);
    api.route(QStringLiteral("POST"), QStringLiteral("/payment"), [&state](const FakeRequest &request) {
        const Json body = request.json();
        // The type is tested before get<double>(), which throws on a value that is no number. An
        // amount sent as the string "50" is therefore refused like a missing one.
        if (!body.is_object() || !body.contains("amount") || !body["amount"].is_number()
            || body["amount"].get<double>() <= 0)
            return FakeResponse::json({{"detail", "amount: Enter a positive amount."}}, 400);
        auto &area = state.area<FakeBillingArea>();
        area.payments.append(body);
        // The count after the append serves as the payment number: the first accepted payment
        // leads to "payment=1". A refused body is not stored and uses up no number.
        return FakeResponse::json(
            {{"redirect",
              {{"url", "https://pay.tervane.test/checkout?payment=" + std::to_string(area.payments.size())},
               {"fields", {{"amount", body["amount"]}}},
               {"method", "get"}}}});
    }, bearer);
    api.route(QStringLiteral("GET"), QStringLiteral("/pp/info"), [&state](const FakeRequest &) {
        return FakeResponse::json(state.area<FakeBillingArea>().partnerInfo);
    }, bearer);
    api.route(QStringLiteral("GET"), QStringLiteral("/pp/coupons"), [&state](const FakeRequest &) {
        const auto &area = state.area<FakeBillingArea>();
        return FakeResponse::json({{"coupons", area.partnerCoupons}, {"can_create", area.canCreateCoupon}});
    }, bearer);
    api.route(QStringLiteral("POST"), QStringLiteral("/pp/coupon"), [&state](const FakeRequest &) {
        auto &area = state.area<FakeBillingArea>();
        // The routes here only read this switch; turning it off elsewhere makes creation fail with
        // 400 while the list stays readable.
        if (!area.canCreateCoupon)
            return FakeResponse::json({{"detail", "Coupon limit reached."}}, 400);
        // The id is taken once and used for the entry, its text and the answer, so id 5 belongs to
        // "PARTNER5".
        const qint64 id = area.nextCouponId++;
        area.partnerCoupons.push_back({{"id", id}, {"value", "PARTNER" + std::to_string(id)}});
        return FakeResponse::json({{"id", id}});
    }, bearer);

    // One handler serves the three renewal routes. It stores the body even when that is no object,
    // in which case "success" is false, and it keeps neither the path nor its id.
    const auto renewal = [&state](const FakeRequest &request) {
        state.area<FakeBillingArea>().renewals.append(request.json());
        return FakeResponse::json({{"success", request.json().is_object()}});
    };
    api.route(QStringLiteral("POST"), QStringLiteral("/proxies/renew"), renewal, bearer);
    api.route(QStringLiteral("POST"), QStringLiteral("/proxies/autorenewal"), renewal, bearer);
    api.route(QStringLiteral("POST"), QStringLiteral("/proxy/<id>/autorenewal"), renewal, bearer);
}

} // namespace tervane::testing
