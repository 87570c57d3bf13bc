/*
 * Drives coroutines and timers on a FakeClock, so none of these tests waits in real time. A test
 * starts a coroutine, which runs at once up to its first sleep, or a timer, then moves the clock
 * by hand and checks what has ended by that moment. Whatever falls due runs inside advance() or
 * advanceToNext(), so the expectation after the call already sees its effect. Callbacks and
 * coroutines write into locals of the test, which must outlive them.
 */
#include "shared/async/await_all.h"
#include "shared/async/spawn.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane::shared;
using namespace std::chrono_literals;
using tervane::testing::FakeClock;
using tervane::testing::runTask;

TEST(Spawn, AnErrorOfAnUnawaitedTaskReachesTheErrorScope)
{
    QStringList reported;
    // The handler is process-wide and captures a local by reference, so it has to be replaced
    // before the test returns.
    ErrorScope::setHandler([&](std::exception_ptr error, const QString &) { reported << ErrorScope::describe(error); });
    FakeClock clock;
    // The clock is passed as a parameter, not captured: this lambda is a temporary that dies at
    // the end of the statement, while the coroutine keeps its parameters and still needs the clock
    // after the sleep.
    spawn([](FakeClock &c) -> QCoro::Task<> {
        co_await c.sleep(100ms);
        throw std::runtime_error("late failure");
    }(clock));
    EXPECT_TRUE(reported.isEmpty());
    clock.advance(100ms);
    EXPECT_EQ(reported, QStringList{QStringLiteral("late failure")});
    ErrorScope::setHandler({});
}

TEST(AwaitAll, ReturnsResultsInOrderAndRethrowsAfterAllFinished)
{
    FakeClock clock;
    // A negative value stands for failure. It throws only after the sleep, so the moment of the
    // error can be chosen like that of a result.
    auto delayed = [](FakeClock &c, std::chrono::milliseconds d, int value) -> QCoro::Task<int> {
        co_await c.sleep(d);
        if (value < 0)
            throw std::runtime_error("negative");
        co_return value;
    };
    std::vector<QCoro::Task<int>> tasks;
    // The first task takes longest: they finish as 2, then 1, so the expected {1, 2} proves that
    // results follow the position in the vector and not the time of completion.
    tasks.push_back(delayed(clock, 30ms, 1));
    tasks.push_back(delayed(clock, 10ms, 2));
    bool done = false;
    std::vector<int> results;
    // The lambdas outlive their coroutines: a coroutine reaches its captures through the lambda.
    auto awaitResults = [&]() -> QCoro::Task<> {
        results = co_await awaitAll(std::move(tasks));
        done = true;
    };
    auto all = awaitResults();
    // At 10 ms only the second task has ended; the first needs the 20 ms that follow to reach its
    // 30.
    clock.advance(10ms);
    EXPECT_FALSE(done);
    clock.advance(20ms);
    EXPECT_TRUE(done);
    EXPECT_EQ(results, (std::vector<int>{1, 2}));

    std::vector<QCoro::Task<int>> failing;
    int finished = 0;
    // Counts only tasks that got past the wait without an error, since an exception from delayed()
    // skips the increment.
    auto counted = [&](std::chrono::milliseconds d, int value) -> QCoro::Task<int> {
        int v = co_await delayed(clock, d, value);
        ++finished;
        co_return v;
    };
    failing.push_back(delayed(clock, 5ms, -1));
    failing.push_back(counted(20ms, 3));
    bool threw = false;
    auto awaitFailing = [&]() -> QCoro::Task<> {
        try {
            (void)co_await awaitAll(std::move(failing));
        } catch (const std::runtime_error &) {
            threw = true;
        }
    };
    auto run = awaitFailing();
    // The first task has failed at 5 ms, but its sibling still has 15 ms to run, so the error must
    // be held back until then.
    clock.advance(5ms);
    EXPECT_FALSE(threw);
    clock.advance(15ms);
    EXPECT_TRUE(threw);
    // The sibling ran to its end although its result is discarded in favour of the error.
    EXPECT_EQ(finished, 1);
}

TEST(FakeClock, FiresTimersInDeadlineOrderAndHonoursCancel)
{
    FakeClock clock;
    QStringList fired;
    // Started out of deadline order on purpose, so firing in order of creation would fail the
    // test.
    auto late = clock.startTimer(300ms, [&] { fired << QStringLiteral("late"); });
    auto early = clock.startTimer(100ms, [&] { fired << QStringLiteral("early"); });
    auto cancelled = clock.startTimer(200ms, [&] { fired << QStringLiteral("cancelled"); });
    cancelled->cancel();
    const QDateTime start = clock.now();
    // 250 ms passes the deadlines at 100 and 200 but not the one at 300, so the cancelled timer
    // would have shown up here.
    clock.advance(250ms);
    EXPECT_EQ(fired, QStringList{QStringLiteral("early")});
    EXPECT_EQ(start.msecsTo(clock.now()), 250);
    // Jumps to the deadline at 300 ms and tells whether there was anything to wait for; the second
    // call finds nothing left.
    EXPECT_TRUE(clock.advanceToNext());
    EXPECT_EQ(fired, (QStringList{QStringLiteral("early"), QStringLiteral("late")}));
    EXPECT_FALSE(clock.advanceToNext());
}

// Real timers may fire a little early; the seam's sleeps and timers still end at their time, and
// a wall clock that is set meanwhile moves neither them nor monotonic time.
TEST(Clock, SleepsAndTimersEndAtTheirTimeWhateverThePlatformsTimersDo)
{
    for (const auto &quirks : tervane::testing::everyClockQuirk()) {
        for (const auto duration : {0ms, 1ms, 19ms, 400ms, 10'000ms}) {
            SCOPED_TRACE(std::string(quirks.name) + " " + std::to_string(duration.count()) + " ms");
            FakeClock clock(quirks);
            const MonotonicTime start = clock.monotonicNow();
            // Empty means "not ended yet", which a plain number could not tell apart from an end
            // at 0 ms.
            std::optional<qint64> firedAt;
            std::optional<qint64> wokeAt;
            const auto timer = clock.startTimer(duration, [&] { firedAt = clock.msSince(start); });
            auto sleeper = [](FakeClock &c, MonotonicTime from, std::chrono::milliseconds d,
                              std::optional<qint64> &woke) -> QCoro::Task<> {
                co_await c.sleep(d);
                woke = c.msSince(from);
            }(clock, start, duration, wokeAt);
            // With a duration of 0 there is no moment before the end, and the step would be -1 ms.
            // For 400 ms the clock stops at 399, where nothing may have ended.
            if (duration > 0ms) {
                clock.advance(duration - 1ms);
                EXPECT_FALSE(firedAt.has_value());
                EXPECT_FALSE(wokeAt.has_value());
            }
            // An early wake of the platform may need a further wait, so the clock is moved until
            // nothing is pending rather than once.
            while (clock.advanceToNext()) {
            }
            EXPECT_EQ(firedAt, duration.count());
            EXPECT_EQ(wokeAt, duration.count());
        }
    }
}

// Waits that end at the same moment end in the order they were started, also when the platform
// woke each of them early a different number of times: a 15 s timer started first and a 100 ms
// sleep started at 14.9 s both end at 15 s, the timer first, as with exact timers.
TEST(Clock, WaitsEndingTogetherEndInTheOrderTheyWereStarted)
{
    for (const auto &quirks : tervane::testing::everyClockQuirk()) {
        SCOPED_TRACE(quirks.name);
        FakeClock clock(quirks);
        QStringList ended;
        const auto timer = clock.startTimer(15s, [&] { ended << QStringLiteral("timer"); });
        clock.advance(14'900ms);
        auto sleeper = [](FakeClock &c, QStringList &log) -> QCoro::Task<> {
            co_await c.sleep(100ms);
            log << QStringLiteral("sleep");
        }(clock, ended);
        // Also due at 15 s (14.9 s + 100 ms) but started last, after the sleep, so it must end
        // last.
        const auto later = clock.startTimer(100ms, [&] { ended << QStringLiteral("later timer"); });
        while (clock.advanceToNext()) {
        }
        EXPECT_EQ(ended, (QStringList{QStringLiteral("timer"), QStringLiteral("sleep"), QStringLiteral("later timer")}));
    }
}

TEST(Clock, AWallClockStepMovesDatesOnly)
{
    FakeClock clock;
    const QDateTime date = clock.now();
    const MonotonicTime start = clock.monotonicNow();
    const Stopwatch stopwatch(clock);
    clock.advance(250ms);
    // Only now() goes back by the hour: the date difference is 250 - 3,600,000 = -3,599,750 ms,
    // while both monotonic measurements stay at 250.
    clock.stepWallClock(-1h);
    EXPECT_EQ(date.msecsTo(clock.now()), 250 - 3'600'000);
    EXPECT_EQ(clock.msSince(start), 250);
    EXPECT_EQ(stopwatch.elapsedMs(), 250);
}
