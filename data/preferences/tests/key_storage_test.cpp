// Where the preferences key lives: a secret service that is locked, whose unlock prompt was
// dismissed or that is not there at all is "unavailable", never "no key"; no second key is made
// while encrypted values exist; the place of the key is remembered across starts.
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/support/run_task.h"
#include "testing/support/scripted_secret_service.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <QTemporaryDir>

using namespace tervane::data;
using tervane::testing::runTask;
using Answer = SecretService::Answer;

namespace {

using ScriptedSecretService = tervane::testing::ScriptedSecretService;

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
            EXPECT_THROW((void)runTask(storage.load()), KeyStorageUnavailable);
        } else {
            EXPECT_EQ(runTask(storage.load()), c.loaded);
        }
        // A store is made only where the service answered that no item exists.
        EXPECT_EQ(runTask(storage.store(QByteArray(32, 'n'))), c.answer == Answer::absent);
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

// A key gone for certain (the remembered key file deleted, or the item deleted from an answering
// secret service) makes its secrets unrecoverable: they are removed and named, plain settings
// stay, a new key is made in the same place and the next secret is stored and read again.
TEST_F(KeyStorageTest, AKeyGoneForCertainTakesItsSecretsAlongAndANewKeyIsMade)
{
    struct Case {
        const char *name;
        std::optional<Answer> serviceAtFirstStart;
        std::function<void()> loseKey;
    };
    const Case cases[] = {
        {"the key file deleted", Answer::unavailable, [this] { ASSERT_TRUE(QFile::remove(keyPath)); }},
        {"the keyring item deleted", std::nullopt, [this] { service->item.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(keyPath);
        QFile::remove(dir.filePath(QStringLiteral("preferences.json")));
        service->item.reset();
        const QString proxySecret = QStringLiteral("TervaneLocalProxySecret:7");
        {
            const auto first = start(c.serviceAtFirstStart);
            ASSERT_TRUE(runTask(first->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw"))));
            ASSERT_TRUE(runTask(first->saveAccessToken(QStringLiteral("token"))));
            ASSERT_TRUE(runTask(first->saveLocalProxySecret(proxySecret, QStringLiteral("proxy-pw"))));
        }
        c.loseKey();

        const auto preferences = start();
        EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::answered);
        EXPECT_TRUE(preferences->keyStorageAnswered());
        EXPECT_TRUE(preferences->secretsLostThisRun());
        QStringList lost = preferences->lostSecretKeys();
        lost.sort();
        EXPECT_EQ(lost, (QStringList{QStringLiteral("TervaneAccessToken"), proxySecret,
                                     QStringLiteral("TervanePasswordUser")}));
        EXPECT_FALSE(preferences->holdsSecrets());
        EXPECT_EQ(runTask(preferences->accessToken()), QString());
        EXPECT_EQ(preferences->emailUser(), QStringLiteral("a@b.test"));
        EXPECT_FALSE(KeyValueStore(dir.filePath(QStringLiteral("preferences.json"))).contains(QStringLiteral("TervaneAccessToken")));

        ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("fresh"))));
        const auto later = start();
        EXPECT_EQ(runTask(later->accessToken()), QStringLiteral("fresh"));
        EXPECT_FALSE(later->secretsLostThisRun());
        // Named as lost across starts until stored again: the local proxy still asks for its password.
        EXPECT_FALSE(later->lostSecretKeys().contains(QStringLiteral("TervaneAccessToken")));
        EXPECT_TRUE(later->lostSecretKeys().contains(proxySecret));
    }
}

// A locked keyring is asked once per start, and once more per retry: a dismissed prompt does not
// come back by itself for every secret the program reads or writes. Nothing is removed.
TEST_F(KeyStorageTest, ALockedKeyringPromptsOncePerStartAndOncePerRetry)
{
    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    service->locked = true;

    const auto preferences = start();
    EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::locked);
    EXPECT_EQ(service->prompts, 1);
    EXPECT_THROW(runTask(preferences->accessToken()), EncryptedValueException);
    EXPECT_FALSE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
    EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::locked);
    EXPECT_EQ(service->prompts, 1);
    EXPECT_FALSE(preferences->keyStorageAnswered());
    EXPECT_TRUE(preferences->holdsSecrets());

    EXPECT_EQ(runTask(preferences->retryKeyStorage()), KeyAccess::locked);
    EXPECT_EQ(service->prompts, 2);

    service->promptAnswer = Answer::present;
    EXPECT_EQ(runTask(preferences->retryKeyStorage()), KeyAccess::answered);
    EXPECT_EQ(service->prompts, 3);
    EXPECT_EQ(runTask(preferences->accessToken()), QStringLiteral("token"));
    EXPECT_TRUE(preferences->lostSecretKeys().isEmpty());
    EXPECT_FALSE(preferences->secretsLostThisRun());
}

TEST_F(KeyStorageTest, TheTroubleIsTold)
{
    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    const std::pair<Answer, KeyAccess> cases[] = {
        {Answer::locked, KeyAccess::locked},
        {Answer::dismissed, KeyAccess::locked},
        {Answer::unavailable, KeyAccess::missing},
    };
    for (const auto &[answer, access] : cases) {
        SCOPED_TRACE(static_cast<int>(answer));
        EXPECT_EQ(runTask(start(answer)->openKeyStorage()), access);
    }
    EXPECT_EQ(runTask(start()->openKeyStorage()), KeyAccess::answered);
}

// The deliberate start afresh while the keyring is locked: every secret goes, nothing prompts
// again, and the next secret gets a new key (in the key file, as the keyring cannot take one).
TEST_F(KeyStorageTest, StartingAfreshDropsEverySecretWithoutAnotherPrompt)
{
    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    ASSERT_TRUE(runTask(start()->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw"))));
    service->locked = true;
    const auto preferences = start();
    ASSERT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::locked);

    EXPECT_TRUE(runTask(preferences->startAfresh()));
    EXPECT_FALSE(preferences->holdsSecrets());
    EXPECT_TRUE(preferences->lostSecretKeys().contains(QStringLiteral("TervanePasswordUser")));
    EXPECT_EQ(preferences->emailUser(), QStringLiteral("a@b.test"));
    EXPECT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("fresh"))));
    EXPECT_EQ(service->prompts, 1);
    EXPECT_EQ(service->stores, 1) << "the locked item is never replaced";
    EXPECT_TRUE(QFile::exists(keyPath));
    EXPECT_EQ(runTask(start()->accessToken()), QStringLiteral("fresh"));
}

// Steps that decide on the secrets' presence (the local-proxy sweep) wait until the key storage
// has answered: at once without secrets, never while the keyring stays locked, and on the retry
// that unlocks it.
TEST_F(KeyStorageTest, WorkWaitingForTheKeyStorageRunsOnlyOnceItAnswers)
{
    int ran = 0;
    const auto count = [&ran]() -> QCoro::Task<> {
        ++ran;
        co_return;
    };
    start()->whenKeyStorageAnswered(count);
    EXPECT_EQ(ran, 1) << "no secret, nothing to wait for";

    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    service->locked = true;
    const auto preferences = start();
    preferences->whenKeyStorageAnswered(count);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::locked);
    EXPECT_EQ(ran, 1);

    service->promptAnswer = Answer::present;
    EXPECT_EQ(runTask(preferences->retryKeyStorage()), KeyAccess::answered);
    EXPECT_EQ(ran, 2);
    preferences->whenKeyStorageAnswered(count);
    EXPECT_EQ(ran, 3);
}
