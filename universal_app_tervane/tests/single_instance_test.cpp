// One program per user: a second start finds the lock held, writes nothing, and its request
// reaches the first, which stays as it was.
#include "app/single_instance.h"

#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>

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
