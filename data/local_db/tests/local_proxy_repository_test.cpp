// Local proxies: records and their passwords never disagree, a proxy whose password is missing or
// unreadable stays listed and asks for it, and the selection is kept in the preferences.
#include "data/local_db/local_proxy_errors.h"
#include "data/local_db/local_proxy_repository_impl.h"
#include "data/local_db/tests/local_db_fixture.h"
#include "data/local_db/tests/local_proxy_world.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/support/run_task.h"

#include <QFile>
#include <QSaveFile>

using namespace tervane::data;
using namespace tervane::data::testing;
using tervane::domain::LocalProxyAuthenticationMethod;
using tervane::domain::LocalProxyModel;
using tervane::domain::SelectedProxySource;
using tervane::shared::TypeProxyEnum;
using tervane::testing::runTask;

namespace {

// Runs the proxy repository against a real database and real preference files in a temporary
// folder, then checks each operation from two sides: what the repository returns, and what the
// database and key-value store hold behind it. Tests break one side at a time, by swapping the
// preferences writer or making record writes or deletes fail, to see what a half-done operation
// leaves. The rule under test is the order of steps: a password is stored before the record that
// names it and removed after that record is gone or names another key. A password left over this
// way is one no record names, which sweepOrphans removes.
class LocalProxyRepositoryTest : public LocalDbTest {
protected:
    // Builds a valid input that each test then changes in one or two fields. The default name
    // matters: the failed update test expects to find "office" still stored.
    LocalProxyModel proxy(LocalProxyAuthenticationMethod method = LocalProxyAuthenticationMethod::credentials,
        QString name = QStringLiteral("office")) const
    {
        // The secretId starts empty because create fills it from the new id. Both dates are in UTC
        // with milliseconds, the form toModel writes, so a proxy read back from the database can
        // equal the one that was passed in.
        return LocalProxyModel{
            .localId = 0,
            .name = std::move(name),
            .host = QStringLiteral("proxy.example.test"),
            .port = 3128,
            .protocol = TypeProxyEnum::http,
            .authenticationMethod = method,
            .username = method == LocalProxyAuthenticationMethod::ipAddress ? QString() : QStringLiteral("alice"),
            .secretId = {},
            .publicIp = {},
            .countryCode = {},
            .createdAt = QStringLiteral("2026-01-01T12:00:00.000Z"),
            .updatedAt = QStringLiteral("2026-01-01T12:00:00.000Z"),
        };
    }

    [[nodiscard]] std::optional<QString> storedPassword(const QString &key)
    {
        // Reads through the preferences and not the repository, so a test sees what is stored
        // under a key even when no record names it. An absent password comes back as an empty
        // optional, which the tests check with EXPECT_FALSE.
        return runTask(preferences->getLocalProxySecret(key));
    }

    [[nodiscard]] QList<qint64> listedIds()
    {
        // Ids are kept in the order fetchAll gives them, so a comparison with a list checks the
        // order as well as the content.
        QList<qint64> ids;
        for (const auto &listed : runTask(repository.fetchAll()))
            ids.append(listed.localId);
        return ids;
    }

    // Every preferences write from now on fails, as on a full disk.
    void failPreferenceWrites()
    {
        // The writer stays in place until another is set. A test that needs working writes again
        // installs one that writes the bytes and reports success when the full count was written.
        keyValues->setWriterForTesting([](QSaveFile &, const QByteArray &) { return false; });
    }

    // The stored password of the key can no longer be decrypted.
    void damageSecret(const QString &key)
    {
        // The text goes straight into the key-value store, past the encryption. The key therefore
        // stays listed while its content cannot be read, which is a different state from a
        // password that was removed.
        ASSERT_TRUE(keyValues->setString(key, QStringLiteral("%%% not base64 %%%")));
    }

    // Members are built in the order they are declared: the key-value store first, then the
    // preferences over it, then the repository over those. Moving one above what it uses would
    // hand on an object not yet built.
    std::shared_ptr<KeyValueStore> keyValues
        = std::make_shared<KeyValueStore>(dir.filePath(QStringLiteral("preferences.json")));
    // The encrypted store and the preferences share one key-value store, so a writer or a value
    // set there by a test reaches the passwords too. The encryption key lives in its own file,
    // which lets a test lose the key and keep the passwords.
    std::shared_ptr<AppPreferences> preferences = std::make_shared<AppPreferences>(keyValues,
        std::make_shared<EncryptedStore>(
            keyValues, std::make_shared<KeyFileStorage>(dir.filePath(QStringLiteral("preferences.key")))));
    // Shares the fixture's database and preferences, so a test can look at or change the stored
    // state between two repository calls.
    LocalProxyRepositoryImpl repository{database, preferences};
};

TEST_F(LocalProxyRepositoryTest, CreateStoresTheRecordAndItsPasswordUnderTheNewId)
{
    LocalProxyModel input = proxy();
    input.localId = 42; // a stale id must not overwrite anything
    const LocalProxyModel created = runTask(repository.create(input, QStringLiteral("s3cret")));

    EXPECT_NE(created.localId, 42);
    // The key is made from the id the database gave, not from the 42 passed in, so the password
    // can be written before the record that names it.
    EXPECT_EQ(created.secretId, keys::localProxySecret(created.localId));
    EXPECT_EQ(storedPassword(created.secretId), QStringLiteral("s3cret"));
    // The expected value is the input with the two assigned fields replaced. Comparing whole
    // models then also proves that create changes no other field.
    LocalProxyModel expected = input;
    expected.localId = created.localId;
    expected.secretId = created.secretId;
    EXPECT_EQ(created, expected);
    EXPECT_EQ(runTask(repository.fetchAll()), QList<LocalProxyModel>{created});
    EXPECT_EQ(runTask(repository.fetchPassword(created.secretId)), QStringLiteral("s3cret"));
}

// Goes through create's stages in order: the argument check, the password write and the record
// write. The address proxy made first stays throughout, so the record count to expect after each
// failure is 1, not 0.
TEST_F(LocalProxyRepositoryTest, CreateFailuresLeaveNothingBehind)
{
    // An address-authenticated proxy needs no password and writes none.
    const auto byAddress = runTask(repository.create(proxy(LocalProxyAuthenticationMethod::ipAddress), QString()));
    EXPECT_TRUE(byAddress.secretId.isEmpty());
    EXPECT_FALSE(keyValues->contains(keys::localProxySecret(byAddress.localId)));

    // Credentials without a password are refused before anything is written, unlike the address
    // proxy above, which is accepted with the same empty string.
    EXPECT_THROW(runTask(repository.create(proxy(), QString())), std::invalid_argument);
    EXPECT_EQ(database->getAllLocalProxies().size(), 1) << "nothing stored before the argument check";

    failPreferenceWrites();
    // Caught by hand because the message is checked as well as the type. FAIL ends the test if
    // create returns normally.
    try {
        runTask(repository.create(proxy(), QStringLiteral("pw")));
        FAIL() << "expected a failure";
    } catch (const LocalProxyStateError &error) {
        EXPECT_STREQ(error.what(), "Local proxy secret was not saved");
    }
    EXPECT_EQ(database->getAllLocalProxies().size(), 1) << "no record without its password";

    // The password is written first; a record that then cannot be stored takes it along.
    keyValues->setWriterForTesting(
        [](QSaveFile &file, const QByteArray &bytes) { return file.write(bytes) == bytes.size(); });
    // From here the preferences work again and the database refuses proxy records, so the failure
    // comes after the password is already stored and create has to take it back.
    failWritesTo(EntityBinding<LocalProxyLocal>::definition());
    EXPECT_THROW(runTask(repository.create(proxy(), QStringLiteral("pw"))), std::exception);
    EXPECT_EQ(database->getAllLocalProxies().size(), 1);
    // The list must be wholly empty: the one record left authenticates by address and has no key.
    EXPECT_TRUE(preferences->localProxySecretKeys().isEmpty()) << "no password without its record";
}

TEST_F(LocalProxyRepositoryTest, UpdateMovesThePasswordWithTheAuthenticationMethod)
{
    const auto created = runTask(repository.create(proxy(), QStringLiteral("first")));

    // credentials -> address: the password goes, secretId is cleared.
    LocalProxyModel byAddress = created;
    byAddress.authenticationMethod = LocalProxyAuthenticationMethod::ipAddress;
    // An empty password is accepted here because the new method needs none. The old key is found
    // from what is stored, and its password is gone afterwards.
    const auto updated = runTask(repository.update(byAddress, QString()));
    EXPECT_TRUE(updated.secretId.isEmpty());
    EXPECT_FALSE(storedPassword(created.secretId));

    // address -> credentials: the password is stored under the proxy's own key.
    LocalProxyModel withPassword = updated;
    withPassword.authenticationMethod = LocalProxyAuthenticationMethod::basicHttp;
    const auto again = runTask(repository.update(withPassword, QStringLiteral("second")));
    // The key is spelled out to pin its stored form: with another prefix, passwords already saved
    // would no longer be found. It is the first key again, not the alternate one, because the
    // record named no key before this update.
    EXPECT_EQ(again.secretId, QStringLiteral("TervaneLocalProxySecret:%1").arg(created.localId));
    EXPECT_EQ(storedPassword(again.secretId), QStringLiteral("second"));

    // A proxy that lost its password (never stored) can still switch to address authentication.
    runTask(preferences->removeLocalProxySecret(again.secretId));
    // This copy still carries the secretId of the password just removed. The switch must succeed
    // without reading that password, or the user could not leave a method whose password is lost.
    LocalProxyModel back = again;
    back.authenticationMethod = LocalProxyAuthenticationMethod::ipAddress;
    EXPECT_TRUE(runTask(repository.update(back, QString())).secretId.isEmpty());
}

TEST_F(LocalProxyRepositoryTest, OnlyANewPasswordMovesToTheOtherKey)
{
    const auto created = runTask(repository.create(proxy(), QStringLiteral("pw")));

    // A rename hands the same password on: the record keeps its key, so no one sees a new secret.
    LocalProxyModel renamed = created;
    renamed.name = QStringLiteral("renamed");
    // The caller passes the password on every update, so update has to compare it with the stored
    // one to tell a rename from a password change.
    const auto kept = runTask(repository.update(renamed, QStringLiteral("pw")));
    EXPECT_EQ(kept.secretId, created.secretId);
    EXPECT_EQ(database->getLocalProxy(created.localId)->name, QStringLiteral("renamed"));
    // Exactly one key is left, so the rename did not leave a second copy under the other key.
    EXPECT_EQ(preferences->localProxySecretKeys(), QStringList{created.secretId});

    // A different password goes under the proxy's other key and the first is removed afterwards.
    // At each moment the record names a key whose password belongs to it.
    const auto changed = runTask(repository.update(kept, QStringLiteral("new")));
    EXPECT_NE(changed.secretId, created.secretId);
    EXPECT_EQ(storedPassword(changed.secretId), QStringLiteral("new"));
    EXPECT_FALSE(storedPassword(created.secretId));

    // A password that cannot be read is written anew, under the other key.
    damageSecret(changed.secretId);
    // The text equals the one saved before, but the stored one cannot be read, so there is nothing
    // to compare it with and it counts as a new password.
    const auto rewritten = runTask(repository.update(changed, QStringLiteral("new")));
    EXPECT_NE(rewritten.secretId, changed.secretId);
    EXPECT_EQ(storedPassword(rewritten.secretId), QStringLiteral("new"));
}

TEST_F(LocalProxyRepositoryTest, AFailedRecordWritePutsTheOldPasswordBack)
{
    const auto created = runTask(repository.create(proxy(), QStringLiteral("old")));
    // Set after create, so the first record is stored normally and the failure hits update's
    // record write, when the new password has already been handled.
    failWritesTo(EntityBinding<LocalProxyLocal>::definition());

    LocalProxyModel renamed = created;
    renamed.name = QStringLiteral("renamed");
    EXPECT_THROW(runTask(repository.update(renamed, QStringLiteral("new"))), std::exception);
    // The record that was not replaced still names this key, so the old password must be readable
    // there. Together with the name check below, this shows both halves stayed at the state before
    // the update.
    EXPECT_EQ(storedPassword(created.secretId), QStringLiteral("old"));
    EXPECT_EQ(database->getLocalProxy(created.localId)->name, QStringLiteral("office"));
}

// A date that cannot be parsed makes the conversion to a record throw. The error must come before
// the old password is given up, since the stored record still names it.
TEST_F(LocalProxyRepositoryTest, AnUpdateWithUnreadableDatesKeepsTheOldPassword)
{
    const auto created = runTask(repository.create(proxy(), QStringLiteral("old")));
    LocalProxyModel damaged = created;
    damaged.updatedAt = QStringLiteral("yesterday");
    EXPECT_THROW(runTask(repository.update(damaged, QStringLiteral("new"))), std::invalid_argument);
    EXPECT_EQ(storedPassword(created.secretId), QStringLiteral("old"));
}

TEST_F(LocalProxyRepositoryTest, UnknownIdsAreNotFoundForEditsAndIgnoredForDelete)
{
    LocalProxyModel missing = proxy();
    // The database is empty in this test, so no record can have this id.
    missing.localId = 99;
    // Each case pairs a name for the failure text with a call, so both edits go through the same
    // check of type and message.
    struct Case {
        const char *name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"update", [&] { runTask(repository.update(missing, QStringLiteral("pw"))); }},
        {"updateEgressIdentity",
            [&] {
                runTask(repository.updateEgressIdentity(QStringLiteral("DE"), 99, QStringLiteral("198.51.100.1")));
            }},
    };
    for (const Case &c : cases) {
        // ADD_FAILURE does not end the test, so the second case still runs if the first one fails
        // to throw.
        try {
            c.call();
            ADD_FAILURE() << c.name << ": expected a failure";
        } catch (const LocalProxyStateError &error) {
            EXPECT_STREQ(error.what(), "Local proxy 99 was not found") << c.name;
        }
    }
    // Deleting what is not there counts as done, so a repeated delete does no harm. An edit of the
    // same id has to fail because its result would be lost.
    EXPECT_NO_THROW(runTask(repository.deleteProxy(99)));
}

TEST_F(LocalProxyRepositoryTest, EgressIdentityChangesOnlyTheAddressAndCountry)
{
    const auto created = runTask(repository.create(proxy(), QStringLiteral("pw")));
    // The country comes first, then the id, then the address. The two strings have the same type,
    // so swapping them would compile.
    const auto updated = runTask(
        repository.updateEgressIdentity(QStringLiteral("NL"), created.localId, QStringLiteral("203.0.113.9")));
    // Built from the created proxy, so the comparison also covers the secretId: recording the
    // address seen from outside must not touch the password.
    LocalProxyModel expected = created;
    expected.publicIp = QStringLiteral("203.0.113.9");
    expected.countryCode = QStringLiteral("NL");
    EXPECT_EQ(updated, expected) << "updatedAt stays";
}

// The record goes first: a password that cannot be removed then is one no record names, which
// the start-up sweep takes; a listed proxy never loses its password to a half-done delete.
TEST_F(LocalProxyRepositoryTest, DeleteRemovesTheRecordFirstAndThePasswordAfter)
{
    const auto gone = runTask(repository.create(proxy(), QStringLiteral("pw")));
    const auto kept = runTask(repository.create(proxy(), QStringLiteral("pw-kept")));
    // Blocks the preferences and leaves the database working, which puts the failure between the
    // two steps of the delete.
    failPreferenceWrites();
    // The failed password removal is not reported, because the record is gone and the proxy has
    // left the list, which is what the caller asked for.
    EXPECT_NO_THROW(runTask(repository.deleteProxy(gone.localId)));
    EXPECT_FALSE(database->getLocalProxy(gone.localId));
    EXPECT_EQ(listedIds(), QList<qint64>{kept.localId});

    keyValues->setWriterForTesting(
        [](QSaveFile &file, const QByteArray &bytes) { return file.write(bytes) == bytes.size(); });
    // The one password removed is that of the deleted proxy. The other proxy's record still names
    // its key, so the sweep passes over it.
    EXPECT_EQ(runTask(repository.sweepOrphans(keyStorageAnswers)), 1);
    EXPECT_EQ(preferences->localProxySecretKeys(), QStringList{kept.secretId});
    runTask(repository.deleteProxy(kept.localId));
    EXPECT_FALSE(database->getLocalProxy(kept.localId));
    EXPECT_FALSE(keyValues->contains(kept.secretId));
}

TEST_F(LocalProxyRepositoryTest, ARecordThatCannotBeRemovedKeepsItsPassword)
{
    const auto kept = runTask(repository.create(proxy(), QStringLiteral("pw")));
    // The opposite case to the test above: the first step fails, so delete throws and never
    // reaches the password. The proxy stays listed and usable.
    failDeletesFrom(EntityBinding<LocalProxyLocal>::definition());
    EXPECT_THROW(runTask(repository.deleteProxy(kept.localId)), std::exception);
    EXPECT_EQ(storedPassword(kept.secretId), QStringLiteral("pw"));
    EXPECT_EQ(listedIds(), QList<qint64>{kept.localId});
}

// A record the user made is listed whatever became of its password: one never stored or one
// that cannot be read asks for it (no password to read), and can still be deleted.
TEST_F(LocalProxyRepositoryTest, EveryProxyIsListedAndOneWithoutItsPasswordAsksForIt)
{
    const auto byAddress
        = runTask(repository.create(proxy(LocalProxyAuthenticationMethod::ipAddress, QStringLiteral("a")), QString()));
    const auto missing = runTask(repository.create(
        proxy(LocalProxyAuthenticationMethod::credentials, QStringLiteral("b")), QStringLiteral("pw-b")));
    const auto damaged = runTask(repository.create(
        proxy(LocalProxyAuthenticationMethod::credentials, QStringLiteral("c")), QStringLiteral("pw-c")));
    const auto healthy = runTask(repository.create(
        proxy(LocalProxyAuthenticationMethod::basicHttp, QStringLiteral("d")), QStringLiteral("pw-d")));
    runTask(preferences->removeLocalProxySecret(missing.secretId));
    damageSecret(damaged.secretId);

    // Creation order, which is also rising id order. The four cover no password needed, password
    // removed, password unreadable and password intact.
    const QList<qint64> all{byAddress.localId, missing.localId, damaged.localId, healthy.localId};
    EXPECT_EQ(listedIds(), all);
    EXPECT_FALSE(runTask(repository.fetchPassword(missing.secretId)));
    // An unreadable password gives the same answer as a missing one and does not throw, so a
    // caller has one case to handle: ask for it.
    EXPECT_FALSE(runTask(repository.fetchPassword(damaged.secretId)));
    EXPECT_EQ(runTask(repository.fetchPassword(healthy.secretId)), QStringLiteral("pw-d"));
    // The damaged password is unreadable but its record names it, so it is no orphan. What counts
    // for the sweep is the name, not whether the content can be decrypted.
    EXPECT_EQ(runTask(repository.sweepOrphans(keyStorageAnswers)), 0);
    EXPECT_EQ(listedIds(), all) << "the start-up sweep keeps them";

    // A password typed again makes it usable.
    const auto typed = runTask(repository.update(missing, QStringLiteral("typed")));
    EXPECT_EQ(runTask(repository.fetchPassword(typed.secretId)), QStringLiteral("typed"));
    runTask(repository.deleteProxy(damaged.localId));
    EXPECT_FALSE(database->getLocalProxy(damaged.localId));
    // Asks the raw store whether the key exists. Reading the password would prove nothing here,
    // since it gave no value even before the delete.
    EXPECT_FALSE(keyValues->contains(damaged.secretId));
    EXPECT_EQ(storedPassword(healthy.secretId), QStringLiteral("pw-d"));
}

// The key of the passwords is gone for certain: its passwords were removed, but the proxies stay
// listed without them, and a password typed again makes one usable.
TEST_F(LocalProxyRepositoryTest, AProxyWhosePasswordWentWithALostKeyStaysAndTakesANewOne)
{
    const auto office = runTask(repository.create(proxy(), QStringLiteral("pw")));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("preferences.key"))));

    // The next start finds the key gone.
    auto reloaded = std::make_shared<KeyValueStore>(dir.filePath(QStringLiteral("preferences.json")));
    // New objects over the same files stand for the restart. The fixture's own preferences were
    // made before the key file was removed and would not show what a later start finds.
    auto later = std::make_shared<AppPreferences>(reloaded,
        std::make_shared<EncryptedStore>(
            reloaded, std::make_shared<KeyFileStorage>(dir.filePath(QStringLiteral("preferences.key")))));
    // The storage answered, so the key is known to be gone and not just out of reach. That
    // certainty is what allows the passwords to be dropped.
    ASSERT_EQ(runTask(later->openKeyStorage()), KeyAccess::answered);
    LocalProxyRepositoryImpl restarted{database, later};
    const auto listed = runTask(restarted.fetchAll());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().localId, office.localId);
    EXPECT_FALSE(runTask(restarted.fetchPassword(office.secretId)));
    EXPECT_EQ(runTask(restarted.sweepOrphans(keyStorageAnswers)), 0) << "the start-up sweep keeps it";
    EXPECT_TRUE(database->getLocalProxy(office.localId));

    // The model from before the restart still works as input, although the password its secretId
    // names no longer exists.
    const auto updated = runTask(restarted.update(office, QStringLiteral("typed again")));
    EXPECT_EQ(runTask(restarted.fetchPassword(updated.secretId)), QStringLiteral("typed again"));
}

TEST_F(LocalProxyRepositoryTest, APasswordChangeSwitchesKeysSoOldAndNewNeverMix)
{
    const auto created = runTask(repository.create(proxy(), QStringLiteral("first")));
    LocalProxyModel renamed = created;
    renamed.name = QStringLiteral("renamed");
    const auto changed = runTask(repository.update(renamed, QStringLiteral("second")));

    // Each proxy has two possible keys, and a change writes to the one not in use. Here it goes
    // from the first key to the other, and the third password below brings it back to the first.
    EXPECT_EQ(changed.secretId, keys::otherLocalProxySecret(created.localId, created.secretId));
    EXPECT_NE(changed.secretId, created.secretId);
    EXPECT_EQ(storedPassword(changed.secretId), QStringLiteral("second"));
    // If the old and new password shared one key, a stop between the password write and the record
    // write could leave the old record with the new password.
    EXPECT_FALSE(keyValues->contains(created.secretId)) << "the replaced password goes once the record names the new";
    // The next change goes back to the first key.
    const auto again = runTask(repository.update(changed, QStringLiteral("third")));
    EXPECT_EQ(again.secretId, created.secretId);
    EXPECT_EQ(preferences->localProxySecretKeys(), QStringList{created.secretId});
}

TEST_F(LocalProxyRepositoryTest, TheStartUpSweepRemovesOnlyPasswordsNoRecordNames)
{
    const auto whole = runTask(repository.create(proxy(), QStringLiteral("pw")));
    const auto byAddress = runTask(repository.create(proxy(LocalProxyAuthenticationMethod::ipAddress), QString()));
    const auto unreadable = runTask(repository.create(proxy(), QStringLiteral("pw")));
    damageSecret(unreadable.secretId);
    // Records whose password is not there (an earlier version's half-made create, one from before
    // keys were named) and passwords no record names (a kill between the steps of a write).
    LocalProxyLocal namedOnly = LocalProxyRepositoryImpl::toRecord(proxy(), QString());
    // The callback turns the id just assigned into the key, so the record names a password that
    // was never saved.
    database->insertLocalProxy(namedOnly, [](qint64 id) { return keys::localProxySecret(id); });
    LocalProxyLocal unnamed = LocalProxyRepositoryImpl::toRecord(proxy(), QString());
    // Stored with an empty secretId, so this record names no key at all.
    database->saveLocalProxy(unnamed);
    // The state of a password change cut off before its record was updated: the new password lies
    // under the spare key while the record still names the first.
    runTask(preferences->saveLocalProxySecret(keys::otherLocalProxySecret(whole.localId, whole.secretId),
        QStringLiteral("half-changed")));
    runTask(preferences->saveLocalProxySecret(keys::localProxySecret(999), QStringLiteral("deleted")));

    // The two are the half-changed password and the one for id 999. The damaged password is not
    // counted because its record names it.
    EXPECT_EQ(runTask(repository.sweepOrphans(keyStorageAnswers)), 2);

    QList<qint64> kept;
    for (const auto &record : database->getAllLocalProxies())
        kept.append(record.id);
    // All five records stay, including the two that have no password to go with them.
    EXPECT_EQ(kept, (QList<qint64>{whole.localId, byAddress.localId, unreadable.localId, namedOnly.id, unnamed.id}))
        << "no record is removed";
    EXPECT_EQ(preferences->localProxySecretKeys(), (QStringList{whole.secretId, unreadable.secretId}));
    EXPECT_EQ(storedPassword(whole.secretId), QStringLiteral("pw"));
    // A second sweep finds nothing, so it can run at each start.
    EXPECT_EQ(runTask(repository.sweepOrphans(keyStorageAnswers)), 0);
}

// A new proxy takes an id the database never gives out again, also when the proxy with the
// highest id is deleted before the next create.
TEST_F(LocalProxyRepositoryTest, ANewProxyNeverReusesAnId)
{
    const auto first = runTask(repository.create(proxy(), QStringLiteral("pw")));
    const auto second = runTask(repository.create(proxy(LocalProxyAuthenticationMethod::ipAddress), QString()));
    // Removes the proxy with the highest id. If ids were chosen as highest plus one, the next
    // create would get this one again: with ids 1 and 2 and 2 deleted, the new proxy must get 3.
    runTask(repository.deleteProxy(second.localId));
    const auto third = runTask(repository.create(proxy(), QStringLiteral("pw")));
    const auto fourth = runTask(repository.create(proxy(LocalProxyAuthenticationMethod::ipAddress), QString()));
    EXPECT_GT(second.localId, first.localId);
    // Compared with the deleted proxy's id, not with the highest one left. Keys are built from
    // ids, so a reused id could meet a password left by an unfinished delete.
    EXPECT_GT(third.localId, second.localId);
    EXPECT_GT(fourth.localId, third.localId);
}

TEST_F(LocalProxyRepositoryTest, StoredNamesAndDatesConvertBothWays)
{
    // Neither name is known to the model and updatedAt is left unset, which shows what toModel
    // makes of a record it cannot fully understand.
    LocalProxyLocal record{
        .id = 0,
        .protocol = QStringLiteral("gopher"),
        .authenticationMethod = QStringLiteral("kerberos"),
        .createdAt = QDateTime::fromMSecsSinceEpoch(1'767'268'800'123, Qt::UTC),
    };
    database->saveLocalProxy(record);
    const LocalProxyModel model = LocalProxyRepositoryImpl::toModel(*database->getLocalProxy(record.id));
    // Unknown names fall back to http and credentials instead of failing, so such a record can
    // still be listed. The unset date becomes the start of 1970.
    EXPECT_EQ(model.protocol, TypeProxyEnum::http);
    EXPECT_EQ(model.authenticationMethod, LocalProxyAuthenticationMethod::credentials);
    EXPECT_EQ(model.createdAt, QStringLiteral("2026-01-01T12:00:00.123Z"));
    EXPECT_EQ(model.updatedAt, QStringLiteral("1970-01-01T00:00:00.000Z"));

    LocalProxyModel input = proxy();
    input.protocol = TypeProxyEnum::shadowsocks;
    input.authenticationMethod = LocalProxyAuthenticationMethod::basicHttp;
    // 15:00 at three hours ahead of UTC is 12:00 UTC, so the stored instant is the one used above
    // with 250 instead of 123 milliseconds.
    input.createdAt = QStringLiteral("2026-01-01T15:00:00.250+03:00");
    const LocalProxyLocal stored = LocalProxyRepositoryImpl::toRecord(input, QStringLiteral("key"));
    EXPECT_EQ(stored.protocol, QStringLiteral("shadowsocks"));
    EXPECT_EQ(stored.authenticationMethod, QStringLiteral("basicHttp"));
    EXPECT_EQ(stored.secretId, QStringLiteral("key"));
    EXPECT_EQ(stored.createdAt.toMSecsSinceEpoch(), 1'767'268'800'250) << "an offset names the same instant in UTC";

    input.updatedAt = QStringLiteral("yesterday");
    // Towards the database a bad date is an error, while reading back is lenient. This throw is
    // what stops an update with unreadable dates.
    EXPECT_THROW((void)LocalProxyRepositoryImpl::toRecord(input, QString()), std::invalid_argument);
}

TEST_F(LocalProxyRepositoryTest, SelectionIsKeptByNameAndIdInThePreferences)
{
    EXPECT_FALSE(runTask(repository.fetchSelectedSource()));
    EXPECT_TRUE(runTask(repository.saveSelectedSource(SelectedProxySource::local)));
    EXPECT_EQ(keyValues->getString(keys::selectedProxySource), QStringLiteral("local"));
    EXPECT_EQ(runTask(repository.fetchSelectedSource()), SelectedProxySource::local);
    // A stored name that is not recognised reads as remote, whereas nothing stored reads as no
    // value. A caller can tell a first start from an unknown setting.
    keyValues->setString(keys::selectedProxySource, QStringLiteral("satellite"));
    EXPECT_EQ(runTask(repository.fetchSelectedSource()), SelectedProxySource::remote);

    EXPECT_FALSE(runTask(repository.fetchSelectedId()));
    // No proxy with id 7 exists here, so the selection is saved without checking it against the
    // records.
    EXPECT_TRUE(runTask(repository.saveSelectedId(7)));
    EXPECT_EQ(runTask(repository.fetchSelectedId()), 7);
    // Saving no id clears the stored one, so the next read gives no value.
    EXPECT_TRUE(runTask(repository.saveSelectedId(std::nullopt)));
    EXPECT_FALSE(runTask(repository.fetchSelectedId()));
    EXPECT_TRUE(runTask(repository.saveSelectedId(std::nullopt))) << "nothing stored is what was asked for";
}

} // namespace
