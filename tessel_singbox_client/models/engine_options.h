#pragma once

#include <QString>

namespace tessel::singbox {

// The loopback port of the daemon's system service.
inline constexpr quint16 kDaemonPort = 10086;

// Where the engine would keep its files and how it reaches the daemon. The desktop engine derives
// the directories but writes nothing there.
struct EngineOptions {
    QString engineDirectory;
    QString workingDirectory;
    QString temporaryDirectory;
    quint16 grpcPort = kDaemonPort;
    // Reserved for other platforms; empty on the desktop.
    QString extra;

    // A copy in which every directory that is still unset takes the given value.
    [[nodiscard]] EngineOptions withPaths(
        const QString &engine, const QString &temporary, const QString &working) const;
    bool operator==(const EngineOptions &) const = default;
};

} // namespace tessel::singbox
