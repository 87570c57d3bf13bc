// The preferences' key in a real desktop keyring (gnome-keyring) on a session bus of the test's
// own, with the keyrings in a home of the test's own. No unlock prompter is on that bus, so an
// unlock prompt ends as a dismissed one. Each start of the program is a probe process of its own.
#include "testing/support/private_session_bus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray keyringPassword = "keyring-pw";

class RealKeyringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "gnome-keyring-daemon and dbus-daemon are needed (scripts/setup installs them)";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("run")));
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString address = bus.start(home.filePath(QStringLiteral("run")), 30'000);
        ASSERT_FALSE(address.isEmpty()) << "the session bus did not start";

        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void TearDown() override { stopKeyring(); }

    // The keyring daemon of a desktop session: unlocked at log-in with the password, or locked.
    void startKeyring(bool unlocked)
    {
        stopKeyring();
        keyring.setProcessEnvironment(environment);
        keyring.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                              QStringLiteral("--control-directory=") + home.filePath(QStringLiteral("run/keyring"))};
        if (unlocked)
            arguments << QStringLiteral("--unlock");
        keyring.start(QStringLiteral("gnome-keyring-daemon"), arguments);
        ASSERT_TRUE(keyring.waitForStarted());
        if (unlocked)
            keyring.write(keyringPassword);
        keyring.closeWriteChannel();
        // It names its control folder once it serves.
        QByteArray output;
        while (!output.contains("GNOME_KEYRING_CONTROL")) {
            ASSERT_TRUE(keyring.waitForReadyRead(30'000)) << "the keyring did not start: " << output.toStdString();
            output += keyring.readAll();
        }
    }

    void stopKeyring() { tervane::testing::PrivateSessionBus::stopProcess(keyring, 30'000); }

    // One start of the program's preferences in the folder; its output.
    QString probe(const QString &folder, const QString &command)
    {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QStringLiteral(TERVANE_KEY_STORAGE_PROBE), {folder, command});
        EXPECT_TRUE(probe.waitForFinished(120'000)) << "the start hangs";
        const QString output = QString::fromUtf8(probe.readAll());
        EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
        return output;
    }

    [[nodiscard]] static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home;
    tervane::testing::PrivateSessionBus bus;
    QProcess keyring;
    QProcessEnvironment environment;
};

} // namespace

// A keyring created at the first sign-in and locked at the next start: the start asks to unlock
// it, and when that is dismissed it says so and erases nothing. Unlocked, everything is there.
TEST_F(RealKeyringTest, ALockedKeyringAtTheNextStartErasesNothing)
{
    const QString folder = home.filePath(QStringLiteral("config/Tervane/tervane"));
    startKeyring(true);
    EXPECT_TRUE(probe(folder, QStringLiteral("signIn")).contains(QStringLiteral("access=answered")));
    ASSERT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("preferences.key"))))
        << "the key went to the file, not to the keyring";

    startKeyring(false);
    const QString locked = probe(folder, QStringLiteral("read"));
    EXPECT_TRUE(locked.contains(QStringLiteral("access=locked"))) << locked.toStdString();
    EXPECT_TRUE(locked.contains(QStringLiteral("token=(unreadable)"))) << locked.toStdString();
    const QByteArray stored = fileBytes(QDir(folder).filePath(QStringLiteral("preferences.json")));
    EXPECT_TRUE(stored.contains("TervaneAccessToken"));
    EXPECT_TRUE(stored.contains("TervaneLocalProxySecret:7"));
    EXPECT_FALSE(stored.contains("randomKeyLostValues"));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("preferences.key")))) << "no second key";

    startKeyring(true);
    const QString unlocked = probe(folder, QStringLiteral("read"));
    EXPECT_TRUE(unlocked.contains(QStringLiteral("access=answered"))) << unlocked.toStdString();
    EXPECT_TRUE(unlocked.contains(QStringLiteral("token=token"))) << unlocked.toStdString();
}

// The home folder renamed between two starts: the keyring item is found by its id.
TEST_F(RealKeyringTest, ARenamedHomeKeepsTheKey)
{
    startKeyring(true);
    EXPECT_TRUE(probe(home.filePath(QStringLiteral("alice/.config/Tervane/tervane")), QStringLiteral("signIn"))
                    .contains(QStringLiteral("access=answered")));
    ASSERT_TRUE(QDir().rename(home.filePath(QStringLiteral("alice")), home.filePath(QStringLiteral("alice2"))));

    const QString renamed =
        probe(home.filePath(QStringLiteral("alice2/.config/Tervane/tervane")), QStringLiteral("read"));
    EXPECT_TRUE(renamed.contains(QStringLiteral("access=answered"))) << renamed.toStdString();
    EXPECT_TRUE(renamed.contains(QStringLiteral("token=token"))) << renamed.toStdString();
}
