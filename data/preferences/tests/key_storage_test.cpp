// Where the preferences key lives: a secret service that is locked, whose unlock prompt was
// dismissed or that is not there at all is "unavailable", never "no key"; no second key is made
// while encrypted values exist; the place of the key is remembered across starts.
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/support/run_task.h"
#include "testing/support/scripted_secret_service.h"
#include "testing/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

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

    // The preferences as the program opens them, in `folder` (the test's folder by default).
    std::shared_ptr<AppPreferences> start(std::optional<Answer> serviceFailure = std::nullopt, QString folder = {})
    {
        service->failure = serviceFailure;
        return AppPreferences::openWithSecretService(folder.isEmpty() ? dir.path() : folder, service);
    }

    [[nodiscard]] QByteArray preferencesBytes(const QString &folder = {}) const
    {
        QFile file(QDir(folder.isEmpty() ? dir.path() : folder).filePath(QStringLiteral("preferences.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A signed-in user with an own proxy's password, the key wherever the service puts it.
    void signIn(const QString &folder = {})
    {
        const auto preferences = start(service->failure, folder);
        ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw"))));
        ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("token"))));
        ASSERT_TRUE(runTask(preferences->saveLocalProxySecret(proxySecret, QStringLiteral("proxy-pw"))));
    }

    // Every secret of signIn() reads back.
    void expectSignedIn(const std::shared_ptr<AppPreferences> &preferences)
    {
        EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::answered);
        EXPECT_FALSE(preferences->secretsLostThisRun());
        EXPECT_TRUE(preferences->lostSecretKeys().isEmpty());
        EXPECT_EQ(runTask(preferences->accessToken()), QStringLiteral("token"));
        EXPECT_EQ(runTask(preferences->passwordUser()), QStringLiteral("pw"));
        EXPECT_EQ(runTask(preferences->getLocalProxySecret(proxySecret)), QStringLiteral("proxy-pw"));
    }

    // Nothing stored was touched: the secrets are still in the file.
    void expectSecretsKept(const QString &folder = {})
    {
        const QByteArray bytes = preferencesBytes(folder);
        EXPECT_TRUE(bytes.contains("TervaneAccessToken"));
        EXPECT_TRUE(bytes.contains("TervanePasswordUser"));
        EXPECT_TRUE(bytes.contains(proxySecret.toUtf8()));
        EXPECT_FALSE(bytes.contains("randomKeyLostValues"));
    }

    const QString proxySecret = QStringLiteral("TervaneLocalProxySecret:7");
};

} // namespace

// What each answer of the secret service means for the key, with the key's id stored as the
// program stores it. Only an answering, unlocked service without the item means "no key".
TEST(SecretServiceKeyStorageTest, OnlyAnUnlockedServiceWithoutTheItemMeansNoKey)
{
    const QByteArray key(32, 'k');
    enum class Item { none, key, notAKey };
    struct Case {
        const char *name;
        Item item;
        bool locked;
        bool hidesLockedItems;
        std::optional<Answer> failure;
        std::optional<KeyTrouble> trouble; // thrown by load()
        std::optional<QByteArray> loaded;
        bool stores;
    };
    const Case cases[] = {
        {"present", Item::key, false, false, std::nullopt, std::nullopt, key, false},
        {"absent", Item::none, false, false, std::nullopt, std::nullopt, std::nullopt, true},
        {"locked item", Item::key, true, false, std::nullopt, KeyTrouble::locked, std::nullopt, false},
        {"locked collection, search finds nothing", Item::key, true, true, std::nullopt, KeyTrouble::locked,
         std::nullopt, false},
        {"locked collection without the item", Item::none, true, false, std::nullopt, KeyTrouble::locked, std::nullopt,
         false},
        {"prompt dismissed", Item::key, false, false, Answer::dismissed, KeyTrouble::locked, std::nullopt, false},
        {"no service", Item::key, false, false, Answer::unavailable, KeyTrouble::missing, std::nullopt, false},
        {"not a key", Item::notAKey, false, false, std::nullopt, KeyTrouble::damaged, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto preferences = std::make_shared<KeyValueStore>();
        ASSERT_TRUE(preferences->setString(QStringLiteral("randomKeyId"), QStringLiteral("id-1")));
        auto service = std::make_shared<ScriptedSecretService>();
        const QString name = QStringLiteral("key-id=id-1");
        if (c.item == Item::key)
            service->items[name] = key.toBase64();
        else if (c.item == Item::notAKey)
            service->items[name] = "not a key";
        const auto before = service->items;
        service->locked = c.locked;
        service->hidesLockedItems = c.hidesLockedItems;
        service->failure = c.failure;
        SecretServiceKeyStorage storage(service, preferences, QStringLiteral("/prefs.json"));
        if (c.trouble) {
            try {
                (void)runTask(storage.load());
                ADD_FAILURE() << "load() answered";
            } catch (const KeyStorageUnavailable &error) {
                EXPECT_EQ(error.trouble(), *c.trouble);
            }
        } else {
            EXPECT_EQ(runTask(storage.load()), c.loaded);
        }
        EXPECT_EQ(service->prompts, c.locked ? 1 : 0) << "a locked collection is asked to unlock once";
        // A store is made only where the unlocked service answered that no item exists.
        EXPECT_EQ(runTask(storage.store(QByteArray(32, 'n'))), c.stores);
        if (!c.stores) {
            EXPECT_EQ(service->items, before) << "an existing or unreachable item is never replaced";
        }
    }
}

TEST_F(KeyStorageTest, AKeyInTheSecretServiceSurvivesStartsWhereTheServiceCannotBeRead)
{
    ASSERT_TRUE(runTask(start()->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw"))));
    ASSERT_TRUE(runTask(start()->saveAccessToken(QStringLiteral("token"))));
    ASSERT_TRUE(service->onlyItem());
    EXPECT_FALSE(QFile::exists(keyPath));
    const QByteArray serviceKey = *service->onlyItem();

    for (const Answer unreadable : {Answer::locked, Answer::dismissed, Answer::unavailable}) {
        SCOPED_TRACE(static_cast<int>(unreadable));
        const auto preferences = start(unreadable);
        EXPECT_THROW(runTask(preferences->accessToken()), EncryptedValueException);
        EXPECT_FALSE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
        EXPECT_FALSE(QFile::exists(keyPath)) << "no second key in the file";
        EXPECT_TRUE(preferencesBytes().contains("TervaneAccessToken")) << "a missing key never deletes the token";
    }
    EXPECT_EQ(service->stores, 1);
    EXPECT_EQ(service->onlyItem(), serviceKey);

    const auto later = start();
    EXPECT_EQ(runTask(later->accessToken()), QStringLiteral("token"));
    EXPECT_EQ(runTask(later->passwordUser()), QStringLiteral("pw"));
}

// A key that went to the file because no secret service answered moves into the keyring once
// the service takes it, and the file is removed then; a locked keyring leaves it in the file.
TEST_F(KeyStorageTest, AKeyInTheFileMovesIntoTheKeyringOnceItAnswers)
{
    service->failure = Answer::unavailable;
    signIn();
    ASSERT_TRUE(QFile::exists(keyPath));
    const QByteArray fileKey = QByteArray::fromBase64([&] {
        QFile file(keyPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());

    service->locked = true;
    expectSignedIn(start());
    EXPECT_TRUE(QFile::exists(keyPath)) << "a locked keyring takes nothing";
    EXPECT_TRUE(service->items.isEmpty());
    EXPECT_EQ(service->prompts, 0) << "moving the key never prompts";

    service->locked = false;
    expectSignedIn(start());
    EXPECT_FALSE(QFile::exists(keyPath));
    ASSERT_TRUE(service->onlyItem());
    EXPECT_EQ(QByteArray::fromBase64(*service->onlyItem()), fileKey);

    // From now on the keyring holds it: a start without the service cannot read it, but loses nothing.
    EXPECT_EQ(runTask(start(Answer::unavailable)->openKeyStorage()), KeyAccess::missing);
    expectSecretsKept();
    expectSignedIn(start());
}

// The key's item is named by an id kept with the preferences, not by where the files are: a
// renamed home (another user name, a moved home) keeps the session and every secret.
TEST_F(KeyStorageTest, ARenamedHomeKeepsTheKey)
{
    QTemporaryDir home;
    const QString before = home.filePath(QStringLiteral("alice/.config/Tervane/tervane"));
    signIn(before);
    ASSERT_TRUE(service->onlyItem());
    ASSERT_TRUE(QDir().rename(home.filePath(QStringLiteral("alice")), home.filePath(QStringLiteral("alice2"))));
    const QString after = home.filePath(QStringLiteral("alice2/.config/Tervane/tervane"));

    expectSignedIn(start(std::nullopt, after));
    EXPECT_EQ(service->items.size(), 1) << "no second key";
}

// An item stored by an earlier version, named by the preferences file's path, is found by that
// path once and moved to the id; the next start finds it wherever the files are.
TEST_F(KeyStorageTest, AnItemOfAnEarlierVersionIsMovedToTheId)
{
    QTemporaryDir home;
    const QString before = home.filePath(QStringLiteral("alice/.config/Tervane/tervane"));
    signIn(before);
    // What an earlier version left: the item under the path, no id in the preferences.
    const QByteArray key = *service->onlyItem();
    const QString file = QDir(before).filePath(QStringLiteral("preferences.json"));
    service->items = {{QStringLiteral("preferences=") + file, key}};
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.remove(QStringLiteral("randomKeyId")));
    }

    expectSignedIn(start(std::nullopt, before));
    ASSERT_EQ(service->items.size(), 1) << "the earlier item is moved, not copied";
    EXPECT_TRUE(service->items.firstKey().startsWith(QStringLiteral("key-id=")));
    EXPECT_EQ(service->items.first(), key);

    ASSERT_TRUE(QDir().rename(home.filePath(QStringLiteral("alice")), home.filePath(QStringLiteral("bob"))));
    expectSignedIn(start(std::nullopt, home.filePath(QStringLiteral("bob/.config/Tervane/tervane"))));
}

// A collection that is locked is "unavailable" whatever its search says, also when the search
// hides the item: the unlock prompt shows, dismissing it erases nothing, unlocking goes on.
TEST_F(KeyStorageTest, ALockedCollectionThatHidesItsItemsErasesNothing)
{
    signIn();
    service->locked = true;
    service->hidesLockedItems = true;

    const auto preferences = start();
    EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::locked);
    EXPECT_EQ(service->prompts, 1);
    EXPECT_FALSE(preferences->secretsLostThisRun());
    EXPECT_FALSE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
    expectSecretsKept();
    EXPECT_FALSE(QFile::exists(keyPath)) << "no second key";

    service->promptAnswer = Answer::present;
    EXPECT_EQ(runTask(preferences->retryKeyStorage()), KeyAccess::answered);
    EXPECT_EQ(runTask(preferences->accessToken()), QStringLiteral("token"));
    expectSignedIn(start());
}

// A key that is there but is no key is "damaged": nothing is erased, and starting afresh makes a
// new key in a new place, leaving the damaged one byte for byte.
TEST_F(KeyStorageTest, ADamagedKeyIsKeptAndStartingAfreshGoesBesideIt)
{
    struct Case {
        const char *name;
        std::optional<Answer> service;
        std::function<void()> damage;
        std::function<QByteArray()> damaged;
    };
    const auto keyFileBytes = [this] {
        QFile file(keyPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
    };
    QString damagedItem;
    const Case cases[] = {
        {"the keyring item holds no key", std::nullopt,
         [&] {
             damagedItem = service->items.firstKey();
             service->items[damagedItem] = QByteArrayLiteral("hunter2");
         },
         [&] { return service->items.value(damagedItem); }},
        {"the key file holds garbage", Answer::unavailable,
         [this] {
             QFile file(keyPath);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("\x01garbage");
         },
         keyFileBytes},
        {"the key file holds a short key", Answer::unavailable,
         [this] {
             QFile file(keyPath);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(16, 's').toBase64());
         },
         keyFileBytes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        service->items.clear();
        service->failure = c.service;
        signIn();
        c.damage();
        const QByteArray damaged = c.damaged();

        const auto preferences = start(c.service);
        EXPECT_EQ(runTask(preferences->openKeyStorage()), KeyAccess::damaged);
        EXPECT_THROW(runTask(preferences->accessToken()), EncryptedValueException);
        EXPECT_FALSE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
        expectSecretsKept();
        EXPECT_EQ(runTask(start(c.service)->openKeyStorage()), KeyAccess::damaged) << "still there at the next start";
        EXPECT_EQ(c.damaged(), damaged);

        ASSERT_TRUE(runTask(preferences->startAfresh()));
        EXPECT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("fresh"))));
        EXPECT_EQ(c.damaged(), damaged) << "the damaged key is never overwritten";
        EXPECT_EQ(runTask(start(c.service)->accessToken()), QStringLiteral("fresh"));
        EXPECT_EQ(c.damaged(), damaged);
    }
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
        {"the keyring item deleted", std::nullopt, [this] { service->items.clear(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(keyPath);
        QFile::remove(dir.filePath(QStringLiteral("preferences.json")));
        service->items.clear();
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
    const auto lockedItems = service->items;

    EXPECT_TRUE(runTask(preferences->startAfresh()));
    EXPECT_FALSE(preferences->holdsSecrets());
    EXPECT_TRUE(preferences->lostSecretKeys().contains(QStringLiteral("TervanePasswordUser")));
    EXPECT_EQ(preferences->emailUser(), QStringLiteral("a@b.test"));
    EXPECT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("fresh"))));
    EXPECT_EQ(service->prompts, 1);
    EXPECT_EQ(service->items, lockedItems) << "the locked item is never replaced";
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

// A damaged key that encrypts nothing stored (a first start beside it, or the preferences since
// reset) does not keep secrets out: the new key goes beside it, and it stays byte for byte.
TEST_F(KeyStorageTest, ADamagedKeyThatEncryptsNothingLetsANewKeyInBesideIt)
{
    {
        QFile file(keyPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a key");
    }
    ASSERT_TRUE(runTask(start(Answer::unavailable)->saveAccessToken(QStringLiteral("token"))));
    EXPECT_EQ(runTask(start(Answer::unavailable)->accessToken()), QStringLiteral("token"));
    QFile file(keyPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a key"));
}

// The unlock prompt asks for the one collection that holds the key, or, when a locked collection
// may hide it, for the default collection where the key goes: never for every locked one.
TEST_F(KeyStorageTest, TheUnlockPromptAsksOnlyForTheKeysCollection)
{
    signIn();
    const std::pair<bool, QString> cases[] = {{false, ScriptedSecretService::keyringPath}, {true, QString()}};
    for (const auto &[hides, asked] : cases) {
        SCOPED_TRACE(hides ? "hidden in a locked collection" : "a locked item");
        service->locked = true;
        service->hidesLockedItems = hides;
        service->unlocksAsked.clear();
        service->promptAnswer = Answer::present;
        expectSignedIn(start());
        EXPECT_EQ(service->unlocksAsked, QStringList{asked});
    }
}

// A key kept in the key file moves into the keyring only where an unlocked collection is there
// already: no keyring yet means no prompt and no new keyring, every start. An older item under
// the key's id (the values are encrypted with the file's key) is replaced, and the file goes only
// once the keyring's copy reads back equal.
TEST_F(KeyStorageTest, AKeyInTheFileMovesOnlyIntoAnOpenKeyringAndReplacesAStaleItem)
{
    service->failure = Answer::unavailable;
    signIn();
    ASSERT_TRUE(QFile::exists(keyPath));
    service->failure.reset();

    service->hasKeyring = false;
    for (int round = 0; round < 2; ++round)
        expectSignedIn(start());
    EXPECT_TRUE(QFile::exists(keyPath));
    EXPECT_EQ(service->prompts, 0);
    EXPECT_TRUE(service->unlocksAsked.isEmpty());

    // An item an earlier start left under the id, holding another key.
    const QString id =
        *KeyValueStore(dir.filePath(QStringLiteral("preferences.json"))).getString(QStringLiteral("randomKeyId"));
    service->items.insert(QStringLiteral("key-id=") + id, QByteArray(32, 'o').toBase64());
    service->hasKeyring = true;
    expectSignedIn(start());
    EXPECT_FALSE(QFile::exists(keyPath)) << "the key moved into the keyring";
    ASSERT_EQ(service->items.size(), 1) << "no orphan item";
    expectSignedIn(start());
    EXPECT_EQ(runTask(start(Answer::unavailable)->openKeyStorage()), KeyAccess::missing) << "the keyring holds it now";
    expectSecretsKept();
}

// An item of a version that named it by the preferences file's path is found after the home
// folder was renamed before this version first ran: by the same path below the home. An item of
// other preferences is never taken, and two that could be ours are "damaged" (told, nothing erased).
TEST_F(KeyStorageTest, AnEarlierItemIsFoundAfterTheHomeWasRenamed)
{
    const QByteArray oldHome = qgetenv("HOME");
    QTemporaryDir homes;
    const QString home = homes.filePath(QStringLiteral("bob"));
    const QString folder = QDir(home).filePath(QStringLiteral(".config/Tervane/tervane"));
    const QString below = QStringLiteral("/.config/Tervane/tervane/preferences.json");
    tervane::testing::setTestEnvironment("HOME", QFile::encodeName(home));
    struct Case {
        const char *name;
        QStringList itemPaths; // the first holds the key, the rest another one
        std::optional<KeyAccess> access; // nullopt: signed in
    };
    const Case cases[] = {
        {"the same path", {home + below}, std::nullopt},
        {"a renamed home", {homes.filePath(QStringLiteral("alice")) + below}, std::nullopt},
        {"a renamed home beside other preferences",
         {homes.filePath(QStringLiteral("alice")) + below,
          homes.filePath(QStringLiteral("alice/other/preferences.json"))},
         std::nullopt},
        {"two renamed homes",
         {homes.filePath(QStringLiteral("alice")) + below, homes.filePath(QStringLiteral("carol")) + below},
         KeyAccess::damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(home).removeRecursively();
        service->items.clear();
        signIn(folder);
        const QByteArray key = *service->onlyItem();
        // What the earlier version left: items under paths, no id in the preferences.
        service->items.clear();
        for (const QString &path : c.itemPaths)
            service->items.insert(QStringLiteral("preferences=") + path,
                                  path == c.itemPaths.first() ? key : QByteArray(32, 'x').toBase64());
        {
            KeyValueStore store(QDir(folder).filePath(QStringLiteral("preferences.json")));
            ASSERT_TRUE(store.remove(QStringLiteral("randomKeyId")));
        }
        const auto preferences = start(std::nullopt, folder);
        if (c.access) {
            EXPECT_EQ(runTask(preferences->openKeyStorage()), *c.access);
            expectSecretsKept(folder);
            continue;
        }
        expectSignedIn(preferences);
        EXPECT_FALSE(service->items.contains(QStringLiteral("preferences=") + c.itemPaths.first()))
            << "the earlier item is moved";
        for (const QString &other : c.itemPaths.mid(1))
            EXPECT_TRUE(service->items.contains(QStringLiteral("preferences=") + other)) << "other items stay";
    }
    tervane::testing::setTestEnvironment("HOME", oldHome);
}
