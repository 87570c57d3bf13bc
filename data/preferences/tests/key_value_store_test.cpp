/*
 * Runs the store against a real file in a temporary directory and checks both what it returns and
 * what reaches the disk. Tests write through one store, then read back through a second store on
 * the same path or as raw bytes, so values held only in memory cannot pass for saved ones. The
 * failure cases swap in a broken writer or damage the file by hand.
 */
#include "data/preferences/key_value_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

using tervane::data::KeyValueStore;

namespace {

// Gives an empty array for a file that can't be opened as well as for an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initializer calls it. Nothing here creates the config
    // folder, so the first successful set relies on the store to make it.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("config/preferences.json"));
};

} // namespace

TEST_F(KeyValueStoreTest, ValuesOfEveryTypeSurviveAReopen)
{
    {
        KeyValueStore store(path);
        store.load();
        ASSERT_TRUE(store.setString(QStringLiteral("text"), QStringLiteral("Привет")));
        // This is 2^53 + 1, which a double cannot hold: a round trip through one would give
        // 9007199254740992.
        ASSERT_TRUE(store.setInt(QStringLiteral("big"), 9007199254740993LL));
        ASSERT_TRUE(store.setBool(QStringLiteral("flag"), true));
        ASSERT_TRUE(store.setStringList(QStringLiteral("list"), {QStringLiteral("a"), QStringLiteral("b")}));
    }
    KeyValueStore reopened(path);
    reopened.load();
    EXPECT_EQ(reopened.getString(QStringLiteral("text")), QStringLiteral("Привет"));
    EXPECT_EQ(reopened.getInt(QStringLiteral("big")), 9007199254740993LL);
    EXPECT_EQ(reopened.getBool(QStringLiteral("flag")), true);
    EXPECT_EQ(reopened.getStringList(QStringLiteral("list")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // A read of another type gives nothing rather than a converted value.
    EXPECT_EQ(reopened.getInt(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(reopened.getString(QStringLiteral("missing")), std::nullopt);
}

TEST_F(KeyValueStoreTest, FileIsOwnerOnly)
{
    KeyValueStore store(path);
    store.load();
    ASSERT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("v")));
    // The mask drops Qt's separate owner bits (0x7000), so 0x6600 becomes 0x0600, read and write
    // for the user.
    EXPECT_EQ(QFile::permissions(path) & 0x0777 /* Qt's user/group/other bits */,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
    ASSERT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("w")));
    EXPECT_EQ(QFile::permissions(path) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(KeyValueStoreTest, WriteBrokenOffHalfWayKeepsThePreviousFileAndValues)
{
    KeyValueStore store(path);
    store.load();
    ASSERT_TRUE(store.setString(QStringLiteral("kept"), QStringLiteral("old")));
    const QByteArray before = fileBytes(path);

    // QSaveFile leaves the target alone until commit, so the half written here never reaches it.
    // The writer stays in place for both calls below.
    store.setWriterForTesting([](QSaveFile &file, const QByteArray &bytes) {
        file.write(bytes.left(bytes.size() / 2));
        return false; // the process "dies" here
    });
    EXPECT_FALSE(store.setString(QStringLiteral("kept"), QStringLiteral("new")));
    EXPECT_FALSE(store.apply({{QStringLiteral("other"), tervane::shared::Json(1)}, {QStringLiteral("kept"), {}}}));

    EXPECT_EQ(fileBytes(path), before);
    // Memory must match the disk after a failed write, for the batch's two keys too.
    EXPECT_EQ(store.getString(QStringLiteral("kept")), QStringLiteral("old"));
    EXPECT_FALSE(store.contains(QStringLiteral("other")));
    KeyValueStore reopened(path);
    reopened.load();
    EXPECT_EQ(reopened.getString(QStringLiteral("kept")), QStringLiteral("old"));
}

TEST_F(KeyValueStoreTest, RemoveReportsWhetherThereWasSomething)
{
    KeyValueStore store(path);
    store.load();
    EXPECT_FALSE(store.remove(QStringLiteral("absent")));
    // A stored false still counts as something to remove.
    ASSERT_TRUE(store.setBool(QStringLiteral("present"), false));
    EXPECT_TRUE(store.remove(QStringLiteral("present")));
    EXPECT_FALSE(store.contains(QStringLiteral("present")));
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("v")));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The first pair is complete, yet the text as a whole does not parse, so k is not salvaged.
    file.write("{\"k\": \"v\", trunc");
    file.close();

    KeyValueStore store(path);
    store.load();
    EXPECT_FALSE(store.contains(QStringLiteral("k")));
    EXPECT_EQ(fileBytes(path + QStringLiteral(".damaged")), QByteArray("{\"k\": \"v\", trunc"));
    EXPECT_TRUE(store.setString(QStringLiteral("k"), QStringLiteral("fresh")));
}
