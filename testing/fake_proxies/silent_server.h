#pragma once

#include "shared/async/clock.h"

#include <QList>
#include <QObject>

#include <optional>

namespace tervane::testing {

class LoopbackServer;

// Accepts every connection and never sends a byte: a proxy that hangs after the handshake. It
// notes, on the given clock's monotonic time, when each connection came and when the client let
// it go. A client waiting on it waits for time (shared::PendingWork::TimeWait), so that a driver
// of a fake clock moves on to the client's time limit.
class SilentServer final : public QObject {
public:
    struct Connection {
        shared::MonotonicTime acceptedAt;
        std::optional<shared::MonotonicTime> closedAt;
        qint64 bytesReceived = 0;
    };

    explicit SilentServer(const shared::Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] bool listen();
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] const QList<Connection> &connections() const { return _connections; }

private:
    const shared::Clock &_clock;
    LoopbackServer *_server;
    QList<Connection> _connections;
};

// A loopback port whose listen queue is full: the kernel drops every further connection attempt,
// so a client's connect neither succeeds nor fails until it gives up by itself.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort &) = delete;
    UnansweredPort &operator=(const UnansweredPort &) = delete;

    // False when the port could not be set up.
    [[nodiscard]] bool isReady() const { return _filler >= 0; }
    [[nodiscard]] quint16 port() const { return _port; }

private:
    int _listener = -1;
    int _filler = -1;
    quint16 _port = 0;
};

} // namespace tervane::testing
