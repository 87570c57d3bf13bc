/*
 * Simulates time with a queue of callbacks sorted by due time. Sleeps and timers both enter
 * through schedule(), and advance() fires them while it moves the monotonic count forward. Wall
 * time is that count plus a start and a separate offset, so it can jump without moving any
 * deadline.
 */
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
    std::chrono::milliseconds duration;
    // Even a zero sleep suspends, and resumes only from within advance().
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { clock->schedule(duration, [handle] { handle.resume(); }); }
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
    co_await SleepAwaiter{this, duration};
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
            // The token expires with the clock, so a handle that outlives it does nothing. Being
            // the clock's last member, it is destroyed before the queue, which covers handles held
            // by pending callbacks too.
            if (!_alive.expired())
                _clock->cancel(_id);
        }

    private:
        FakeClock *_clock;
        Id _id;
        std::weak_ptr<bool> _alive;
    };
    const Id id = schedule(duration, std::move(callback));
    return std::make_unique<Handle>(this, id, _alive);
}

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const qint64 target = _nowMs + duration.count();
    while (!_pending.empty() && _pending.begin()->first.due <= target) {
        // The entry leaves the queue before its callback runs, so the callback may schedule or
        // cancel freely.
        auto node = _pending.extract(_pending.begin());
        _nowMs = node.key().due;
        _wallOffsetMs += _quirks.wallStepOnFire.count();
        if (_nowMs < node.mapped().end)
            _earlyFiring = EarlyFiring{node.mapped().end, node.key().order};
        node.mapped().callback();
        _earlyFiring.reset();
        // Queued follow-up work runs at this entry's time, and what it schedules up to the target
        // still fires in this loop.
        QCoreApplication::processEvents();
    }
    _nowMs = target;
}

bool FakeClock::advanceToNext()
{
    if (_pending.empty())
        return false;
    // Fires everything due at that moment, not just one entry, so runOut() counts moments rather
    // than callbacks.
    advance(std::chrono::milliseconds(_pending.begin()->first.due - _nowMs));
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

FakeClock::Id FakeClock::schedule(std::chrono::milliseconds duration, std::function<void()> callback)
{
    const Id id = _nextId++;
    const qint64 end = _nowMs + duration.count();
    // With 5 percent, 1000 ms from 0 is due at 950 and ends at 1000. Integer division leaves waits
    // under 20 ms exact.
    const qint64 due = end - duration.count() * _quirks.earlyPercent / 100;
    // The rest of a wait that woke up early, asked for from its own callback.
    Id order = id;
    // In that example the callback at 950 asks for 50 more, which ends at 1000 again, so it
    // inherits the order. The reset lets only one request do so.
    if (_earlyFiring && _earlyFiring->end == end) {
        order = _earlyFiring->order;
        _earlyFiring.reset();
    }
    _pending.emplace(Key{due, order}, Entry{id, end, std::move(callback)});
    return id;
}

void FakeClock::cancel(Id id)
{
    // Searches by id because the key's order may belong to an earlier wait. An id that already
    // fired is not found, and nothing happens.
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        if (it->second.id == id) {
            _pending.erase(it);
            return;
        }
    }
}

} // namespace tervane::testing
