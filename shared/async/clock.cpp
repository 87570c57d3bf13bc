/*
 * Builds sleeps and timers that never end early out of platform ones that may. Both fix a deadline
 * on the monotonic clock, wait for what is left and repeat until it has passed: a 100 ms timer
 * that fires at 98 ms is armed again for 2 ms. The timer handle keeps a reference to the clock
 * that made it, so the clock must outlive the handle. The system clock supplies the rough waits
 * from Qt's event loop.
 */
#include "shared/async/clock.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <algorithm>

namespace tervane::shared {

namespace {

class QtTimerHandle final : public TimerHandle {
public:
    QtTimerHandle(std::chrono::milliseconds duration, std::function<void()> callback)
    {
        _timer.setSingleShot(true);
        // The connection ends with _timer, so destroying the handle also keeps the callback from
        // running.
        QObject::connect(&_timer, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
        _timer.start(duration);
    }
    void cancel() override { _timer.stop(); }

private:
    QTimer _timer;
};

// Re-arms the platform's timer for what is left each time it fires before the deadline.
class DeadlineTimer final : public TimerHandle {
public:
    // The rough timer comes in as a function because startRoughTimer is protected in Clock and out
    // of reach from here.
    DeadlineTimer(Clock &clock, MonotonicTime deadline, std::function<void()> callback,
                  std::function<std::unique_ptr<TimerHandle>(std::chrono::milliseconds, std::function<void()>)> arm)
        : _clock(clock), _deadline(deadline), _callback(std::move(callback)), _arm(std::move(arm))
    {
        rearm();
    }
    void cancel() override
    {
        _cancelled = true;
        _pending.reset();
    }

private:
    void rearm()
    {
        // The timer that just fired is still running its callback: it is let go only later.
        _fired = std::move(_pending);
        _pending = _arm(_clock.remainingUntil(_deadline), [this] { onFired(); });
    }
    void onFired()
    {
        if (_cancelled)
            return;
        if (!_clock.hasPassed(_deadline)) {
            rearm();
            return;
        }
        // Marks the timer as spent before the callback is moved out, so a further firing cannot
        // call an empty function.
        _cancelled = true;
        // The callback may destroy this handle; nothing of it is touched afterwards.
        const auto callback = std::move(_callback);
        callback();
    }

    Clock &_clock;
    MonotonicTime _deadline;
    std::function<void()> _callback;
    std::function<std::unique_ptr<TimerHandle>(std::chrono::milliseconds, std::function<void()>)> _arm;
    std::unique_ptr<TimerHandle> _pending;
    std::unique_ptr<TimerHandle> _fired;
    bool _cancelled = false;
};

} // namespace

QCoro::Task<> Clock::sleep(std::chrono::milliseconds duration)
{
    return sleepUntil(monotonicNow() + duration);
}

QCoro::Task<> Clock::sleepUntil(MonotonicTime deadline)
{
    do {
        co_await sleepRoughly(remainingUntil(deadline));
    } while (!hasPassed(deadline));
}

std::unique_ptr<TimerHandle> Clock::startTimer(std::chrono::milliseconds duration, std::function<void()> callback)
{
    return std::make_unique<DeadlineTimer>(
        *this, monotonicNow() + duration, std::move(callback),
        [this](std::chrono::milliseconds left, std::function<void()> fired) {
            return startRoughTimer(left, std::move(fired));
        });
}

std::chrono::milliseconds Clock::remainingUntil(MonotonicTime deadline) const
{
    // Rounding down would turn a remaining 0.4 ms into a wait of zero and make the callers loop
    // without waiting; rounded up it is 1 ms. A passed deadline gives zero, not a negative
    // duration.
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - monotonicNow()),
                    std::chrono::milliseconds::zero());
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

MonotonicTime SystemClock::monotonicNow() const
{
    return std::chrono::steady_clock::now();
}

QCoro::Task<> SystemClock::sleepRoughly(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

std::unique_ptr<TimerHandle> SystemClock::startRoughTimer(std::chrono::milliseconds duration,
                                                          std::function<void()> callback)
{
    return std::make_unique<QtTimerHandle>(duration, std::move(callback));
}

} // namespace tervane::shared
