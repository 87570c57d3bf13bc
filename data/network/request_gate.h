#pragma once

#include <coroutine>
#include <deque>

namespace tervane::data {

// Lets a fixed number of requests to one origin travel at once and queues the rest in order.
// HTTP/1.1 opens a handful of connections per host anyway; a request handed to the transport
// before a connection is free only waits there, holding its buffers and a timeout that already
// counts. A connect that enables thousands of proxies at once makes that queue long.
class RequestGate {
public:
    explicit RequestGate(int limit);
    RequestGate(const RequestGate &) = delete;
    RequestGate &operator=(const RequestGate &) = delete;

    class Entry {
    public:
        explicit Entry(RequestGate &gate) : _gate(gate) {}
        [[nodiscard]] bool await_ready() const noexcept { return _gate.tryTake(); }
        void await_suspend(std::coroutine_handle<> waiter) { _gate._waiting.push_back(waiter); }
        void await_resume() const noexcept {}

    private:
        RequestGate &_gate;
    };

    // Waits for a place; every entered request leaves exactly once.
    [[nodiscard]] Entry enter() { return Entry(*this); }
    // Hands the place to the longest waiting request, which resumes inside this call.
    void leave();
    // Resumes every waiting request at once, each holding a place it must leave (a closing
    // client fails them all).
    void releaseAll();

    [[nodiscard]] int travelling() const { return _travelling; }
    [[nodiscard]] int waiting() const { return int(_waiting.size()); }

private:
    bool tryTake();

    int _limit;
    int _travelling = 0;
    std::deque<std::coroutine_handle<>> _waiting;
};

} // namespace tervane::data
