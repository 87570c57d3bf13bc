#pragma once

#include "shared/async/clock.h"

#include <QTimeZone>

#include <coroutine>
#include <map>
#include <memory>
#include <optional>

namespace tervane::testing {

// A clock that moves only when the test says so. Sleeps and timers fire in deadline order
// during advance(); nothing waits for real time.
class FakeClock final : public shared::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));

    [[nodiscard]] QDateTime now() const override;
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    [[nodiscard]] std::unique_ptr<shared::TimerHandle> startTimer(std::chrono::milliseconds duration,
                                                                  std::function<void()> callback) override;

    // Moves time forward, firing everything due on the way (also what fires schedules).
    void advance(std::chrono::milliseconds duration);
    // Moves to the next deadline and fires it; false when nothing is pending.
    bool advanceToNext();
    [[nodiscard]] size_t pendingCount() const { return _pending.size(); }
    // How far away the earliest sleep or timer is; nothing when none is pending.
    [[nodiscard]] std::optional<std::chrono::milliseconds> untilNextDeadline() const
    {
        if (_pending.empty())
            return std::nullopt;
        return std::chrono::milliseconds(_pending.begin()->first - _nowMs);
    }

private:
    struct SleepAwaiter;
    using Id = quint64;
    Id schedule(qint64 dueMs, std::function<void()> callback);
    void cancel(Id id);

    qint64 _startMs;
    qint64 _nowMs = 0;
    Id _nextId = 1;
    std::multimap<qint64, std::pair<Id, std::function<void()>>> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace tervane::testing
