#pragma once

#include "shared/async/clock.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <chrono>
#include <memory>

namespace tervane::testing {

// A bandwidth limit on the injected clock: at most bytesPerTick in each direction per tick.
// Zero bytes means no limit.
struct Throttle {
    qint64 bytesPerTick = 0;
    std::chrono::milliseconds tick{100};
};

// Pipes bytes both ways between a proxy's client and the upstream it opened, until both sides
// are closed. With a throttle, data moves in bursts of at most bytesPerTick per tick, so rates seen
// by the client follow the fake clock exactly; the socket read buffers are capped to the same size
// so that the sender feels the back-pressure.
class TunnelRelay final : public QObject {
    Q_OBJECT
public:
    TunnelRelay(QTcpSocket *client, QTcpSocket *upstream, shared::Clock &clock, Throttle throttle,
                QObject *parent = nullptr);
    ~TunnelRelay() override;

    [[nodiscard]] qint64 bytesUp() const { return _up.moved; }
    [[nodiscard]] qint64 bytesDown() const { return _down.moved; }
    // Closes both sides at once.
    void abort();

signals:
    void finished();

private:
    struct Direction {
        QPointer<QTcpSocket> from;
        QPointer<QTcpSocket> to;
        qint64 credit = 0;
        qint64 moved = 0;
        bool done = false;
        bool refillArmed = false;
        std::unique_ptr<shared::TimerHandle> refill;
    };

    void pump(Direction &direction);
    void finishIfDone();

    shared::Clock &_clock;
    Throttle _throttle;
    Direction _up;
    Direction _down;
    bool _finished = false;
};

} // namespace tervane::testing
