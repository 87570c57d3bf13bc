// A process killed in the middle of a local proxy write leaves, after the next start's sweep,
// every proxy either as it was before that write or as the write made it: every record is listed
// with its own password (a password is written before its record and removed after it), and no
// password outlives its record. The sweep removes passwords only, never a record.
#include "data/local_db/tests/local_proxy_world.h"
#include "data/preferences/preference_keys.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <random>

using namespace tervane::data;
using tervane::domain::LocalProxyAuthenticationMethod;
using tervane::domain::LocalProxyModel;
using tervane::testing::runTask;

namespace {

// What the child said about its writes: the proxies after every write that ended, and the one
// write that began and was cut off, if any.
struct Journal {
    QMap<qint64, QString> names;
    QStringList pending;

    void read(const QByteArray &line)
    {
        const QStringList words = QString::fromUtf8(line).trimmed().split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("begin")) {
            pending = words.mid(1);
            return;
        }
        if (words.value(0) != QLatin1String("end") || pending.isEmpty())
            return;
        const qint64 id = words.value(1).toLongLong();
        if (pending[0] == QLatin1String("create"))
            names.insert(id, pending[1]);
        else if (pending[0] == QLatin1String("update"))
            names.insert(id, pending[2]);
        else
            names.remove(id);
        pending.clear();
    }
};

// Runs the child until it has written `lines` lines (or, with stopAtWrite, until it stopped itself
// before that preferences write), then kills it; the journal takes every line it wrote.
void killAfter(const QString &folder, int seed, int lines, int stopAtWrite, Journal &journal)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{folder, QString::number(seed)};
    if (stopAtWrite > 0)
        arguments << QString::number(stopAtWrite);
    child.start(QStringLiteral(TERVANE_LOCAL_PROXY_CHURN), arguments);
    ASSERT_TRUE(child.waitForStarted());
    int seen = 0;
    bool stopped = false;
    while (stopAtWrite > 0 ? !stopped : seen < lines) {
        if (!child.canReadLine() && !child.waitForReadyRead(30'000))
            break;
        while ((stopAtWrite > 0 ? !stopped : seen < lines) && child.canReadLine()) {
            const QByteArray line = child.readLine();
            stopped = line.trimmed() == "stop";
            journal.read(line);
            ++seen;
        }
    }
    if (stopAtWrite > 0)
        lines = seen;
    child.kill();
    ASSERT_TRUE(child.waitForFinished(30'000));
    ASSERT_EQ(seen, lines) << "the child ended early: " << child.readAllStandardError().toStdString();
    while (child.canReadLine())
        journal.read(child.readLine());
}

} // namespace

TEST(LocalProxyKillTest, AKillLeavesEachProxyOldOrNewWithItsOwnPassword)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::mt19937 random(26);
    Journal journal;
    int orphansSwept = 0;
    constexpr int kills = 60;

    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        // Every other kill lands exactly before a preferences write, the others wherever the
        // child happens to be.
        const int stopAtWrite = kill % 2 == 0 ? std::uniform_int_distribution<int>(1, 12)(random) : 0;
        killAfter(folder.path(), kill, std::uniform_int_distribution<int>(1, 24)(random), stopAtWrite, journal);
        if (HasFatalFailure())
            return;

        tervane::data::testing::LocalProxyWorld world(folder.path());
        const qsizetype recordsBefore = world.database->getAllLocalProxies().size();
        orphansSwept += runTask(world.repository.sweepOrphans(tervane::data::testing::keyStorageAnswers));
        const QList<LocalProxyModel> listed = runTask(world.repository.fetchAll());
        const QList<LocalProxyLocal> records = world.database->getAllLocalProxies();
        ASSERT_EQ(records.size(), recordsBefore) << "the sweep removed a record";
        ASSERT_EQ(listed.size(), records.size()) << "a record is hidden from the list";

        QSet<QString> named;
        QMap<qint64, QString> found;
        for (const LocalProxyModel &proxy : listed) {
            found.insert(proxy.localId, proxy.name);
            if (proxy.authenticationMethod == LocalProxyAuthenticationMethod::ipAddress)
                continue;
            named.insert(proxy.secretId);
            EXPECT_EQ(runTask(world.repository.fetchPassword(proxy.secretId)), QStringLiteral("pw:") + proxy.name)
                << "proxy " << proxy.localId << " is paired with another write's password";
        }
        const QStringList secrets = world.preferences->localProxySecretKeys();
        EXPECT_EQ(QSet<QString>(secrets.cbegin(), secrets.cend()), named) << "a password outlives its record";

        // Every write that ended is there; the one cut off shows its old or its new state.
        QMap<qint64, QString> expected = journal.names;
        const QStringList &cut = journal.pending;
        if (!cut.isEmpty()) {
            const qint64 id = cut.value(1).toLongLong();
            if (cut[0] == QLatin1String("create")) {
                for (auto it = found.cbegin(); it != found.cend(); ++it)
                    if (!expected.contains(it.key()) && it.value() == cut[1])
                        expected.insert(it.key(), it.value());
            } else if (cut[0] == QLatin1String("update") && found.value(id) == cut[2]) {
                expected.insert(id, cut[2]);
            } else if (cut[0] == QLatin1String("delete") && !found.contains(id)) {
                expected.remove(id);
            }
        }
        ASSERT_EQ(found, expected);
        journal.names = found;
        journal.pending.clear();
    }
    // The kills before a write land between the steps of create, update and delete: some leave a
    // password that no record names.
    EXPECT_GT(orphansSwept, 0);
    RecordProperty("orphansSwept", orphansSwept);
}
