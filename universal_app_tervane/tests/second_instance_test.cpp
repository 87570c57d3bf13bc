// The program started twice for one user: the second start reads and writes no file, asks the
// first for its window and ends; the first goes on as it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace {

// Every file under the folder with its size, modification time and content digest. The runtime
// folder (the socket) is left out.
std::map<std::string, std::string> snapshot(const QString &folder)
{
    std::map<std::string, std::string> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.filePath().contains(QStringLiteral("/runtime")))
            continue;
        QByteArray digest;
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        files[info.filePath().toStdString()] = QStringLiteral("%1 %2 %3")
                                                   .arg(info.size())
                                                   .arg(info.lastModified().toMSecsSinceEpoch())
                                                   .arg(QString::fromLatin1(digest))
                                                   .toStdString();
    }
    return files;
}

// Reads the process's output until the text shows up or the process ends.
bool waitForOutput(QProcess &process, QByteArray &seen, const QByteArray &text)
{
    while (!seen.contains(text)) {
        if (process.state() != QProcess::Running)
            return false;
        if (!process.waitForReadyRead(60'000))
            return seen.contains(text);
        seen += process.readAll();
    }
    return true;
}

// The program's environment in a home of its own: offscreen, every folder below the home, and a
// web API that does not answer.
QProcessEnvironment programEnvironment(const QTemporaryDir &home)
{
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The first start may go on loading views after its window shows; their compiled cache must
    // not count as a write of the second.
    environment.insert(QStringLiteral("QML_DISABLE_DISK_CACHE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    // No web API answers: the start stays on its first screens and writes nothing more.
    environment.insert(QStringLiteral("TERVANE_API_BASE_URLS"), QStringLiteral("http://127.0.0.1:9"));
    return environment;
}

void stop(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(30'000)) {
        program.kill();
        program.waitForFinished(30'000);
    }
}

} // namespace

TEST(SecondInstanceTest, ASecondStartTouchesNoFileAndTheFirstStaysIntact)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment environment = programEnvironment(home);

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(TERVANE_PROGRAM), {QStringLiteral("--test-full-console")});
    ASSERT_TRUE(first.waitForStarted());
    QByteArray firstOutput;
    ASSERT_TRUE(waitForOutput(first, firstOutput, "The window is shown")) << firstOutput.toStdString();
    // The first start's last write: the splash stores the restored session once the window shows.
    const QString preferences = home.filePath(QStringLiteral("config/Tervane/tervane/preferences.json"));
    const auto sessionStored = [&] {
        QFile file(preferences);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("TervaneSessionState");
    };
    for (int round = 0; round < 1200 && !sessionStored() && first.state() == QProcess::Running; ++round) {
        if (first.waitForReadyRead(50))
            firstOutput += first.readAll();
    }
    ASSERT_TRUE(sessionStored()) << firstOutput.toStdString();
    const auto before = snapshot(home.path());
    ASSERT_TRUE(before.contains(home.filePath(QStringLiteral("config/Tervane/tervane/tervane.lock")).toStdString()));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(TERVANE_PROGRAM), {QStringLiteral("--test-full-console")});
    ASSERT_TRUE(second.waitForFinished(60'000));
    const QByteArray secondOutput = second.readAll();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << secondOutput.toStdString();
    EXPECT_TRUE(secondOutput.contains("already running")) << secondOutput.toStdString();
    EXPECT_FALSE(secondOutput.contains("Запуск приложения")) << "the second start began the program's own start";

    EXPECT_TRUE(waitForOutput(first, firstOutput, "Another start asked for the window")) << firstOutput.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(snapshot(home.path()), before);

    stop(first);
}

// A lock file that a kill or a power loss left cut short or garbled, with no program running:
// the program starts (and takes the lock over) instead of saying it is already running.
TEST(SecondInstanceTest, ALockFileWithoutAHolderDoesNotStopTheStart)
{
    const std::pair<const char *, QByteArray> cases[] = {{"empty", QByteArray()}, {"garbage", "\x13\x37 half a lo"}};
    for (const auto &[name, content] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("config/Tervane/tervane"));
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            QFile lock(QDir(folder).filePath(QStringLiteral("tervane.lock")));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(content);
        }
        QProcess program;
        program.setProcessEnvironment(programEnvironment(home));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(TERVANE_PROGRAM), {QStringLiteral("--test-full-console")});
        ASSERT_TRUE(program.waitForStarted());
        QByteArray output;
        EXPECT_TRUE(waitForOutput(program, output, "The window is shown")) << output.toStdString();
        EXPECT_FALSE(output.contains("already running")) << output.toStdString();
        stop(program);
    }
}

// A lock file that cannot be made (here its folder cannot be: a file stands in the way) stops the
// start with a message in both languages and a failure code; nothing of the program starts.
TEST(SecondInstanceTest, ALockThatCannotBeMadeStopsTheStartWithAMessage)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config"))));
    {
        QFile blocker(home.filePath(QStringLiteral("config/Tervane")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QProcess program;
    program.setProcessEnvironment(programEnvironment(home));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TERVANE_PROGRAM),
                  {QStringLiteral("--test-full-console"), QStringLiteral("--test-close-after-start")});
    ASSERT_TRUE(program.waitForFinished(60'000)) << "waited for the start to end with its message";
    const QByteArray output = program.readAll();
    EXPECT_EQ(program.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("Cannot make the lock file")) << output.toStdString();
    EXPECT_FALSE(output.contains("already running")) << output.toStdString();
    EXPECT_FALSE(output.contains("The window is shown")) << "the program started without its lock";
}
