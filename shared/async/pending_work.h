#pragma once

#include <atomic>

namespace tervane::shared {

// Counts operations of the event loop that wait for something outside the process: a gRPC reply,
// a child process, an HTTP answer. A driver of a simulated clock uses it to tell "waiting for the
// outside" from "waiting for time" before it moves time on.
class PendingWork {
public:
    // May dip below zero for a moment: a request's end and its server seeing it end (TimeWait)
    // are two events.
    [[nodiscard]] static int count();
    // How many counted operations have ended since the process began: a driver that sees it move
    // knows the program is getting on, however slowly.
    [[nodiscard]] static long long finished();

    // Counts one operation for as long as it lives.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

    // Takes one operation off the count until released or destroyed: one that is counted as
    // waiting for the outside but in truth waits for time (an answer a test server holds back or
    // delays on a fake clock), so that the driver moves time on for it.
    class TimeWait {
    public:
        TimeWait();
        ~TimeWait() { release(); }
        TimeWait(const TimeWait &) = delete;
        TimeWait &operator=(const TimeWait &) = delete;

        // Puts the operation back on the count; once only, however often it is called.
        void release();

    private:
        bool _held = true;
    };

private:
    // The event loop's thread is the only one that counts today; atomic so that one counted
    // elsewhere is no data race.
    static std::atomic<int> _count;
    static std::atomic<long long> _finished;
};

} // namespace tervane::shared
