// One program per user: a second start finds the lock held, writes nothing, and its request
// reaches the first, which stays as it was.
#include "app/single_instance.h"
#include "testing/support/run_task.h"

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
