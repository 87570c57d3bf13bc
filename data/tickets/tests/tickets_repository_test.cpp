/*
 * Checks the ticket code at two levels. The mapper tests feed literal JSON through the wire models
 * into domain models and need no server. The repository tests send calls through the remote source
 * and API service to a fake server, then compare the result, the recorded request and the fake's
 * own ticket state. Together they fix how a ticket's state is derived, how paging values are
 * reported, and that one malformed field fails a whole answer.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/network/wire_json.h"
#include "data/tickets/tickets_api_service.h"
#include "data/tickets/tickets_mappers.h"
#include "data/tickets/tickets_remote_data_source.h"
#include "data/tickets/tickets_repository_impl.h"
#include "testing/fake_api/areas/area_data.h"

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;

// Closed takes precedence over new messages, and an open ticket with new messages is waiting. The
// new-message flag is still kept on a closed ticket.
TEST(TicketDataMapper, DerivesTheStateAndDefaultsMissingFields)
{
    const struct {
        const char *json;
        domain::TicketModel expected;
    } cases[] = {
        {R"({"id": 7, "closed": true, "new_messages": true})",
         {.id = 7, .state = domain::TicketState::closed, .hasNewMessages = true}},
        {R"({"id": 7, "closed": false, "new_messages": true})",
         {.id = 7, .state = domain::TicketState::waiting, .hasNewMessages = true}},
        {R"({"id": 8})", {.id = 8, .state = domain::TicketState::open}},
        {R"({"id": 12.0, "department": 2.7, "title": "T", "first_message": "first", "create_date": "c",
             "update_date": "u", "closed": null})",
         {.id = 12, .created = "c", .updated = "u", .name = "T", .department = 2}},
        {"{}", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data::TicketDataMapper::toModel(data::TicketData::fromJson(Json::parse(c.json))), c.expected) << c.json;

    // Values that look convertible still throw: text holding a number or a boolean is refused, and
    // so is 1 for a flag.
    for (const char *json : {R"({"id": "7"})", R"({"closed": "true"})", R"({"new_messages": 1})", R"({"title": 5})"})
        EXPECT_THROW(static_cast<void>(data::TicketData::fromJson(Json::parse(json))), data::WireFormatError) << json;
}

// An absent or null manager maps to no manager. An object without a name still maps to one, with
// empty text as the name.
TEST(MessageDataMapper, MapsTheAgentOnlyWhenThereIsOne)
{
    const struct {
        const char *json;
        domain::MessageModel expected;
    } cases[] = {
        {R"({"id": 1, "text": "hi", "create_date": "c", "viewed": true})",
         {.id = 1, .text = "hi", .created = "c", .manager = std::nullopt, .viewed = true}},
        {R"({"id": 2, "manager": null})", {.id = 2}},
        {R"({"id": 3, "manager": {"id": 3}})", {.id = 3, .manager = domain::MessageManagerModel{.id = 3, .name = ""}}},
        {R"({"manager": {"id": 4, "name": "Anna"}})", {.manager = domain::MessageManagerModel{.id = 4, .name = "Anna"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(data::MessageDataMapper::toModel(data::MessageData::fromJson(Json::parse(c.json))), c.expected)
            << c.json;
    // The second input shows that a type error inside the nested manager fails the whole message,
    // not just the manager.
    for (const char *json : {R"({"manager": 3})", R"({"manager": {"id": "3"}})", R"({"viewed": "no"})"})
        EXPECT_THROW(static_cast<void>(data::MessageData::fromJson(Json::parse(json))), data::WireFormatError) << json;
}

// These codes are the values the server receives, so they must stay fixed even if the enumeration
// is reordered.
TEST(CreateTicketDataMapper, SendsTheDepartmentsCode)
{
    const struct {
        shared::SupportDepartmentType department;
        qint64 code;
    } cases[] = {
        {shared::SupportDepartmentType::support, 1},        {shared::SupportDepartmentType::refund, 2},
        {shared::SupportDepartmentType::recommendation, 3}, {shared::SupportDepartmentType::administration, 4},
        {shared::SupportDepartmentType::individualServers, 5},
    };
    for (const auto &c : cases) {
        const auto data = data::CreateTicketDataMapper::toData({.name = "n", .text = "t", .department = c.department});
        // Comparing the dumped text checks the key order along with the code.
        EXPECT_EQ(data.toJson().dump(), R"({"title":"n","text":"t","department":)" + std::to_string(c.code) + "}");
    }
}

class TicketsRepositoryTest : public OneServerFixture {
protected:
    TicketsRepositoryTest()
        : OneServerFixture(Session::signedIn)
    {
    }

    void SetUp() override
    {
        // The base part runs first because makeTokenClient belongs to the fixture; the client is
        // then wrapped by the service, the source and the repository in turn.
        OneServerFixture::SetUp();
        repository = std::make_shared<data::TicketsRepositoryImpl>(std::make_shared<data::TicketsRemoteDataSource>(
            std::make_shared<data::TicketsApiService>(std::shared_ptr<data::RestApiClient>(makeTokenClient()))));
    }

    // Describes the most recent request only, so read it before making another call.
    const FakeRequest &lastRequest() { return server->journal().last(); }
    FakeTicketsArea &tickets() { return backend->area<FakeTicketsArea>(); }

    std::shared_ptr<data::TicketsRepositoryImpl> repository;
};

TEST_F(TicketsRepositoryTest, TheListEchoesThePagingOfTheQuery)
{
    // The keys are added in the order in which they must appear in the query string checked below.
    Json query = Json::object();
    query["limit"] = 50;
    query["offset"] = 0;
    const auto list = runTask(repository->fetchTickets(query));
    ASSERT_TRUE(list.has_value()) << list.error().toString().toStdString();
    EXPECT_EQ(lastRequest().method, "GET");
    EXPECT_EQ(lastRequest().path, "/tickets");
    EXPECT_EQ(lastRequest().query.toString(), "limit=50&offset=0");
    // These come from the query, not the answer: maxResults is the limit and page is the raw
    // offset, not a page number.
    EXPECT_EQ(list->maxResults, 50);
    EXPECT_EQ(list->page, 0);
    EXPECT_EQ(list->total, 2);
    ASSERT_EQ(list->items.size(), 2);
    EXPECT_EQ(list->items.at(0).state, domain::TicketState::waiting);
    EXPECT_EQ(list->items.at(0).name, "Прокси не подключается");
    EXPECT_EQ(list->items.at(1).state, domain::TicketState::closed);

    // 20 tickets received at offset 100 with a limit of 50.
    tickets().tickets = Json::array();
    for (int id = 1; id <= 120; ++id)
        tickets().tickets.push_back(Json{{"id", id}});
    // Only the offset changes; the limit of 50 is still in the query.
    query["offset"] = 100;
    const auto tail = runTask(repository->fetchTickets(query));
    EXPECT_EQ(tail->maxResults, 50);
    EXPECT_EQ(tail->page, 100);
    // The total is the number of tickets received in this answer, 120 - 100 = 20, not the 120 the
    // server holds.
    EXPECT_EQ(tail->total, 20);

    const auto unpaged = runTask(repository->fetchTickets(Json::object()));
    // Without a limit, maxResults takes the number of tickets received, and a missing offset reads
    // as 0.
    EXPECT_EQ(unpaged->maxResults, 120);
    EXPECT_EQ(unpaged->page, 0);
}

TEST_F(TicketsRepositoryTest, ANewTicketIsSentWithItsDepartmentsCodeAndComesBack)
{
    const auto created = runTask(repository->createTicket(
        {.name = "Возврат", .text = "Верните деньги", .department = shared::SupportDepartmentType::refund}));
    ASSERT_TRUE(created.has_value()) << created.error().toString().toStdString();
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().path, "/ticket");
    // The exact text is compared, so the refund department must go out as the number 2 and the
    // Cyrillic text unescaped.
    EXPECT_EQ(lastRequest().body, R"({"title":"Возврат","text":"Верните деньги","department":2})");
    EXPECT_EQ(created->id, 2000);
    EXPECT_EQ(created->name, "Возврат");
    // The returned ticket carries the numeric department code, not the enumeration value that was
    // passed in.
    EXPECT_EQ(created->department, 2);
    EXPECT_EQ(created->state, domain::TicketState::open);

    // The blank title is refused by the server, and its message stays filed under the field name
    // so a caller can tell which input was wrong.
    const auto blank = runTask(repository->createTicket({.name = "", .text = "x"}));
    ASSERT_FALSE(blank.has_value());
    EXPECT_EQ(blank.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(blank.error().generalMessages().value("title").toString(), "This field may not be blank.");
}

TEST_F(TicketsRepositoryTest, MessagesArePagedByOneHundred)
{
    const auto messages = runTask(repository->fetchTicketMessages(1001, 100, 0));
    ASSERT_TRUE(messages.has_value());
    EXPECT_EQ(lastRequest().path, "/tickets/1001/messages");
    EXPECT_EQ(lastRequest().query.toString(), "limit=100&offset=0");
    ASSERT_EQ(messages->size(), 2);
    EXPECT_FALSE(messages->at(0).hasManager());
    EXPECT_EQ(messages->at(1).manager, (domain::MessageManagerModel{.id = 7, .name = "Анна"}));

    // An offset past the two stored messages gives an empty list and no error, which tells the end
    // of a conversation apart from an unknown ticket.
    EXPECT_TRUE(runTask(repository->fetchTicketMessages(1001, 100, 200))->isEmpty());
    EXPECT_EQ(lastRequest().query.toString(), "limit=100&offset=200");

    // No ticket 5 exists in the fake, so the 404 has to come back as a failed result.
    const auto unknown = runTask(repository->fetchTicketMessages(5, 100, 0));
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().httpErrorCode(), 404);
}

TEST_F(TicketsRepositoryTest, RepliesAndReadMarksReachTheTicket)
{
    const auto sent = runTask(repository->createTicketMessage(1001, {.text = "Спасибо"}));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().path, "/tickets/1001/message");
    EXPECT_EQ(lastRequest().json(), Json({{"text", "Спасибо"}}));
    // Two seeded messages plus this reply make three.
    EXPECT_EQ(tickets().messages[1001].size(), 3u);

    const auto marked = runTask(repository->markTicketMessagesViewed(1001, 12));
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(lastRequest().path, "/tickets/1001/mark-viewed");
    // The id of the last read message travels in the query while the body stays empty, and the
    // fake records it for this ticket.
    EXPECT_EQ(lastRequest().query.toString(), "last_message_id=12");
    EXPECT_TRUE(lastRequest().body.isEmpty());
    EXPECT_EQ(tickets().viewedUpTo.value(1001), 12);

    // Ticket 1000 is closed in the seeded data, so the reply is refused and the reason arrives
    // under the error key.
    const auto closed = runTask(repository->createTicketMessage(1000, {.text = "again"}));
    ASSERT_FALSE(closed.has_value());
    EXPECT_EQ(closed.error().generalMessages().value("error").toString(), "ticket_closed");
}

TEST_F(TicketsRepositoryTest, OneMalformedTicketFailsTheWholeList)
{
    // The text "yes" is not a boolean, so reading this ticket throws and the two valid tickets
    // before it are not returned either.
    tickets().tickets.push_back(Json{{"id", 3}, {"closed", "yes"}});
    const auto list = runTask(repository->fetchTickets(Json::object()));
    ASSERT_FALSE(list.has_value());
    EXPECT_EQ(list.error().kind(), RemoteExceptionKind::unknown);
}

} // namespace
} // namespace tervane::testing
