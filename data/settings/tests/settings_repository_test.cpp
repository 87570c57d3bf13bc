/*
 * Runs the settings repository against a fake server that records requests, and checks both the
 * results and the traffic that produced them. SetUp joins the real API service and remote source
 * with a mock source, and both sources share one preferences store that the tests also read
 * directly. A typical test seeds the fake settings area, waits for a repository call with runTask,
 * then inspects the newest journal entry. Answers of the wrong shape surface as failed results of
 * kind unknown, a rejected password as serverDefined. Some settings live on the device only, and
 * for those the journal must stay empty.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/checker/proxy_checker.h"
#include "data/checker/speed_test.h"
#include "data/mock/settings_mock_data_source.h"
#include "data/settings/settings_api_service.h"
#include "data/settings/settings_remote_data_source.h"
#include "data/settings/settings_repository_impl.h"
#include "testing/fake_api/areas/area_data.h"

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;

class SettingsRepositoryTest : public OneServerFixture {
protected:
    SettingsRepositoryTest()
        : OneServerFixture(Session::signedIn)
    {
    }

    void SetUp() override
    {
        // The base part runs first because the repository below is built from the fixture's clock,
        // preferences and token client.
        OneServerFixture::SetUp();
        // The proxy checker and the speed test share this environment; its endpoint settings are
        // left at their defaults.
        const data::ProbeEnvironment environment{.clock = clock, .endpoints = {}};
        auto api = std::make_shared<data::SettingsApiService>(std::shared_ptr<data::RestApiClient>(makeTokenClient()),
                                                              std::make_shared<data::ProxyChecker>(environment),
                                                              std::make_shared<data::SpeedTest>(environment));
        repository = std::make_shared<data::SettingsRepositoryImpl>(
            std::make_shared<data::SettingsRemoteDataSource>(api, preferences),
            std::make_shared<data::SettingsMockDataSource>(preferences));
    }

    // Reads the newest journal entry, so call it right after the request it should describe and
    // only once something has been sent.
    const FakeRequest &lastRequest() { return server->journal().last(); }
    // Returns a reference into the fake backend, so editing its lists changes what the next fetch
    // receives.
    FakeSettingsArea &settings() { return backend->area<FakeSettingsArea>(); }

    std::shared_ptr<data::SettingsRepositoryImpl> repository;
};

TEST_F(SettingsRepositoryTest, FetchesTheSignedInUser)
{
    const auto user = runTask(repository->fetchUser());
    ASSERT_TRUE(user.has_value()) << user.error().toString().toStdString();
    EXPECT_EQ(*user, (domain::UserModel{.id = 1, .email = FakeApiState::sampleEmail}));
    EXPECT_EQ(lastRequest().method, "GET");
    EXPECT_EQ(lastRequest().path, "/user");
}

TEST_F(SettingsRepositoryTest, TagPagesAreFullWhenTheyHoldTheLimit)
{
    // Replaces the seeded tags with exactly 100, so that the page sizes below follow from limit
    // and offset alone.
    settings().tags = Json::array();
    for (int id = 1; id <= 100; ++id)
        settings().tags.push_back(jsonObject({{"color", "green"}, {"value", "t"}, {"id", id}}));

    const auto full = runTask(repository->fetchTags(jsonObject({{"limit", 20}, {"offset", 0}})));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(lastRequest().path, "/tags");
    EXPECT_EQ(lastRequest().query.toString(), "limit=20&offset=0");
    EXPECT_EQ(full->items.size(), 20);
    EXPECT_TRUE(full->hasMore);

    // Offset 81 leaves tags 82 to 100, which is 19 items against a limit of 20, so the page is not
    // full and nothing more is expected.
    EXPECT_FALSE(runTask(repository->fetchTags(jsonObject({{"limit", 20}, {"offset", 81}})))->hasMore);
    // Without a limit in the query the endpoint's default decides whether the page is full, and
    // 100 tags have to match it.
    EXPECT_TRUE(runTask(repository->fetchTags(Json::object()))->hasMore) << "100 tags without a limit";
}

TEST_F(SettingsRepositoryTest, AnUnknownTagColourNoLongerFailsThePage)
{
    // The fake starts with three tags, so this one lands at index 3. Its colour name is unknown
    // and reads as green, while its id and value survive.
    settings().tags.push_back(jsonObject({{"color", "purple"}, {"value", "odd"}, {"id", 9}}));
    const auto page = runTask(repository->fetchTags(Json::object()));
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->items.size(), 4);
    EXPECT_EQ(page->items.at(3), (domain::TagsModel{.id = 9, .value = "odd", .color = shared::TagsColor::green}));

    // Tolerance ends at the JSON type: the colour is valid here, but an id sent as text fails the
    // whole page, including the good tags before it.
    settings().tags.push_back(jsonObject({{"color", "blue"}, {"value", "bad"}, {"id", "10"}}));
    const auto broken = runTask(repository->fetchTags(Json::object()));
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().kind(), RemoteExceptionKind::unknown);
}

TEST_F(SettingsRepositoryTest, CreatesAndDeletesTagsAndAddresses)
{
    // The cases run in order against the same fake state, and the checks after the loop depend on
    // their combined effect. An empty body field means the request must carry no body at all.
    const struct {
        const char *name;
        std::function<QCoro::Task<shared::Result<bool>>()> call;
        const char *method;
        const char *path;
        const char *query;
        std::optional<Json> body;
    } cases[] = {
        {"new tag", [&] { return repository->createTags(jsonObject({{"value", "Новый"}, {"color", "orange"}})); }, "PUT",
         "/tags", "", Json::array({jsonObject({{"value", "Новый"}, {"color", "orange"}})})},
        {"delete tag", [&] { return repository->deleteTags(3); }, "DELETE", "/tags/3", "tag_id=3", std::nullopt},
        {"new address", [&] { return repository->createAccessIp(jsonObject({{"value", "192.0.2.1"}, {"name", ""}})); },
         "PUT", "/accessips", "", Json::array({jsonObject({{"value", "192.0.2.1"}, {"name", ""}})})},
        {"delete address", [&] { return repository->deleteAccessIp(2); }, "DELETE", "/accessips/2", "accessip_id=2",
         std::nullopt},
    };
    for (const auto &c : cases) {
        const auto result = runTask(c.call());
        ASSERT_TRUE(result.has_value()) << c.name << ": " << result.error().toString().toStdString();
        EXPECT_TRUE(*result);
        EXPECT_EQ(lastRequest().method, c.method) << c.name;
        EXPECT_EQ(lastRequest().path, c.path) << c.name;
        EXPECT_EQ(lastRequest().query.toString(), c.query) << c.name;
        // The bytes are compared rather than parsed JSON, so a change in key order or a missing
        // array around the single new entry would fail here.
        if (c.body)
            EXPECT_EQ(lastRequest().body, shared::toBytes(*c.body)) << c.name << ": key order as sent";
        else
            EXPECT_TRUE(lastRequest().body.isEmpty()) << c.name;
    }
    // Three seeded tags plus the new one minus tag 3 leave three, with the new tag last.
    EXPECT_EQ(settings().tags.back()["value"], "Новый");
    EXPECT_EQ(settings().tags.size(), 3u);

    const auto addresses = runTask(repository->fetchAccessIp(Json::object()));
    ASSERT_TRUE(addresses.has_value());
    // The fake assigns id 101 to the address created in the loop; its empty name comes back as
    // empty text.
    EXPECT_EQ(addresses->items.last(), (domain::AccessIpModel{.id = 101, .name = "", .value = "192.0.2.1"}));

    // The loop has already deleted tag 3, so a second delete is answered with 404 and must not
    // count as success.
    const auto gone = runTask(repository->deleteTags(3));
    ASSERT_FALSE(gone.has_value());
    EXPECT_EQ(gone.error().httpErrorCode(), 404);
}

TEST_F(SettingsRepositoryTest, AddressesWithoutANameReadAsEmpty)
{
    // The entry has no name key at all, unlike the address with an explicitly empty name in the
    // test above.
    settings().accessIps = Json::array({jsonObject({{"value", "198.51.100.4"}, {"id", 5}})});
    const auto page = runTask(repository->fetchAccessIp(jsonObject({{"limit", 1}})));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->items.at(0), (domain::AccessIpModel{.id = 5, .name = "", .value = "198.51.100.4"}));
    // One item for a limit of 1 counts as a full page, so hasMore is true even though the fake
    // holds nothing further.
    EXPECT_TRUE(page->hasMore);
}

TEST_F(SettingsRepositoryTest, TheFaqIsOneListOfEveryCategorysEntries)
{
    const auto faq = runTask(repository->fetchFAQ(jsonObject({{"lang", "en"}, {"key", "tervane_faq"}})));
    ASSERT_TRUE(faq.has_value());
    EXPECT_EQ(lastRequest().path, "/faq");
    EXPECT_EQ(lastRequest().query.toString(), "lang=en&key=tervane_faq");
    // Entries from all categories are joined into one flat list, so a position counts across
    // categories and index 2 is the third entry overall.
    ASSERT_EQ(faq->size(), 3);
    EXPECT_EQ(faq->at(2), (domain::FAQModel{.id = 3, .titleQustion = "How do I pay?", .titleAnswer = "<p>By card.</p>"}));

    // The fault answers with an object holding an empty entries list, a shape the FAQ reader has
    // to reject instead of reporting an empty FAQ.
    server->addFault(FakeFault::answer(FakeResponse::json(jsonObject({{"entries", Json::array()}}))).on("GET", "/faq"));
    const auto broken = runTask(repository->fetchFAQ(jsonObject({{"lang", "en"}, {"key", "tervane_faq"}})));
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().kind(), RemoteExceptionKind::unknown);
}

TEST_F(SettingsRepositoryTest, ANewPasswordIsStoredOnlyAfterTheServerAcceptedIt)
{
    // Taken before any change, so the refused attempt can be shown to leave the stored password as
    // it was.
    const QString original = runTask(preferences->passwordUser());

    const auto refused = runTask(repository->updatePassword(jsonObject({{"password", "abc"}})));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(runTask(preferences->passwordUser()), original);

    // Counting journal entries before and after separates a local failure from a server refusal: a
    // request without the password key must fail before it is sent.
    const qsizetype sent = server->journal().size();
    const auto malformed = runTask(repository->updatePassword(jsonObject({{"new_password", "long-enough"}})));
    ASSERT_FALSE(malformed.has_value());
    EXPECT_EQ(malformed.error().kind(), RemoteExceptionKind::unknown);
    EXPECT_EQ(server->journal().size(), sent) << "nothing is sent without a password";

    const auto changed = runTask(repository->updatePassword(jsonObject({{"password", "long-enough"}})));
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().path, "/set-password");
    EXPECT_EQ(lastRequest().json(), jsonObject({{"password", "long-enough"}}));
    // Success has to update both sides: the stored password on the device and the account on the
    // fake server.
    EXPECT_EQ(runTask(preferences->passwordUser()), "long-enough");
    EXPECT_EQ(backend->findAccount(FakeApiState::sampleEmail)->password, "long-enough");
}

TEST_F(SettingsRepositoryTest, APasswordChangeAnsweredAfterSignOutIsNotStored)
{
    // Holding the answer opens a gap between the server receiving the change and the client
    // hearing of it, and the sign-out is placed in that gap.
    server->addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/set-password")));
    bool answered = false;
    // This starts as a successful result holding false, so has_value() proves nothing until
    // answered shows that the real result was written.
    shared::Result<bool> changed = false;
    // The task and both pointers are parameters, not captures, so the coroutine keeps its own
    // copies across the suspension. The flag is set after the result, so a waiter that sees it
    // true can read the result.
    auto change = [](QCoro::Task<shared::Result<bool>> request, bool *done, shared::Result<bool> *result) -> QCoro::Task<> {
        *result = co_await std::move(request);
        *done = true;
    };
    change(repository->updatePassword(jsonObject({{"password", "long-enough"}})), &answered, &changed);
    // Waiting for the held request ensures it has reached the server before the user data is
    // cleared; otherwise the sign-out could come too early to test the late answer.
    ASSERT_TRUE(processEventsUntil([&] { return server->heldCount() == 1; }));

    // Signed out while the server was still changing the password.
    ASSERT_TRUE(runTask(preferences->clearCurrentUserData()));
    server->releaseHeld();
    // The test must wait for the coroutine to finish, because it writes through pointers to this
    // function's local variables.
    ASSERT_TRUE(processEventsUntil([&] { return answered; }));
    EXPECT_TRUE(changed.has_value()) << "the server did change it";
    EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty()) << "the ended session's password stays erased";
}

TEST_F(SettingsRepositoryTest, AccountDeletionAsksForTheLinkWithoutABody)
{
    // Success here means only that a deletion link was requested; the fake counts one link sent.
    const auto result = runTask(repository->deleteAccount());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().path, "/send-deletion-link");
    EXPECT_TRUE(lastRequest().body.isEmpty());
    EXPECT_EQ(settings().deletionLinksSent, 1);
}

TEST_F(SettingsRepositoryTest, DeviceOnlySettingsNeverReachTheServer)
{
    // The first read shows the default, and the read after the change shows that the new value was
    // kept.
    EXPECT_EQ(*runTask(repository->fetchProtocol()), "HTTP(S)");
    EXPECT_TRUE(*runTask(repository->changeProtokol("SOCKS5")));
    EXPECT_EQ(*runTask(repository->fetchProtocol()), "SOCKS5");

    EXPECT_FALSE(*runTask(repository->fetchFlagPushNotification()));
    EXPECT_TRUE(*runTask(repository->changeFlagPushNotification(true)));
    EXPECT_TRUE(*runTask(repository->fetchFlagPushNotification()));

    // The notification settings come from the mock source.
    const auto notifications = runTask(repository->fetchSettingsUser());
    ASSERT_TRUE(notifications.has_value());
    EXPECT_EQ(*notifications, (domain::SettingsModel{.isNotifyAutorenewal = true,
                                                     .isNotifyNewOrder = true,
                                                     .isNotifyExpiringProxies = true,
                                                     .isNotifyNewTicketReply = true}));
    // This one check covers every call above: a single request from any of them would leave an
    // entry in the journal.
    EXPECT_TRUE(server->journal().isEmpty());
}

TEST_F(SettingsRepositoryTest, TheRemoteSourceDoesNotServeNotificationSettings)
{
    // Built without an API service, so the error has to come from the source itself and not from a
    // server answer.
    auto remote = std::make_shared<data::SettingsRemoteDataSource>(nullptr, preferences);
    const auto result = runTask(remote->fetchSettingsUser());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind(), RemoteExceptionKind::unknown);
}

TEST_F(SettingsRepositoryTest, ChecksAreHandedToTheMeasuringEngines)
{
    // No proxies to check is a success with an empty list, not an error.
    const auto checked = runTask(repository->checkProxy({}));
    ASSERT_TRUE(checked.has_value());
    EXPECT_TRUE(checked->isEmpty());

    const domain::ProxyModel proxy{.id = 7, .ip = "198.51.100.7", .typeProtocol = shared::TypeProxyEnum::vless};
    const auto speeds = runTask(repository->checkSpeed({proxy}, shared::TypeProxyEnum::http));
    ASSERT_TRUE(speeds.has_value());
    ASSERT_EQ(speeds->size(), 1);
    // The proxy keeps its place in the results even without a measurement; a latency of -1 and a
    // download rate of 0.0 mark that case.
    EXPECT_EQ(speeds->at(0).proxy, proxy);
    EXPECT_EQ(speeds->at(0).latencyMs, -1);
    EXPECT_EQ(speeds->at(0).downloadMbps, 0.0);
    EXPECT_TRUE(server->journal().isEmpty());
}

} // namespace
} // namespace tervane::testing
