#pragma once

#include "shared/async/clock.h"

#include <QTimeZone>

#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace tervane::testing {

// How a fake clock misbehaves, the way real clocks do: the platform's timers may fire a few
// percent early, and the wall clock jumps when the system time is set.
struct ClockQuirks {
    const char *name = "ExactTimers";
    // Every sleep and timer of the platform fires this share of its duration early, in percent.
    int earlyPercent = 0;
    // The wall clock jumps by this much each time something fires; monotonic time does not.
    std::chrono::milliseconds wallStepOnFire{0};
};

inline void PrintTo(const ClockQuirks &quirks, std::ostream *out)
{
    *out << quirks.name;
}

// The quirks every timing test runs under: exact timers, early timers, and the wall clock
// set an hour forward or back during every wait.
[[nodiscard]] const std::vector<ClockQuirks> &everyClockQuirk();

// A clock that moves only when the test says so. Sleeps and timers fire in deadline order
// during advance(); nothing waits for real time.
class FakeClock final : public shared::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
                       ClockQuirks quirks = {});
    explicit FakeClock(ClockQuirks quirks) : FakeClock(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), quirks) {}

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] shared::MonotonicTime monotonicNow() const override;

    // Moves time forward, firing everything due on the way (also what fires schedules).
    void advance(std::chrono::milliseconds duration);
    // Moves to the next deadline and fires it; false when nothing is pending.
    bool advanceToNext();
    // Fires everything still pending, in deadline order, until nothing is left. A test's world
    // calls it as it ends (after disposing what it tested), so that no coroutine stays suspended
    // on this clock: such a coroutine and the clock it holds would keep each other alive. False
    // when something keeps re-arming after `limit` firings.
    bool runOut(int limit = 10000);
    // Sets the wall clock forward (positive) or back; monotonic time and pending timers stay.
    void stepWallClock(std::chrono::milliseconds step) { _wallOffsetMs += step.count(); }
    [[nodiscard]] size_t pendingCount() const { return _pending.size(); }
    // How far away the earliest sleep or timer is; nothing when none is pending.
    [[nodiscard]] std::optional<std::chrono::milliseconds> untilNextDeadline() const
    {
        if (_pending.empty())
            return std::nullopt;
        return std::chrono::milliseconds(_pending.begin()->first.due - _nowMs);
    }
    // Milliseconds of monotonic time since the given moment.
    [[nodiscard]] qint64 msSince(shared::MonotonicTime start) const
    {
        return shared::millisecondsBetween(start, monotonicNow());
    }

protected:
    [[nodiscard]] QCoro::Task<> sleepRoughly(std::chrono::milliseconds duration) override;
    [[nodiscard]] std::unique_ptr<shared::TimerHandle> startRoughTimer(std::chrono::milliseconds duration,
                                                                       std::function<void()> callback) override;

private:
    struct SleepAwaiter;
    using Id = quint64;
    // Entries due at the same moment fire in `order`: the id of the sleep or timer that first
    // asked for that end. A wake-up that came early and asks again for the rest keeps its place,
    // so early timers never reorder what exact timers would fire together.
    struct Key {
        qint64 due;
        Id order;
        auto operator<=>(const Key &) const = default;
    };
    struct Entry {
        Id id;
        qint64 end;
        std::function<void()> callback;
    };
    // What the entry that is firing early asked for, while its callback runs.
    struct EarlyFiring {
        qint64 end;
        Id order;
    };
    Id schedule(std::chrono::milliseconds duration, std::function<void()> callback);
    void cancel(Id id);

    qint64 _startMs;
    ClockQuirks _quirks;
    qint64 _nowMs = 0;
    qint64 _wallOffsetMs = 0;
    Id _nextId = 1;
    std::optional<EarlyFiring> _earlyFiring;
    std::multimap<Key, Entry> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace tervane::testing
