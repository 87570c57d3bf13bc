#pragma once

namespace tessel::singbox {

// Counts operations of the event loop that wait for something outside the process: a gRPC reply
// or a child process. A driver of a simulated clock uses it to tell "waiting for the outside"
// from "waiting for time" before it moves time on. Main thread only.
class PendingWork {
public:
    [[nodiscard]] static int count();

    // Counts one operation for as long as it lives.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };
};

} // namespace tessel::singbox
