/*
 * Checks the encrypted layer over the preferences file: first the AES-CTR cipher by itself, then a
 * store that encrypts values into a key-value store and keeps its key in a separate file. The
 * fixture gives each test a temporary folder, and the tests look beneath the store through the
 * same key-value object it writes to. Reopening from disk stands for the next start of the
 * program, so values must survive with only the two files. The later tests damage values, delete
 * the key or swap in a key storage that refuses, and check what is kept, dropped or reported.
 */
#include "data/preferences/aes_ctr_cipher.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tervane::data;
using Kind = EncryptedValueException::Kind;
using tervane::testing::runTask;

namespace {

constexpr auto ownerOnlyBits = QFileDevice::ReadUser | QFileDevice::WriteUser;
// Qt reports owner permissions (0x7000) beside those of the current user, so they are masked off
// before comparing: 0x6600 becomes 0x0600, which equals ownerOnlyBits.
constexpr int permissionBits = 0x0777; // user, group and other bits of QFileDevice::Permissions

// A file that cannot be opened gives the same empty array as an empty file, so a test that needs
// content has to check for it first.
QByteArray storedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Member order matters: the paths come from dir, the two storages from the paths, and store from
// the storages. Destruction runs backwards, so the folder is deleted last.
class EncryptedStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString preferencesPath = dir.filePath(QStringLiteral("preferences.json"));
    QString keyPath = dir.filePath(QStringLiteral("preferences.key"));
    std::shared_ptr<KeyValueStore> plain = std::make_shared<KeyValueStore>(preferencesPath);
    std::shared_ptr<KeyFileStorage> keyFile = std::make_shared<KeyFileStorage>(keyPath);
    EncryptedStore store{plain, keyFile};

    // What a later run of the program sees.
    EncryptedStore reopen()
    {
        // A fresh object loaded from disk shares no memory with the earlier store, so whatever it
        // returns was really saved.
        auto reloaded = std::make_shared<KeyValueStore>(preferencesPath);
        reloaded->load();
        // Later checks through plain then look at the data the reopened store works on; the
        // fixture's store keeps the former object.
        plain = reloaded;
        return EncryptedStore(reloaded, std::make_shared<KeyFileStorage>(keyPath));
    }

    // Returns why a read failed and also requires the message to name the key. An exception of
    // another type passes through and fails the test.
    Kind readFailure(EncryptedStore &encrypted, const QString &key)
    {
        try {
            (void)runTask(encrypted.read(key));
        } catch (const EncryptedValueException &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(key));
            return error.kind();
        }
        // The return below only satisfies the signature. The failure recorded here still fails a
        // case that expects Kind::format.
        ADD_FAILURE() << "the read of " << key.toStdString() << " did not fail";
        return Kind::format;
    }
};

} // namespace

TEST(AesCtrCipherTest, MatchesTheNistCtrAes256Vectors)
{
    // NIST SP 800-38A, F.5.5 CTR-AES256.Encrypt: four blocks, counter incremented big-endian.
    const QByteArray key = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    // The last byte is ff, so the first increment must carry: the second block uses a counter
    // ending in fcfdff00. A cipher that counted in another byte order would go wrong from that
    // block on.
    const QByteArray counter = QByteArray::fromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                                 "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const QByteArray expected = QByteArray::fromHex("601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5"
                                                    "2b0930daa23de94ce87017ba2d84988ddfc9c58db67aada613c2dd08457941a6");
    const QByteArray cipher = AesCtrCipher::encrypt(key, counter, plain);
    // A whole-block text gains a whole block of padding.
    ASSERT_EQ(cipher.size(), 80);
    // The published vectors have no padding, so only the first 64 of the 80 bytes can be compared;
    // the last 16 are the padding block.
    EXPECT_EQ(cipher.left(64).toHex(), expected.toHex());
    EXPECT_EQ(AesCtrCipher::decrypt(key, counter, cipher), plain);
}

TEST(AesCtrCipherTest, RejectsPartialBlocksAndBadPadding)
{
    const QByteArray key(32, 'k');
    const QByteArray iv(16, 'i');
    const QByteArray otherIv(16, 'j');
    // Five bytes of text are padded by eleven to fill one 16-byte block.
    const QByteArray cipher = AesCtrCipher::encrypt(key, iv, QByteArrayLiteral("short"));
    ASSERT_EQ(cipher.size(), 16);
    EXPECT_EQ(AesCtrCipher::decrypt(key, iv, cipher.left(15)), std::nullopt);
    EXPECT_EQ(AesCtrCipher::decrypt(key, iv, QByteArray()), std::nullopt);
    // Another vector gives another key stream, so the padding decrypts to garbage. Key and vectors
    // are fixed here because random ones could, by chance, yield bytes that pass as padding.
    EXPECT_EQ(AesCtrCipher::decrypt(key, otherIv, cipher), std::nullopt);
}

TEST_F(EncryptedStoreTest, SecretsAreNeitherInClearNorIsTheKeyInThePreferencesFile)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("TervaneAccessToken"), QStringLiteral("token-abc-123"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("TervanePasswordUser"), QStringLiteral("пароль"))));

    const QByteArray preferences = storedBytes(preferencesPath);
    EXPECT_FALSE(preferences.contains("token-abc-123"));
    EXPECT_FALSE(preferences.contains(QStringLiteral("пароль").toUtf8()));
    // The closing quote matters: it matches an entry named exactly randomKey, while the
    // randomKeyList entry, which belongs in this file, does not match.
    EXPECT_FALSE(preferences.contains("randomKey\""));

    const QByteArray keyText = storedBytes(keyPath);
    // Stops the test if the key file is missing or empty, since the checks below would otherwise
    // be made on an empty array.
    ASSERT_FALSE(keyText.isEmpty());
    EXPECT_EQ(QByteArray::fromBase64(keyText).size(), 32);
    EXPECT_FALSE(preferences.contains(keyText));

    EXPECT_EQ(QFile::permissions(preferencesPath) & permissionBits, ownerOnlyBits);
    EXPECT_EQ(QFile::permissions(keyPath) & permissionBits, ownerOnlyBits);

    EncryptedStore later = reopen();
    EXPECT_EQ(runTask(later.read(QStringLiteral("TervaneAccessToken"))), QStringLiteral("token-abc-123"));
    EXPECT_EQ(runTask(later.read(QStringLiteral("TervanePasswordUser"))), QStringLiteral("пароль"));
}

// Follows the stored layout by hand, without the store's own read. A name maps to its base64
// cipher text, that cipher text is itself the name of an entry holding an index, and the index
// picks the base64 vector from randomKeyList. For "second" the index is "1", hence vectors[1].
// Changing this layout would make values already saved unreadable.
TEST_F(EncryptedStoreTest, StoredLayoutDecryptsByItsOwnDescription)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("first"), QStringLiteral("one"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("second"), QStringLiteral("sixteen bytes!!!"))));

    const QStringList vectors = plain->getStringList(QStringLiteral("randomKeyList")).value();
    ASSERT_EQ(vectors.size(), 2);
    const QString cipherText = plain->getString(QStringLiteral("second")).value();
    EXPECT_EQ(plain->getString(cipherText), QStringLiteral("1"));
    const QByteArray key = QByteArray::fromBase64(storedBytes(keyPath));
    const QByteArray iv = QByteArray::fromBase64(vectors[1].toLatin1());
    ASSERT_EQ(iv.size(), 16);
    const QByteArray cipher = QByteArray::fromBase64(cipherText.toLatin1());
    // The text is exactly 16 bytes, so padding adds a whole block: 16 + 16 = 32.
    EXPECT_EQ(cipher.size(), 32);
    EXPECT_EQ(AesCtrCipher::decrypt(key, iv, cipher), QByteArrayLiteral("sixteen bytes!!!"));
}

TEST_F(EncryptedStoreTest, EmptyWriteIsRefusedAndTheEarlierValueStays)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("k"), QStringLiteral("earlier"))));
    // An empty text is refused, not treated as a removal. Reading a name that was not stored also
    // gives an empty string, so the two could not be told apart.
    EXPECT_FALSE(runTask(store.write(QStringLiteral("k"), QString())));
    EXPECT_EQ(runTask(store.read(QStringLiteral("k"))), QStringLiteral("earlier"));
    EXPECT_FALSE(runTask(store.write(QStringLiteral("never"), QString())));
    EXPECT_FALSE(store.contains(QStringLiteral("never")));
    EXPECT_EQ(runTask(store.read(QStringLiteral("never"))), QString());
}

TEST_F(EncryptedStoreTest, RewritingOneSecretManyTimesDoesNotGrowTheFile)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("other"), QStringLiteral("stays readable"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("TervaneAccessToken"), QStringLiteral("token-0000"))));
    const qint64 sizeAfterFirst = QFileInfo(preferencesPath).size();
    for (int i = 1; i <= 1000; ++i) {
        // Padding the number to four digits keeps each token at ten characters, from token-0001 to
        // token-1000. The cipher text then has a constant length, which is what lets the file
        // sizes be compared for equality.
        const QString token = QStringLiteral("token-%1").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(runTask(store.write(QStringLiteral("TervaneAccessToken"), token)));
    }

    EXPECT_EQ(QFileInfo(preferencesPath).size(), sizeAfterFirst);
    // One vector for each of the two names: a rewrite must not leave the vector of the replaced
    // value behind in the list.
    EXPECT_EQ(plain->getStringList(QStringLiteral("randomKeyList"))->size(), 2);
    EncryptedStore later = reopen();
    EXPECT_EQ(runTask(later.read(QStringLiteral("TervaneAccessToken"))), QStringLiteral("token-1000"));
    EXPECT_EQ(runTask(later.read(QStringLiteral("other"))), QStringLiteral("stays readable"));
}

TEST_F(EncryptedStoreTest, RemoveLeavesEveryOtherSecretReadable)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("a"), QStringLiteral("alpha"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("b"), QStringLiteral("beta"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("c"), QStringLiteral("gamma"))));
    // Taken before the removal, because the index entry is stored under the cipher text and could
    // not be looked up once "b" is gone.
    const QString cipherOfB = plain->getString(QStringLiteral("b")).value();

    EXPECT_TRUE(store.remove(QStringLiteral("b")));
    EXPECT_FALSE(store.remove(QStringLiteral("b")));
    EXPECT_FALSE(plain->contains(cipherOfB));
    EXPECT_EQ(runTask(store.read(QStringLiteral("b"))), QString());
    EXPECT_EQ(runTask(store.read(QStringLiteral("a"))), QStringLiteral("alpha"));
    // "c" was written after "b", so its vector lies behind the removed one in the list. Removing
    // "b" must not leave the index of "c" pointing at a different vector.
    EXPECT_EQ(runTask(store.read(QStringLiteral("c"))), QStringLiteral("gamma"));
    // A new value after a removal still gets its own vector.
    ASSERT_TRUE(runTask(store.write(QStringLiteral("d"), QStringLiteral("delta"))));
    EXPECT_EQ(runTask(reopen().read(QStringLiteral("d"))), QStringLiteral("delta"));
}

TEST_F(EncryptedStoreTest, DamagedValueFailsClearlyForItselfOnly)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("good"), QStringLiteral("still fine"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("victim"), QStringLiteral("payload"))));
    ASSERT_TRUE(plain->setString(QStringLiteral("plain"), QStringLiteral("plain value")));
    // The damage functions capture this by reference, and the loop fills it anew before each case,
    // because every rewrite of the victim may change its cipher text.
    QString cipherText;
    const QString goodCipher = plain->getString(QStringLiteral("good")).value();

    struct Case {
        const char *name;
        std::function<void()> damage;
        Kind kind;
    };
    // An index that parses but lies outside the list is invalidArgument, while one that is absent
    // or no number is format. "7" is out of range, as only three writes have happened by then.
    const Case cases[] = {
        {"index outside the list", [&] { plain->setString(cipherText, QStringLiteral("7")); }, Kind::invalidArgument},
        {"index entry missing", [&] { plain->remove(cipherText); }, Kind::format},
        {"index not a number", [&] { plain->setString(cipherText, QStringLiteral("x")); }, Kind::format},
        {"value not base64", [&] { plain->setString(QStringLiteral("victim"), QStringLiteral("%%%")); }, Kind::format},
        {"value cut short",
         [&] {
             // "payload" encrypts to one 16-byte block; ten bytes of it are still valid base64 but
             // no whole block, so the failure comes from decrypting.
             const QString shortened = QString::fromLatin1(
                 QByteArray::fromBase64(cipherText.toLatin1()).left(10).toBase64());
             // The shortened text needs an index entry of its own, or the read would stop at the
             // missing index and report format instead.
             plain->apply({{QStringLiteral("victim"), tervane::shared::Json(shortened.toStdString())},
                           {shortened, tervane::shared::Json("1")}});
         },
         Kind::invalidArgument},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's damage, and shows that a damaged value can still be
        // overwritten.
        ASSERT_TRUE(runTask(store.write(QStringLiteral("victim"), QStringLiteral("payload"))));
        cipherText = plain->getString(QStringLiteral("victim")).value();
        c.damage();
        EXPECT_EQ(readFailure(store, QStringLiteral("victim")), c.kind);
        EXPECT_EQ(runTask(store.read(QStringLiteral("good"))), QStringLiteral("still fine"));
        EXPECT_EQ(plain->getString(QStringLiteral("plain")), QStringLiteral("plain value"));
        EXPECT_EQ(plain->getString(goodCipher), QStringLiteral("0"));
    }
}

// The key file is gone for certain: what it encrypted can never be read again, so it goes (named
// once), a new key is made and secrets can be stored again. Plain values stay.
TEST_F(EncryptedStoreTest, AKeyGoneForCertainTakesItsValuesAlongAndPlainValuesStay)
{
    ASSERT_TRUE(runTask(store.write(QStringLiteral("a"), QStringLiteral("alpha"))));
    ASSERT_TRUE(runTask(store.write(QStringLiteral("b"), QStringLiteral("beta"))));
    ASSERT_TRUE(plain->setString(QStringLiteral("plain"), QStringLiteral("plain value")));
    ASSERT_TRUE(QFile::remove(keyPath));

    // Only a new store has to ask the key storage again, and it finds encrypted values without a
    // key.
    EncryptedStore later = reopen();
    EXPECT_EQ(runTask(later.openKey()), KeyAccess::answered);
    EXPECT_EQ(later.lostValueKeys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(later.holdsValues());
    EXPECT_EQ(runTask(later.read(QStringLiteral("a"))), QString());
    // The vectors go along with the values they belonged to. This check works on the reopened data
    // because reopen() has replaced plain.
    EXPECT_FALSE(plain->contains(QStringLiteral("randomKeyList")));
    EXPECT_EQ(plain->getString(QStringLiteral("plain")), QStringLiteral("plain value"));

    ASSERT_TRUE(runTask(later.write(QStringLiteral("a"), QStringLiteral("again"))));
    EXPECT_EQ(later.lostValueKeys(), QStringList{QStringLiteral("b")}) << "a value stored again is no longer lost";
    EXPECT_EQ(QByteArray::fromBase64(storedBytes(keyPath)).size(), 32);
    EXPECT_EQ(runTask(reopen().read(QStringLiteral("a"))), QStringLiteral("again"));
}

TEST_F(EncryptedStoreTest, NoKeyStoredMeansNothingEncrypted)
{
    // A key storage that cannot keep the key: nothing may be encrypted with a key that is lost.
    class RefusingStorage final : public SecretKeyStorage {
    public:
        // No value means the storage answered that it holds no key, which invites the store to
        // make one; store() then reports that it was not kept.
        QCoro::Task<std::optional<QByteArray>> load() override { co_return std::nullopt; }
        QCoro::Task<bool> store(QByteArray) override { co_return false; }
        QString description() const override { return QStringLiteral("refusing storage"); }
    };
    EncryptedStore refused(plain, std::make_shared<RefusingStorage>());
    EXPECT_FALSE(runTask(refused.write(QStringLiteral("k"), QStringLiteral("value"))));
    EXPECT_FALSE(plain->contains(QStringLiteral("k")));
    EXPECT_FALSE(plain->contains(QStringLiteral("randomKeyList")));
}

TEST_F(EncryptedStoreTest, KeyStorageThatCannotBeAskedIsNeverOverwritten)
{
    // A locked keyring or an unreadable key file: the key may well exist, so no new one is made.
    class UnavailableStorage final : public SecretKeyStorage {
    public:
        int stores = 0;
        QCoro::Task<std::optional<QByteArray>> load() override
        {
            throw KeyStorageUnavailable("locked", KeyTrouble::locked);
            // Not reached, but the co_return makes this function a coroutine, so the exception
            // surfaces when the task is awaited and not at the call.
            co_return std::nullopt;
        }
        QCoro::Task<bool> store(QByteArray) override
        {
            // Reports success on purpose: a count of zero then proves that no key was offered, not
            // merely that one was turned down.
            ++stores;
            co_return true;
        }
        QString description() const override { return QStringLiteral("locked storage"); }
    };
    ASSERT_TRUE(runTask(store.write(QStringLiteral("a"), QStringLiteral("alpha"))));
    auto unavailable = std::make_shared<UnavailableStorage>();
    EncryptedStore locked(plain, unavailable);

    EXPECT_FALSE(runTask(locked.write(QStringLiteral("b"), QStringLiteral("beta"))));
    EXPECT_EQ(unavailable->stores, 0);
    EXPECT_EQ(readFailure(locked, QStringLiteral("a")), Kind::missingKey);
    // With the real key file the value reads back, so the failed attempts changed nothing stored.
    EXPECT_EQ(runTask(reopen().read(QStringLiteral("a"))), QStringLiteral("alpha"));
}

// A key file that holds no key is damaged, never replaced: it may be the key of a damaged copy
// of the preferences.
TEST_F(EncryptedStoreTest, AKeyFileWithoutAKeyIsNeverReplaced)
{
    QFile file(keyPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a key");
    // Closing flushes the buffered bytes, so the key storage finds them when it opens the same
    // path.
    file.close();

    EXPECT_FALSE(runTask(store.write(QStringLiteral("a"), QStringLiteral("alpha"))));
    EXPECT_EQ(store.keyAccess(), KeyAccess::damaged);
    EXPECT_EQ(storedBytes(keyPath), QByteArray("not a key"));
}
