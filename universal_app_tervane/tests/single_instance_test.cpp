// One program per user: a second start finds the lock held, writes nothing, and its request
// reaches the first, which stays as it was.
#include "app/single_instance.h"
#include "testing/support/run_task.h"
#include "testing/support/test_environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using tervane::app::SingleInstance;

namespace {

// Every file under the folder with its size and modification time.
QMap<QString, QString> snapshot(const QString &folder)
{
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files.insert(info.filePath(), QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

} // namespace

TEST(SingleInstanceTest, ASecondStartWritesNothingAndAsksTheFirstForItsWindow)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString lock = SingleInstance::lockPathIn(home.filePath(QStringLiteral("config/tervane")));
    SingleInstance first(lock);
    ASSERT_TRUE(first.claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    const auto before = snapshot(home.path());

    SingleInstance second(lock);
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(snapshot(home.path()), before) << "the second start wrote into the folder";

    // The second start blocks on its socket, so it asks from a thread of its own while the first
    // answers on this one.
    std::atomic<int> answered = -1;
    std::thread asking([&] { answered = second.activateRunning() ? 1 : 0; });
    tervane::testing::processEventsUntil([&] { return answered != -1; });
    asking.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(snapshot(home.path()), before);
}

TEST(SingleInstanceTest, TheLockOfAProgramThatEndedIsTakenOver)
{
    QTemporaryDir home;
    const QString lock = SingleInstance::lockPathIn(home.path());
    {
        SingleInstance earlier(lock);
        ASSERT_TRUE(earlier.claim());
    }
    SingleInstance next(lock);
    EXPECT_TRUE(next.claim());
    // Nobody listens for a program that is not running.
    QTemporaryDir otherHome;
    EXPECT_FALSE(SingleInstance(SingleInstance::lockPathIn(otherHome.path())).activateRunning(200));
}

// A lock file with no live holder is taken over whatever its content: one cut short or garbled by
// a kill or power loss, or one naming a process that is gone or runs another program. One naming
// this very (running) program is a copy that does not answer: the lock stays its own.
TEST(SingleInstanceTest, ALockFileWithoutALiveHolderIsTakenOverWhateverItHolds)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString host = QSysInfo::machineHostName();
    struct Case {
        const char *name;
        QByteArray content;
        bool taken;
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"garbage", "\x7f\x01not a lock\xff", true},
        {"cut after a running process's id", QByteArray::number(QCoreApplication::applicationPid()) + '\n', true},
        {"a process that is gone", "999999999\n" + QFileInfo(self).fileName().toUtf8() + '\n' + host.toUtf8() + '\n',
         true},
        {"a running process of another program", "1\nsome-other-program\n" + host.toUtf8() + '\n', true},
        {"this program, running and not answering",
         QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QFileInfo(self).fileName().toUtf8() + '\n'
             + host.toUtf8() + '\n',
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString lock = SingleInstance::lockPathIn(home.path());
        {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        SingleInstance next(lock);
        EXPECT_EQ(next.claim(), c.taken);
        if (c.taken) {
            // Held now: a later start finds this one answering.
            std::atomic<int> answered = -1;
            std::thread asking([&] { answered = SingleInstance(lock).activateRunning() ? 1 : 0; });
            tervane::testing::processEventsUntil([&] { return answered != -1; });
            asking.join();
            EXPECT_EQ(answered, 1);
        } else {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.content) << "the holder's lock is left as it is";
        }
    }
}

// A lock file that cannot be made (its folder is gone and a file stands in its place, as on a
// read-only or full disk) is a failure this start reports: the running copy keeps its socket and
// still gets the request for its window.
TEST(SingleInstanceTest, ALockThatCannotBeMadeLeavesTheRunningCopyAlone)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("config/tervane"));
    const QString lock = SingleInstance::lockPathIn(folder);
    SingleInstance first(lock);
    ASSERT_TRUE(first.claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    ASSERT_TRUE(QDir().rename(folder, home.filePath(QStringLiteral("moved"))));
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    SingleInstance second(lock);
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.failure().isEmpty());

    std::atomic<int> answered = -1;
    std::thread asking([&] { answered = SingleInstance(lock).activateRunning() ? 1 : 0; });
    tervane::testing::processEventsUntil([&] { return answered != -1; });
    asking.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(asked.count(), 1) << "the request did not reach the running copy";
}

// A lock written on another machine sharing the home cannot be checked by its process: it is live
// while its holder keeps refreshing it, and taken over once it has been left alone for long.
TEST(SingleInstanceTest, ALockFromAnotherMachineIsLiveOnlyWhileItIsRefreshed)
{
    const QByteArray content = "4242\ntervane\nanother-machine.example\n";
    const std::pair<int, bool> cases[] = {{60, false}, {SingleInstance::otherHostLockLifeSeconds + 60, true}};
    for (const auto &[ageSeconds, taken] : cases) {
        SCOPED_TRACE(ageSeconds);
        QTemporaryDir home;
        const QString lock = SingleInstance::lockPathIn(home.path());
        {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
            // Written out first: the close would stamp the file with the time of the write.
            ASSERT_TRUE(file.flush());
            ASSERT_TRUE(
                file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        }
        SingleInstance next(lock);
        EXPECT_EQ(next.claim(), taken);
        if (!taken)
            continue;
        // Held here now, and kept fresh for the other machine.
        {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        next.refreshLock();
        EXPECT_LT(QFileInfo(lock).lastModified().secsTo(QDateTime::currentDateTime()), 60);
    }
}

// Without a runtime folder the socket goes into a private folder of the user's own (mode 0700),
// never under a name in the shared temporary folder that another user could take first.
TEST(SingleInstanceTest, WithoutARuntimeFolderTheSocketIsInAPrivateFolder)
{
    using tervane::testing::setTestEnvironment;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temporary = qgetenv("TMPDIR");
    QTemporaryDir shared;
    setTestEnvironment("XDG_RUNTIME_DIR", QByteArray());
    setTestEnvironment("TMPDIR", QFile::encodeName(shared.path()));
    const QString own = shared.filePath(QStringLiteral("tervane-%1").arg(::getuid()));

    QTemporaryDir home;
    const QString lock = SingleInstance::lockPathIn(home.path());
    for (const bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "found with a loose mode" : "made");
        if (loose) {
            ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                       | QFileDevice::ExeOther));
        }
        const QString name = SingleInstance::serverNameFor(lock);
        EXPECT_EQ(QFileInfo(name).absolutePath(), own);
        const QFileDevice::Permissions mode = QFileInfo(own).permissions();
        EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        EXPECT_FALSE(mode
                     & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    }

    // Someone else's link under that name is never used: no socket, and the lock still guards.
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(home.path(), own));
    EXPECT_TRUE(SingleInstance::serverNameFor(lock).isEmpty());
    SingleInstance first(lock);
    EXPECT_TRUE(first.claim());
    EXPECT_FALSE(SingleInstance(lock).claim());

    setTestEnvironment("XDG_RUNTIME_DIR", runtime);
    setTestEnvironment("TMPDIR", temporary);
}
