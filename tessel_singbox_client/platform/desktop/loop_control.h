#pragma once

#include "shared/async/clock.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace tessel::singbox {

// What the stream loops of one client instance share without keeping the instance alive: the
// clock, the stop flag, and the calls and pauses to cut short when the instance ends. Stopping
// cancels every tracked call and wakes every pause, so that each loop notices and returns.
class LoopControl {
public:
    explicit LoopControl(std::shared_ptr<tervane::shared::Clock> clock);

    [[nodiscard]] bool isStopped() const { return _stopped; }
    void stop();

    // Pauses on the clock; false when stopped before or during the pause.
    [[nodiscard]] QCoro::Task<bool> pause(std::chrono::milliseconds duration);

    // Registers a way to cancel a running call until the returned token is released.
    class Tracked {
    public:
        Tracked(std::weak_ptr<LoopControl> control, quint64 id)
            : _control(std::move(control))
            , _id(id)
        {
        }
        ~Tracked();
        Tracked(const Tracked &) = delete;
        Tracked &operator=(const Tracked &) = delete;

    private:
        std::weak_ptr<LoopControl> _control;
        quint64 _id;
    };
    [[nodiscard]] static std::unique_ptr<Tracked> track(
        const std::shared_ptr<LoopControl> &control, std::function<void()> cancel);

private:
    std::shared_ptr<tervane::shared::Clock> _clock;
    bool _stopped = false;
    quint64 _nextId = 1;
    std::map<quint64, std::function<void()>> _cancellers;
};

} // namespace tessel::singbox
