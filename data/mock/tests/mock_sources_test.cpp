/*
 * Checks the mock data sources against their fixed samples: sign-in and token storage, the error
 * shape, tickets, proxies, orders, countries and settings. Calls that return a task go through
 * runTask, so the expectations work on finished results. Tests that need storage use the
 * MockSourcesTest fixture, which opens AppPreferences in a temporary directory, and they check
 * side effects by reading those preferences back. LogRecorder listens to the shared logger from
 * the moment it is built, so where a test creates it decides which entries it sees.
 */
#include "data/mock/auth_mock_data.h"
#include "data/mock/auth_mock_data_source.h"
#include "data/mock/mock_error.h"
#include "data/mock/proxy_mock_data.h"
#include "data/mock/proxy_mock_data_source.h"
#include "data/mock/settings_mock_data_source.h"
#include "data/mock/tickets_mock_data_source.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/secret_key_storage.h"
#include "shared/logging/log.h"
#include "testing/support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;

Json credentials(const QString &email, const QString &password)
{
    Json body = Json::object();
    body["email"] = email;
    body["password"] = password;
    body["p"] = 1;
    return body;
}

// Records the log entries written while it lives.
class LogRecorder {
public:
    // The connection is made in the initialiser list, which works because records is declared
    // before _connection and is therefore already built when the first entry can arrive.
    LogRecorder()
        : _connection(QObject::connect(&shared::Log::logger(), &shared::AppLogger::recordAdded,
                                       [this](const shared::LogRecord &record) { records.append(record); }))
    {
    }
    // The lambda captures this and is connected without a context object, so Qt would not drop it
    // by itself. Without this call, the logger would go on appending to a destroyed recorder.
    ~LogRecorder() { QObject::disconnect(_connection); }
    [[nodiscard]] QString text() const
    {
        QStringList texts;
        for (const auto &record : records)
            texts << record.text;
        return texts.join('\n');
    }

    // Public so that tests can count the entries and look at the level and text of a single one.
    QList<shared::LogRecord> records;

private:
    QMetaObject::Connection _connection;
};

class MockSourcesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a test never starts with null
    // preferences because the directory could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(_directory.isValid());
        // The key file sits in the same directory as the stored data, so both are removed
        // together.
        preferences = data::AppPreferences::open(_directory.path(),
                                                 std::make_shared<data::KeyFileStorage>(_directory.filePath("key")));
    }

    std::shared_ptr<data::AppPreferences> preferences;

private:
    // A new fixture object is built for each test, so no token or setting carries over from one
    // test to the next.
    QTemporaryDir _directory;
};

TEST(AuthMockData, TokensAreJwtShapedAndOfTheServicesLengths)
{
    const QString refresh = data::AuthMockData::mockRefreshToken();
    const QString access = data::AuthMockData::mockAccessToken();
    EXPECT_EQ(refresh.size(), 424);
    EXPECT_EQ(access.size(), 423);
    for (const QString &token : {refresh, access}) {
        const QStringList parts = token.split('.');
        // Must stop the test on failure, because the parts are read by position below.
        ASSERT_EQ(parts.size(), 3);
        // JWT parts use the URL-safe base64 alphabet, hence the option. Only the header and the
        // payload are decoded; the third part just has to be there.
        const QByteArray header = QByteArray::fromBase64(parts.at(0).toLatin1(), QByteArray::Base64UrlEncoding);
        EXPECT_EQ(shared::parseJson(header)["alg"], "HS256");
        EXPECT_TRUE(shared::parseJson(QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding))
                        .is_object());
    }
    // Compared as text, so the key order counts: refresh comes first, although access would lead
    // in alphabetical order.
    EXPECT_EQ(data::AuthMockData::successLoginJson().dump(),
              R"({"refresh":")" + refresh.toStdString() + R"(","access":")" + access.toStdString() + R"("})");
}

TEST_F(MockSourcesTest, MockSignInRefusesTheFixedPasswordAndAddressAndStoresTokensOtherwise)
{
    data::AuthMockDataSource source(preferences);
    // Each body pairs one refused value with an ordinary one, which shows that the password and
    // the address are each enough for a refusal.
    for (const Json &body : {credentials("someone@tervane.test", data::AuthMockData::refusedPassword()),
                             credentials(data::AuthMockData::refusedEmail(), "any-password")}) {
        const auto refused = runTask(source.requestLogin(body));
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().kind(), RemoteExceptionKind::serverUndefined);
        // The error is of a server kind and yet carries no HTTP code. Its messages name both
        // fields even though only one of them caused the refusal.
        EXPECT_EQ(refused.error().httpErrorCode(), std::nullopt);
        EXPECT_EQ(refused.error().generalMessages(), (QVariantMap{{"email", "This field may not be blank."},
                                                                  {"password", "This field may not be blank."}}));
    }
    // Has to come before the successful sign-in below: it shows that the refusals stored no token.
    EXPECT_TRUE(runTask(preferences->accessToken()).isEmpty());

    // Created after the refused attempts, so the text checked below comes from the successful call
    // alone.
    LogRecorder log;
    const auto signedIn = runTask(source.requestLogin(credentials("someone@tervane.test", "right-password")));
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(runTask(preferences->accessToken()), data::AuthMockData::mockAccessToken());
    EXPECT_EQ(runTask(preferences->refreshToken()), data::AuthMockData::mockRefreshToken());
    EXPECT_EQ(preferences->emailUser(), "someone@tervane.test");
    EXPECT_EQ(runTask(preferences->passwordUser()), "right-password");

    // The call is logged, but no credential reaches the log.
    ASSERT_FALSE(log.records.isEmpty());
    EXPECT_TRUE(log.text().contains("DESCRIPTION: Login user"));
    EXPECT_TRUE(log.text().contains("METHOD: requestLogin"));
    // The absence checks mean something only because the lines above have shown that the recorder
    // did capture this call.
    EXPECT_FALSE(log.text().contains("right-password"));
    EXPECT_FALSE(log.text().contains(data::AuthMockData::mockAccessToken()));
}

TEST_F(MockSourcesTest, TheOtherMockAuthOperations)
{
    data::AuthMockDataSource source(preferences);
    // Only an email is sent, and the refusal accordingly names only that field, unlike the sign-in
    // refusal with its two.
    Json refusedEmail = Json::object();
    refusedEmail["email"] = data::AuthMockData::refusedEmail();
    const auto registration = runTask(source.requestRegistration(refusedEmail));
    ASSERT_FALSE(registration.has_value());
    EXPECT_EQ(registration.error().generalMessages(), (QVariantMap{{"email", "This field may not be blank."}}));
    EXPECT_FALSE(runTask(source.requestRecoveryPassword(refusedEmail)).has_value());
    // The star reads the bool inside the Result. Testing the Result alone would also pass for a
    // successful answer of false.
    EXPECT_TRUE(*runTask(source.requestRecoveryPassword(credentials("a@b.c", "x"))));

    Json code = Json::object();
    // Mind the values: "success" is the token that is refused, and "other" is accepted.
    code["token"] = "success";
    const auto wrongCode = runTask(source.requestConfirmationRecoveryPassword(code));
    ASSERT_FALSE(wrongCode.has_value());
    EXPECT_EQ(wrongCode.error().generalMessages(), (QVariantMap{{"code", "This field may not be blank."}}));
    code["token"] = "other";
    EXPECT_TRUE(*runTask(source.requestConfirmationRecoveryPassword(code)));
    // Nothing in this test signs in, so a stored refresh token shows that confirming the recovery
    // code saves the tokens as well.
    EXPECT_EQ(runTask(preferences->refreshToken()), data::AuthMockData::mockRefreshToken());

    EXPECT_TRUE(runTask(source.fetchIsAuth()));
    EXPECT_FALSE(*runTask(source.fetchAcceptTerms()));
    EXPECT_TRUE(*runTask(source.acceptTerms()));
    EXPECT_TRUE(*runTask(source.requestRefreshToken()));

    // Starts recording just before the logout, so that the count of one below covers that call and
    // none of the earlier ones.
    LogRecorder log;
    EXPECT_TRUE(runTask(source.requestLogout()));
    EXPECT_TRUE(runTask(preferences->accessToken()).isEmpty());
    // Stops the test if the count is off, since the lines below read the entry at position 0.
    ASSERT_EQ(log.records.size(), 1);
    EXPECT_EQ(log.records.at(0).level, shared::LogLevel::info);
    EXPECT_EQ(log.records.at(0).text.split('\n').size(), 4);
    EXPECT_TRUE(log.records.at(0).text.contains("DESCRIPTION: Logout"));
}

TEST(MockError, IsBuiltLikeTheRemotePathsErrors)
{
    const auto error = data::mockError(data::GeneralErrorMocks::error500());
    EXPECT_EQ(error.kind(), RemoteExceptionKind::serverUndefined);
    EXPECT_EQ(error.generalMessages().value("title").toString(), "An error occurred while processing your request.");
    // The expected text is Cyrillic, so this also covers the UTF-8 decoding of the sample.
    EXPECT_EQ(error.generalMessages().value("detail").toString(), "Непредвиденное исключение");
}

TEST(TicketsMockDataSource, ServesThreeTicketsAndTheirConversations)
{
    data::TicketsMockDataSource source;
    Json query = Json::object();
    // A limit of 50 and an offset of 10 both lie beyond the three tickets. Getting all three back
    // shows that the values are echoed into maxResults and page but not used to cut the list.
    query["limit"] = 50;
    query["offset"] = 10;
    const auto list = runTask(source.fetchTickets(query));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->maxResults, 50);
    EXPECT_EQ(list->page, 10);
    EXPECT_EQ(list->total, 3);
    QList<qint64> ids;
    for (const auto &ticket : list->items)
        ids << ticket.id;
    EXPECT_EQ(ids, (QList<qint64>{1284, 1279, 1268}));
    EXPECT_EQ(list->items.at(2).state, domain::TicketState::closed);
    EXPECT_EQ(list->items.at(0).department, 1);
    // With no query fields, maxResults falls back to the number of tickets, 3, and page to 0.
    const auto unpaged = runTask(source.fetchTickets(Json::object()));
    EXPECT_EQ(unpaged->maxResults, 3);
    EXPECT_EQ(unpaged->page, 0);

    query["limit"] = 100;
    query["offset"] = 0;
    const auto messages = runTask(source.fetchTicketMessages(1284, query));
    ASSERT_EQ(messages->size(), 3);
    // The first message is the customer's and the second the agent's, so the two cover a message
    // without and with "admin_id".
    EXPECT_FALSE(messages->at(0).hasManager());
    EXPECT_EQ(messages->at(1).manager, (domain::MessageManagerModel{.id = 7, .name = ""}));
    EXPECT_EQ(messages->at(1).created, "12:21");
    EXPECT_FALSE(messages->at(1).viewed);

    query["limit"] = 2;
    query["offset"] = 1;
    // Ticket 1268 has six messages; offset 1 with limit 2 picks those at positions 1 and 2.
    // Without a query, the next line gets all six.
    EXPECT_EQ(runTask(source.fetchTicketMessages(1268, query))->size(), 2);
    EXPECT_EQ(runTask(source.fetchTicketMessages(1268, Json::object()))->size(), 6);
    // An unknown ticket is a success with an empty list, not an error.
    EXPECT_TRUE(runTask(source.fetchTicketMessages(42, query))->isEmpty());

    const auto created = runTask(source.createTicket({.title = "T", .text = "body", .department = 3}));
    // Whole models are compared, so the fields not named here, the id among them, must hold their
    // defaults.
    EXPECT_EQ(*created, (domain::TicketModel{.name = "T", .state = domain::TicketState::open, .department = 3}));
    EXPECT_TRUE(*runTask(source.createTicketMessage(1284, {.text = "x"})));
    EXPECT_TRUE(*runTask(source.markTicketMessagesViewed(1284, 3)));
}

TEST(ProxyMockData, SamplesReadIntoEntitiesAsTheLiveAnswersWould)
{
    const data::ProxyMockDataSource proxies;
    ASSERT_EQ(proxies.proxies().size(), 2);
    const domain::ProxyModel &first = proxies.proxies().at(0);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.city, "Berlin");
    EXPECT_EQ(first.tags.at(0).color, shared::TagsColor::blue);
    EXPECT_EQ(first.accessIps, (QList<domain::AccessIpModel>{{.id = 1, .name = "", .value = "11.11.33.*"}}));
    // Joined with && here and with || in the matching check of the second proxy, so that in both
    // cases each of the two flags is pinned down.
    EXPECT_TRUE(first.vlessEnabled && first.shadowsocksEnabled);
    const domain::ProxyModel &second = proxies.proxies().at(1);
    EXPECT_EQ(second.id, 3);
    EXPECT_EQ(second.ipType, shared::IpType::shared);
    EXPECT_EQ(second.orderId, 7454372);
    EXPECT_FALSE(second.vlessEnabled || second.shadowsocksEnabled);
    EXPECT_TRUE(second.accessIps.isEmpty());

    const data::OrdersMockDataSource orders;
    ASSERT_EQ(orders.orders().size(), 2);
    EXPECT_EQ(orders.orders().at(0).ipType, 2);
    EXPECT_EQ(orders.orders().at(1).countryId, "ru");
    EXPECT_FALSE(data::ProxyMockData::successOrdersModel()[0].contains("received"));

    const data::DirectoryMockDataSource directory;
    const auto &countries = directory.countries();
    // The 99 countries are 18 in a fixed leading order followed by 81 sorted by English name.
    ASSERT_EQ(countries.size(), 99);
    const QStringList leading = {"ru", "de", "us", "nl", "gb", "ca", "es", "it", "id",
                                 "fr", "ch", "pt", "ua", "kz", "cn", "pl", "in", "jp"};
    for (qsizetype i = 0; i < leading.size(); ++i)
        EXPECT_EQ(countries.at(i).code, leading.at(i));
    EXPECT_EQ(countries.at(18).code, "al");
    EXPECT_EQ(countries.last().code, "vn");
    // Starts at 19 so that the first pair compared is 18 and 19, both in the sorted part. Starting
    // at 18 would compare "jp" with "al", which are not in name order. The strict comparison also
    // rules out repeated names.
    for (qsizetype i = 19; i < countries.size(); ++i)
        EXPECT_LT(countries.at(i - 1).nameEn, countries.at(i).nameEn);
    for (const auto &country : countries) {
        // The code is streamed into the message because a failure inside the loop would not
        // otherwise tell which country it was.
        EXPECT_FALSE(country.nameRu.isEmpty() || country.nameLocal.isEmpty()) << country.code.toStdString();
        EXPECT_TRUE(country.flagUrl.startsWith("https://")) << country.code.toStdString();
    }
}

TEST_F(MockSourcesTest, SettingsMockServesFixedDataAndLogsItsReads)
{
    data::SettingsMockDataSource source(preferences);
    // Created after the source, so entries written while the samples were being read are not
    // recorded.
    LogRecorder log;
    const auto notifications = runTask(source.fetchSettingsUser());
    // Compares the whole model, so all four notification flags must be on and the language empty.
    EXPECT_EQ(*notifications, (domain::SettingsModel{.isNotifyAutorenewal = true,
                                                     .isNotifyNewOrder = true,
                                                     .isNotifyExpiringProxies = true,
                                                     .isNotifyNewTicketReply = true,
                                                     .language = ""}));
    EXPECT_EQ(runTask(source.fetchUser())->id, 1);
    // Asking again gives the same data: a read never empties the source.
    EXPECT_EQ(*runTask(source.fetchSettingsUser()), *notifications);
    EXPECT_EQ(runTask(source.fetchUser())->email, runTask(source.fetchUser())->email);
    // Two emptied users would also have equal emails, so the comparison above needs this check
    // beside it.
    EXPECT_FALSE(runTask(source.fetchUser())->email.isEmpty());

    const auto tags = runTask(source.fetchTags(Json::object()));
    QList<shared::TagsColor> colors;
    for (const auto &tag : tags->items)
        colors << tag.color;
    // The list is compared in order and with repeats: blue appears both first and fourth.
    EXPECT_EQ(colors, (QList<shared::TagsColor>{shared::TagsColor::blue, shared::TagsColor::orange,
                                                 shared::TagsColor::green, shared::TagsColor::blue,
                                                 shared::TagsColor::red}));
    EXPECT_FALSE(tags->hasMore);
    const auto addresses = runTask(source.fetchAccessIp(Json::object()));
    // Five entries are needed before the one at position 4 can be read.
    ASSERT_EQ(addresses->items.size(), 5);
    EXPECT_EQ(addresses->items.at(4).name, "5");
    EXPECT_TRUE(runTask(source.fetchFAQ(Json::object()))->isEmpty());

    // Taken after the five reads, so one text holds all their entries.
    const QString text = log.text();
    for (const char *description : {"Fetch settings", "Fetch user", "Fetch tags for proxy", "Fetch access ip", "Fetch FAQ"})
        EXPECT_TRUE(text.contains(QStringLiteral("DESCRIPTION: ") + description)) << description;

    Json password = Json::object();
    password["password"] = "next-password";
    EXPECT_TRUE(*runTask(source.updatePassword(password)));
    // No one has signed in during this test, so the stored password starts out empty. It must stay
    // so, because the update writes to a separate key.
    EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty()) << "only the new-password key changes";

    const auto checked = runTask(source.checkProxy({{.host = "h", .port = "8080"}}));
    ASSERT_EQ(checked->size(), 1);
    EXPECT_TRUE(checked->at(0).isWorking);
    EXPECT_EQ(checked->at(0).responseTime, std::chrono::milliseconds(140));
    // "80a" starts with digits; it must still fail, because the whole text has to be a number.
    EXPECT_FALSE(runTask(source.checkProxy({{.host = "h", .port = "80a"}})).has_value());
}

} // namespace
} // namespace tervane::testing
