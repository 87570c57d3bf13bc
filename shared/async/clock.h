#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace tervane::shared {

// A moment on the monotonic clock. It never jumps when the system clock is set (time sync, the
// user, resume from suspend), so deadlines, waits and stopwatches use it; only the difference of
// two moments means anything.
using MonotonicTime = std::chrono::steady_clock::time_point;

// A single-shot timer handle; destroying it cancels the timer.
class TimerHandle {
public:
    virtual ~TimerHandle() = default;
    virtual void cancel() = 0;
};

// Time as the program sees it: dates, monotonic time, sleeps and timers. Injected everywhere so
// that tests of long timeouts and retry loops run at once.
//
// The platform's timers may fire a little before their time; sleep() and startTimer() wait for
// what is left, so they never end before their duration has passed on the monotonic clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock time, only for dates that are shown, stored or sent. Never for a deadline or a
    // stopwatch: it jumps when the system clock is set.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Monotonic time, for deadlines, waits and stopwatches.
    [[nodiscard]] virtual MonotonicTime monotonicNow() const = 0;

    // Completes once the duration has passed; a duration of zero still yields to the event loop once.
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration);
    // Completes once the deadline has passed; one that has already passed still yields once.
    [[nodiscard]] QCoro::Task<> sleepUntil(MonotonicTime deadline);
    // Calls the callback once, after the duration, unless the handle is cancelled or destroyed first.
    [[nodiscard]] std::unique_ptr<TimerHandle> startTimer(std::chrono::milliseconds duration,
                                                          std::function<void()> callback);

    // What is left until the deadline, rounded up to whole milliseconds, never below zero.
    [[nodiscard]] std::chrono::milliseconds remainingUntil(MonotonicTime deadline) const;
    [[nodiscard]] bool hasPassed(MonotonicTime deadline) const { return monotonicNow() >= deadline; }

protected:
    // The platform's sleep and timer: they may end somewhat before the duration has passed.
    [[nodiscard]] virtual QCoro::Task<> sleepRoughly(std::chrono::milliseconds duration) = 0;
    [[nodiscard]] virtual std::unique_ptr<TimerHandle> startRoughTimer(std::chrono::milliseconds duration,
                                                                       std::function<void()> callback) = 0;
};

// Milliseconds between two moments of the monotonic clock.
[[nodiscard]] inline qint64 millisecondsBetween(MonotonicTime from, MonotonicTime to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// A moment of the monotonic clock as milliseconds from its arbitrary origin, for logs and journals.
[[nodiscard]] inline qint64 monotonicMs(MonotonicTime moment)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

// Elapsed monotonic time since it was started or reset.
class Stopwatch {
public:
    explicit Stopwatch(const Clock &clock) : _clock(&clock), _start(clock.monotonicNow()) {}
    [[nodiscard]] qint64 elapsedMs() const { return millisecondsBetween(_start, _clock->monotonicNow()); }
    void reset() { _start = _clock->monotonicNow(); }

private:
    const Clock *_clock;
    MonotonicTime _start;
};

// The real clock over the Qt event loop.
class SystemClock final : public Clock {
public:
    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] MonotonicTime monotonicNow() const override;

protected:
    [[nodiscard]] QCoro::Task<> sleepRoughly(std::chrono::milliseconds duration) override;
    [[nodiscard]] std::unique_ptr<TimerHandle> startRoughTimer(std::chrono::milliseconds duration,
                                                               std::function<void()> callback) override;
};

// The given clock, or the real one where none is given.
[[nodiscard]] inline std::shared_ptr<Clock> clockOrSystem(std::shared_ptr<Clock> clock)
{
    return clock ? std::move(clock) : std::make_shared<SystemClock>();
}

} // namespace tervane::shared
