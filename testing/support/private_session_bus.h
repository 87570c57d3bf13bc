// A session bus of a test's own, for a real desktop keyring: it starts nothing by itself, so no
// prompter or service is activated on it that the test did not start.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>

namespace tervane::testing {

class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;
    ~PrivateSessionBus() { stopProcess(_daemon, 30'000); }

    // Listens in the folder (its configuration is written there too); the bus's address, or
    // empty when it did not serve within the limit.
    QString start(const QString &folder, int limitMs)
    {
        QFile configuration(folder + QStringLiteral("/bus.conf"));
        if (!configuration.open(QIODevice::WriteOnly))
            return {};
        configuration.write(QString::fromLatin1(configurationText).arg(folder).toUtf8());
        configuration.close();
        _daemon.setProcessChannelMode(QProcess::SeparateChannels);
        _daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configuration.fileName(),
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        while (!_daemon.canReadLine() && _daemon.waitForReadyRead(limitMs)) {}
        return _daemon.canReadLine() ? QString::fromUtf8(_daemon.readLine()).trimmed() : QString();
    }

    // Terminates the process, killing it when it outlasts the limit.
    static void stopProcess(QProcess &process, int limitMs)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(limitMs)) {
            process.kill();
            process.waitForFinished(limitMs);
        }
    }

private:
    static constexpr const char *configurationText =
        R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

    QProcess _daemon;
};

} // namespace tervane::testing
