// Where the preferences key lives: a secret service that is locked, whose unlock prompt was
// dismissed or that is not there at all is "unavailable", never "no key"; no second key is made
// while encrypted values exist; the place of the key is remembered across starts.
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tervane::data;
using tervane::testing::runTask;
using Answer = SecretService::Answer;

namespace {

// A secret service whose answers the test scripts: it holds at most one item; while `failure`
// is set every call answers that instead.
class ScriptedSecretService final : public SecretService {
public:
    std::optional<Answer> failure;
    std::optional<QByteArray> item;
    int stores = 0;

    Lookup lookup(const QString &) override
    {
        if (failure)
            return {*failure, {}, QStringLiteral("scripted")};
        return item ? Lookup{Answer::present, *item, {}} : Lookup{Answer::absent, {}, {}};
    }
    Lookup store(const QString &, const QByteArray &secret) override
    {
        ++stores;
        if (failure)
            return {*failure, {}, QStringLiteral("scripted")};
        item = secret;
        return {Answer::present, {}, {}};
    }
};

// One start of the program over the same folder and the same secret service.
class KeyStorageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString keyPath = dir.filePath(QStringLiteral("preferences.key"));
    std::shared_ptr<ScriptedSecretService> service = std::make_shared<ScriptedSecretService>();

    std::shared_ptr<AppPreferences> start(std::optional<Answer> serviceFailure = std::nullopt)
    {
        service->failure = serviceFailure;
        const QString file = dir.filePath(QStringLiteral("preferences.json"));
        auto store = std::make_shared<KeyValueStore>(file);
        auto keys = std::make_shared<RememberedKeyStorage>(
            store, std::make_shared<SecretServiceKeyStorage>(service, file), std::make_shared<KeyFileStorage>(keyPath));
        return std::make_shared<AppPreferences>(store, std::make_shared<EncryptedStore>(store, keys));
    }

    [[nodiscard]] QByteArray preferencesBytes() const
    {
        QFile file(dir.filePath(QStringLiteral("preferences.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST(SecretServiceKeyStorageTest, OnlyAnAnsweringServiceWithoutTheItemMeansNoKey)
{
    const QByteArray key(32, 'k');
    struct Case {
        Answer answer;
        bool throws;
        std::optional<QByteArray> loaded;
    };
    const Case cases[] = {
        {Answer::present, false, key},
        {Answer::absent, false, std::nullopt},
        {Answer::locked, true, std::nullopt},
        {Answer::dismissed, true, std::nullopt},
        {Answer::unavailable, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        auto service = std::make_shared<ScriptedSecretService>();
        if (c.answer == Answer::present)
            service->item = key.toBase64();
        else if (c.answer != Answer::absent)
            service->failure = c.answer;
        SecretServiceKeyStorage storage(service, QStringLiteral("/prefs.json"));
        if (c.throws) {
            EXPECT_THROW((void)storage.load(), KeyStorageUnavailable);
        } else {
            EXPECT_EQ(storage.load(), c.loaded);
        }
        // A store is made only where the service answered that no item exists.
        EXPECT_EQ(storage.store(QByteArray(32, 'n')), c.answer == Answer::absent);
        EXPECT_EQ(service->stores, c.answer == Answer::absent ? 1 : 0) << "an existing or unreachable item is never replaced";
    }
}

TEST_F(KeyStorageTest, AKeyInTheSecretServiceSurvivesStartsWhereTheServiceCannotBeRead)
{
    ASSERT_TRUE(runTask(start()->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw"))));
    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    ASSERT_TRUE(service->item);
    EXPECT_FALSE(QFile::exists(keyPath));
    const QByteArray serviceKey = *service->item;

    for (const Answer unreadable : {Answer::locked, Answer::dismissed, Answer::unavailable}) {
        SCOPED_TRACE(static_cast<int>(unreadable));
        const auto preferences = start(unreadable);
        EXPECT_THROW(runTask(preferences->accessToken()), EncryptedValueException);
        EXPECT_FALSE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
        EXPECT_FALSE(QFile::exists(keyPath)) << "no second key in the file";
        EXPECT_TRUE(preferencesBytes().contains("TervaneAccessToken")) << "a missing key never deletes the token";
    }
    EXPECT_EQ(service->stores, 1);
    EXPECT_EQ(service->item, serviceKey);

    const auto later = start();
    EXPECT_EQ(runTask(later->accessToken()), QStringLiteral("token"));
    EXPECT_EQ(runTask(later->passwordUser()), QStringLiteral("pw"));
}

TEST_F(KeyStorageTest, AKeyMadeWithoutTheServiceStaysInTheFileWhenTheServiceAppears)
{
    ASSERT_TRUE(runTask(start(Answer::unavailable)->saveAccessToken(QStringLiteral("token"))));
    ASSERT_TRUE(QFile::exists(keyPath));

    // With and without the service, later starts read the same value with the same key.
    for (const std::optional<Answer> answer : {std::optional<Answer>(), std::optional<Answer>(Answer::unavailable),
                                               std::optional<Answer>(Answer::locked), std::optional<Answer>()}) {
        const auto preferences = start(answer);
        EXPECT_EQ(runTask(preferences->accessToken()), QStringLiteral("token"));
        EXPECT_TRUE(runTask(preferences->savePassword(QStringLiteral("pw"))));
        EXPECT_EQ(runTask(preferences->passwordUser()), QStringLiteral("pw"));
    }
    EXPECT_EQ(service->stores, 0);
    EXPECT_FALSE(service->item);
}

TEST_F(KeyStorageTest, ALostKeyIsNeverReplacedWhileEncryptedValuesExist)
{
    // The key file goes while values encrypted with it remain.
    ASSERT_TRUE(runTask(start(Answer::unavailable)->saveAccessToken(QStringLiteral("token"))));
    ASSERT_TRUE(QFile::remove(keyPath));
    auto preferences = start();
    EXPECT_FALSE(runTask(preferences->savePassword(QStringLiteral("pw"))));
    EXPECT_FALSE(QFile::exists(keyPath));
    EXPECT_EQ(service->stores, 0);
    EXPECT_THROW(runTask(preferences->accessToken()), EncryptedValueException);
    EXPECT_TRUE(preferencesBytes().contains("TervaneAccessToken"));

    // Once no encrypted value is left, a new key may be made.
    ASSERT_TRUE(runTask(preferences->clearCurrentUserData()));
    EXPECT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("fresh"))));
    EXPECT_EQ(runTask(start()->accessToken()), QStringLiteral("fresh"));
}

TEST_F(KeyStorageTest, TheItemRemovedFromTheServiceIsNotReplacedEither)
{
    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    service->item.reset();
    auto preferences = start();
    EXPECT_FALSE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
    EXPECT_EQ(service->stores, 1);
    EXPECT_FALSE(QFile::exists(keyPath));
}
