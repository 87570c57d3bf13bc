#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace tervane::shared {

// A single-shot timer handle; destroying it cancels the timer.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
    virtual void cancel() = 0;
};

// Time as the program sees it: now, sleeps and timers. Injected everywhere so that tests of
// long timeouts and retry loops run at once.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Completes after the duration; a duration of zero still yields to the event loop once.
    [[nodiscard]] virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
    // Calls the callback once after the duration unless the handle is cancelled or destroyed first.
    [[nodiscard]] virtual std::unique_ptr<TimerHandle> startTimer(std::chrono::milliseconds duration,
                                                                  std::function<void()> callback) = 0;
};

// The real clock over the Qt event loop.
class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    [[nodiscard]] std::unique_ptr<TimerHandle> startTimer(std::chrono::milliseconds duration,
                                                          std::function<void()> callback) override;
};

// The given clock, or the real one where none is given.
[[nodiscard]] inline std::shared_ptr<Clock> clockOrSystem(std::shared_ptr<Clock> clock)
{
    return clock ? std::move(clock) : std::make_shared<SystemClock>();
}

} // namespace tervane::shared
