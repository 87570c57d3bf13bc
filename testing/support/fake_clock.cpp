#include "testing/support/fake_clock.h"

#include <QCoreApplication>
#include <QTimeZone>

namespace tervane::testing {

using namespace std::chrono_literals;

const std::vector<ClockQuirks> &everyClockQuirk()
{
    static const std::vector<ClockQuirks> quirks{
        {"ExactTimers", 0, 0ms},
        {"EarlyTimers", 5, 0ms},
        {"WallClockForward", 0, 1h},
        {"WallClockBack", 0, -1h},
        {"EarlyTimersWallClockBack", 5, -1h},
    };
    return quirks;
}

struct FakeClock::SleepAwaiter {
    FakeClock *clock;
    qint64 dueMs;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { clock->schedule(dueMs, [handle] { handle.resume(); }); }
    void await_resume() const noexcept {}
};

FakeClock::FakeClock(QDateTime start, ClockQuirks quirks)
    : _startMs(start.toMSecsSinceEpoch())
    , _quirks(quirks)
{
}

QDateTime FakeClock::now() const
{
    return QDateTime::fromMSecsSinceEpoch(_startMs + _nowMs + _wallOffsetMs, Qt::UTC);
}

shared::MonotonicTime FakeClock::monotonicNow() const
{
    // An arbitrary origin: monotonic time has no calendar meaning.
    return shared::MonotonicTime(std::chrono::hours(1000) + std::chrono::milliseconds(_nowMs));
}

QCoro::Task<> FakeClock::sleepRoughly(std::chrono::milliseconds duration)
{
    co_await SleepAwaiter{this, dueAfter(duration)};
}

std::unique_ptr<shared::TimerHandle> FakeClock::startRoughTimer(std::chrono::milliseconds duration,
                                                                std::function<void()> callback)
{
    class Handle final : public shared::TimerHandle {
    public:
        Handle(FakeClock *clock, Id id, std::weak_ptr<bool> alive)
            : _clock(clock), _id(id), _alive(std::move(alive))
        {
        }
        ~Handle() override { cancel(); }
        void cancel() override
        {
            if (!_alive.expired())
                _clock->cancel(_id);
        }

    private:
        FakeClock *_clock;
        Id _id;
        std::weak_ptr<bool> _alive;
    };
    const Id id = schedule(dueAfter(duration), std::move(callback));
    return std::make_unique<Handle>(this, id, _alive);
}

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const qint64 target = _nowMs + duration.count();
    while (!_pending.empty() && _pending.begin()->first <= target) {
        auto node = _pending.extract(_pending.begin());
        _nowMs = node.key();
        _wallOffsetMs += _quirks.wallStepOnFire.count();
        node.mapped().second();
        QCoreApplication::processEvents();
    }
    _nowMs = target;
}

bool FakeClock::advanceToNext()
{
    if (_pending.empty())
        return false;
    advance(std::chrono::milliseconds(_pending.begin()->first - _nowMs));
    return true;
}

bool FakeClock::runOut(int limit)
{
    for (int fired = 0; fired < limit; ++fired) {
        if (!advanceToNext())
            return true;
    }
    return _pending.empty();
}

qint64 FakeClock::dueAfter(std::chrono::milliseconds duration) const
{
    return _nowMs + duration.count() - duration.count() * _quirks.earlyPercent / 100;
}

FakeClock::Id FakeClock::schedule(qint64 dueMs, std::function<void()> callback)
{
    const Id id = _nextId++;
    _pending.emplace(dueMs, std::make_pair(id, std::move(callback)));
    return id;
}

void FakeClock::cancel(Id id)
{
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->second.first == id) {
            _pending.erase(it);
            return;
        }
    }
}

} // namespace tervane::testing
