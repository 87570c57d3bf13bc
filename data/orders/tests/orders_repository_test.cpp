/*
 * Tests the orders path from JSON to entity, first the mapper alone and then the real repository,
 * data source and service against a fake server. The server tests check the request sent, the rule
 * for a further page and the way errors come back. Each of them runs the task to its end before
 * looking at the Result.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/network/wire_json.h"
#include "data/orders/order_data_mapper.h"
#include "data/orders/orders_api_service.h"
#include "data/orders/orders_remote_data_source.h"
#include "data/orders/orders_repository_impl.h"
#include "testing/fake_api/areas/area_data.h"

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;

Json query(qint64 limit, qint64 offset)
{
    Json json = Json::object();
    json["limit"] = limit;
    json["offset"] = offset;
    return json;
}

TEST(OrderDataMapper, MapsFieldsAndDefaultsTheAddressKindAndFamilyToOneAndFour)
{
    // The cases cover a full order, absent fields, nulls and fractions. A null counts as absent,
    // so "ip_type": null gives 1, while fractions are cut and not rounded: 9.9 becomes 9 and 3.2
    // becomes 3.
    const struct {
        const char *json;
        domain::OrderModel expected;
    } cases[] = {
        {R"({"id": 7, "ip_type": 2, "ip_version": 6, "country_id": "us", "proxy_count": 20,
             "create_date": "2025-11-24T09:15:13.676Z", "earliest_date_end": "2025-12-24T09:15:13.676Z",
             "received": false})",
         {.id = 7, .createDate = "2025-11-24T09:15:13.676Z", .ipType = 2, .ipVersion = 6, .countryId = "us",
          .proxyCount = 20, .earliestDateEnd = "2025-12-24T09:15:13.676Z"}},
        {R"({"id": 8})", {.id = 8, .ipType = 1, .ipVersion = 4}},
        {R"({"id": 9.9, "ip_type": null, "proxy_count": 3.2, "country_id": null})",
         {.id = 9, .ipType = 1, .ipVersion = 4, .proxyCount = 3}},
        {R"({"ip_type": 3})", {.ipType = 3, .ipVersion = 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data::OrderDataMapper::toModel(data::OrderData::fromJson(Json::parse(c.json))), c.expected) << c.json;
    EXPECT_EQ(data::OrderDataMapper::toModel(std::nullopt), (domain::OrderModel{.ipType = 1, .ipVersion = 4}));

    // Each case has one field of the wrong type: a number for a flag, a string for a number and a
    // number for a string. None of them may be converted quietly.
    for (const char *json : {R"({"received": 1})", R"({"id": "7"})", R"({"country_id": 840})"})
        EXPECT_THROW(static_cast<void>(data::OrderData::fromJson(Json::parse(json))), data::WireFormatError) << json;

    // The wire model keeps "received" through a round trip, although the entity has no such field.
    const data::OrderData order = data::OrderData::fromJson(Json::parse(R"({"id": 1, "received": true})"));
    EXPECT_EQ(data::OrderData::fromJson(order.toJson()), order);
    EXPECT_EQ(order.toJson().begin().key(), "id");
    EXPECT_TRUE(order.toString().startsWith("OrderData(id: 1"));
}

class OrdersRepositoryTest : public OneServerFixture {
protected:
    OrdersRepositoryTest()
        : OneServerFixture(Session::signedIn)
    {
    }

    void SetUp() override
    {
        OneServerFixture::SetUp();
        // The layers under test are the real ones, joined as repository, data source, service and
        // client.
        repository = std::make_shared<data::OrdersRepositoryImpl>(std::make_shared<data::OrdersRemoteDataSource>(
            std::make_shared<data::OrdersApiService>(std::shared_ptr<data::RestApiClient>(makeTokenClient()))));
    }

    std::shared_ptr<data::OrdersRepositoryImpl> repository;
};

TEST_F(OrdersRepositoryTest, PagesTheHistoryByLimitAndOffset)
{
    const auto first = runTask(repository->fetchOrders(query(2, 0)));
    // An ASSERT stops the test here, since the checks below read the page, which a failed Result
    // does not hold.
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    const FakeRequest &request = server->journal().last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/orders");
    EXPECT_EQ(request.query.toString(), "limit=2&offset=0");
    EXPECT_EQ(request.header("Authorization").left(7), "Bearer ");
    ASSERT_EQ(first->items.size(), 2);
    EXPECT_TRUE(first->hasMore);
    EXPECT_EQ(first->items.at(0), (domain::OrderModel{.id = 5002,
                                                      .createDate = "2025-11-01T07:59:00.000Z",
                                                      .ipType = 2,
                                                      .ipVersion = 6,
                                                      .countryId = "us",
                                                      .proxyCount = 1,
                                                      .earliestDateEnd = "2025-12-01T08:00:00.000Z"}));

    // One order comes back for a limit of 2, so the page is not full and hasMore is false.
    const auto second = runTask(repository->fetchOrders(query(2, 2)));
    ASSERT_EQ(second->items.size(), 1);
    EXPECT_FALSE(second->hasMore);
    EXPECT_EQ(second->items.at(0).ipType, 1) << "an order without a kind is dedicated";
    EXPECT_EQ(second->items.at(0).ipVersion, 4);
}

// With no "limit" in the query the page size falls back to pageLimit, 50. Fifty orders therefore
// make a full page, and 49 do not, whether the limit is left out or given as 50.
TEST_F(OrdersRepositoryTest, FiftyOrdersWithoutALimitSayMoreFollow)
{
    auto &orders = backend->area<FakeOrdersArea>().orders;
    orders = Json::array();
    for (int id = 1; id <= 50; ++id)
        orders.push_back(Json{{"id", id}});
    EXPECT_TRUE(runTask(repository->fetchOrders(Json::object()))->hasMore);
    orders.erase(orders.begin());
    EXPECT_FALSE(runTask(repository->fetchOrders(Json::object()))->hasMore);
    EXPECT_FALSE(runTask(repository->fetchOrders(query(50, 0)))->hasMore);
}

// The bad answers are a wrong field in the second order, an object in place of the list, and a
// number among the orders. The good first order is not returned on its own.
TEST_F(OrdersRepositoryTest, ABadOrderFailsTheWholePageAsUnknown)
{
    for (const char *answer : {R"([{"id": 1}, {"id": 2, "received": 1}])", R"({"orders": []})", R"([{"id": 1}, 2])"}) {
        server->addFault(FakeFault::answer(FakeResponse::json(Json::parse(answer))).on("GET", "/orders").count(1));
        const auto result = runTask(repository->fetchOrders(query(50, 0)));
        ASSERT_FALSE(result.has_value()) << answer;
        EXPECT_EQ(result.error().kind(), RemoteExceptionKind::unknown) << answer;
    }
    // A server error that carries a message keeps it and gets its own kind, unlike an unreadable
    // answer.
    server->addFault(FakeFault::status(500, Json{{"detail", "Internal error"}}).on("GET", "/orders").count(1));
    const auto failed = runTask(repository->fetchOrders(query(50, 0)));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(failed.error().generalMessages().value("detail").toString(), "Internal error");
}

} // namespace
} // namespace tervane::testing
