// No start removes a local proxy the user made: not when its password is missing, not when the
// preferences are damaged, unreadable or gone. Only a password no record names is removed, and
// only after a clean load with the key storage answering.
#include "data/local_db/tests/local_proxy_world.h"
#include "data/preferences/preference_keys.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace tervane::data;
using namespace tervane::data::testing;
using tervane::domain::LocalProxyAuthenticationMethod;
using tervane::domain::LocalProxyModel;
using tervane::testing::runTask;

namespace {

LocalProxyModel proxy(LocalProxyAuthenticationMethod method, QString name)
{
    return LocalProxyModel{
        .localId = 0,
        .name = std::move(name),
        .host = QStringLiteral("proxy.example.test"),
        .port = 3128,
        .protocol = tervane::shared::TypeProxyEnum::socks,
        .authenticationMethod = method,
        .username = method == LocalProxyAuthenticationMethod::ipAddress ? QString() : QStringLiteral("alice"),
        .secretId = {},
        .publicIp = {},
        .countryCode = {},
        .createdAt = QStringLiteral("2026-01-01T12:00:00.000Z"),
        .updatedAt = QStringLiteral("2026-01-01T12:00:00.000Z"),
    };
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LocalProxyStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        LocalProxyWorld first(home.path());
        runTask(first.repository.create(proxy(LocalProxyAuthenticationMethod::credentials, QStringLiteral("office")),
                                        QStringLiteral("pw-office")));
        runTask(first.repository.create(proxy(LocalProxyAuthenticationMethod::basicHttp, QStringLiteral("lab")),
                                        QStringLiteral("pw-lab")));
        runTask(first.repository.create(proxy(LocalProxyAuthenticationMethod::ipAddress, QStringLiteral("home")), {}));
        // What an earlier version's create killed before its password write left: a record kept.
        LocalProxyLocal halfMade = LocalProxyRepositoryImpl::toRecord(
            proxy(LocalProxyAuthenticationMethod::credentials, QStringLiteral("half")), QString());
        first.database->insertLocalProxy(halfMade, [](qint64 id) { return keys::localProxySecret(id); });
        // What a create killed after its password write leaves: the one thing a sweep may remove.
        ASSERT_TRUE(runTask(first.preferences->saveLocalProxySecret(keys::localProxySecret(999), QStringLiteral("x"))));
    }

    [[nodiscard]] QString preferencesPath() const { return home.filePath(QStringLiteral("preferences.json")); }

    // The records in the database, read without the preferences.
    [[nodiscard]] qsizetype storedRecords() const
    {
        const auto store = ObjectStore::open(home.filePath(QStringLiteral("objectbox")), getObjectBoxModel());
        return AppDatabase(store).getAllLocalProxies().size();
    }

    void damagePreferences()
    {
        QFile file(preferencesPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"TervaneLocalProxySecret:1\": \"cut of");
    }

    QTemporaryDir home;
};

} // namespace

TEST_F(LocalProxyStartTest, OnlyACleanLoadWithTheKeyStorageAnsweringRemovesAnOrphanPassword)
{
    {
        LocalProxyWorld silent(home.path());
        EXPECT_EQ(runTask(silent.repository.sweepOrphans(keyStorageSilent)), 0);
        EXPECT_EQ(silent.preferences->localProxySecretKeys().size(), 3);
    }
    EXPECT_EQ(storedRecords(), 4);

    LocalProxyWorld clean(home.path());
    EXPECT_TRUE(clean.preferences->loadedCleanly());
    EXPECT_EQ(runTask(clean.repository.sweepOrphans(keyStorageAnswers)), 1);
    EXPECT_FALSE(clean.preferences->localProxySecretKeys().contains(keys::localProxySecret(999)));
    EXPECT_EQ(storedRecords(), 4) << "the record without its password stays";
    EXPECT_EQ(runTask(clean.repository.fetchAll()).size(), 4);
}

// A reset configuration folder (the preferences file gone, the database intact) is a first start
// of the preferences: every proxy stays listed, and each one that needs a password asks for it.
TEST_F(LocalProxyStartTest, AMissingPreferencesFileDeletesNothing)
{
    ASSERT_TRUE(QFile::remove(preferencesPath()));
    LocalProxyWorld start(home.path());
    EXPECT_EQ(runTask(start.repository.sweepOrphans(keyStorageAnswers)), 0);
    EXPECT_EQ(storedRecords(), 4);
    const QList<LocalProxyModel> listed = runTask(start.repository.fetchAll());
    ASSERT_EQ(listed.size(), 4);
    for (const LocalProxyModel &proxy : listed) {
        SCOPED_TRACE(proxy.name.toStdString());
        if (proxy.authenticationMethod != LocalProxyAuthenticationMethod::ipAddress) {
            EXPECT_EQ(runTask(start.repository.fetchPassword(proxy.secretId)), std::nullopt) << "it asks for one";
        }
    }
    // Typed again, a password is kept.
    const auto typed = runTask(start.repository.update(listed.first(), QStringLiteral("again")));
    EXPECT_EQ(runTask(start.repository.fetchPassword(typed.secretId)), QStringLiteral("again"));
}

TEST_F(LocalProxyStartTest, ADamagedFileIsMovedAsideAndNoProxyIsRemovedNowOrLater)
{
    damagePreferences();
    const QByteArray damaged = fileBytes(preferencesPath());
    {
        LocalProxyWorld start(home.path());
        EXPECT_FALSE(start.preferences->loadedCleanly());
        ASSERT_EQ(start.preferences->damagedCopy(), preferencesPath() + QStringLiteral(".damaged"));
        EXPECT_EQ(fileBytes(*start.preferences->damagedCopy()), damaged);
        EXPECT_EQ(runTask(start.repository.sweepOrphans(keyStorageAnswers)), 0);
        // The start goes on and writes into a fresh file.
        EXPECT_TRUE(runTask(start.preferences->saveLocalization(QStringLiteral("ru"))));
    }
    EXPECT_EQ(storedRecords(), 4);

    // The next start reads the fresh file whole, but the passwords it lacks are in the copy: the
    // user is not told again and still nothing is removed.
    LocalProxyWorld next(home.path());
    EXPECT_EQ(next.preferences->localization(), QStringLiteral("ru"));
    EXPECT_EQ(next.preferences->damagedCopy(), std::nullopt);
    EXPECT_FALSE(next.preferences->loadedCleanly());
    EXPECT_EQ(runTask(next.repository.sweepOrphans(keyStorageAnswers)), 0);
    EXPECT_EQ(storedRecords(), 4);
}

TEST_F(LocalProxyStartTest, ASecondDamagedFileKeepsTheFirstCopy)
{
    damagePreferences();
    { LocalProxyWorld start(home.path()); }
    damagePreferences();
    LocalProxyWorld again(home.path());
    EXPECT_EQ(again.preferences->damagedCopy(), preferencesPath() + QStringLiteral(".damaged.2"));
    EXPECT_TRUE(QFile::exists(preferencesPath() + QStringLiteral(".damaged")));
}

TEST_F(LocalProxyStartTest, AnUnreadableFileStopsTheStartAndStaysAsItIs)
{
    struct Case {
        const char *name;
        bool needsNonRoot;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const QString path = preferencesPath();
    const QString aside = home.filePath(QStringLiteral("preferences.saved"));
    const Case cases[] = {
        {"a folder in its place", false,
         [&] {
             ASSERT_TRUE(QFile::rename(path, aside));
             ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
         },
         [&] {
             ASSERT_TRUE(QDir(path).removeRecursively());
             ASSERT_TRUE(QFile::rename(aside, path));
         }},
        // Root reads whatever the permissions say, so this case needs an ordinary user.
        {"no read permission", true, [&] { ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner)); },
         [&] { ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0)
            continue;
        c.block();
        const QFileInfo before(path);
        const QStringList entriesBefore = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        try {
            LocalProxyWorld start(home.path());
            ADD_FAILURE() << "the start went on with unreadable preferences";
        } catch (const PreferencesUnreadable &error) {
            EXPECT_EQ(error.filePath(), path);
            EXPECT_TRUE(error.english().contains(path));
            EXPECT_TRUE(error.russian().contains(path));
        }

        const QFileInfo after(path);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
        EXPECT_EQ(after.permissions(), before.permissions());
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore)
            << "nothing moved aside or written beside it";
        EXPECT_EQ(storedRecords(), 4);
        c.unblock();
        // Once readable again, every password is there.
        LocalProxyWorld readable(home.path());
        EXPECT_EQ(runTask(readable.repository.fetchAll()).size(), 4);
        EXPECT_EQ(runTask(readable.repository.fetchPassword(keys::localProxySecret(1))), QStringLiteral("pw-office"));
    }
}
