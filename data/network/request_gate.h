#pragma once

#include <coroutine>
#include <deque>

namespace tervane::data {

// Lets a fixed number of requests to one origin travel at once and queues the rest in order.
// HTTP/1.1 opens a handful of connections per host anyway; a request handed to the transport
// before a connection is free only waits there, holding its buffers and a timeout that already
// counts. A connect that enables thousands of proxies at once makes that queue long. The clients
// of one network manager share its gates, so each waiter names the client it waits for.
class RequestGate {
public:
    explicit RequestGate(int limit);
    RequestGate(const RequestGate &) = delete;
    RequestGate &operator=(const RequestGate &) = delete;

    // One request's place in the queue, kept by the request while it waits (never copied: the
    // queue points at it).
    struct Waiter {
        explicit Waiter(const void *owner = nullptr)
            : owner(owner)
        {
        }
        Waiter(const Waiter &) = delete;
        Waiter &operator=(const Waiter &) = delete;
        const void *owner;
        std::coroutine_handle<> handle;
        bool admitted = false;
    };

    // Awaiting it gives true with a place taken, or false when the wait was withdrawn first.
    class Entry {
    public:
        Entry(RequestGate &gate, Waiter &waiter) : _gate(&gate), _waiter(&waiter) {}
        [[nodiscard]] bool await_ready() { return _waiter->admitted = _gate->tryTake(); }
        void await_suspend(std::coroutine_handle<> handle)
        {
            _waiter->handle = handle;
            _gate->_waiting.push_back(_waiter);
        }
        bool await_resume() const noexcept { return _waiter->admitted; }

    private:
        RequestGate *_gate;
        Waiter *_waiter;
    };

    // Waits for a place; every admitted request leaves exactly once.
    [[nodiscard]] Entry enter(Waiter &waiter) { return Entry(*this, waiter); }
    // Hands the place to the longest waiting request, which resumes inside this call.
    void leave();
    // Resumes every request of `owner` that waits, at once and without a place (a closing client
    // fails them all); the others keep their order.
    void withdrawAllOf(const void *owner);
    // Takes a waiter out of the queue without a place and returns its coroutine, for the caller
    // to resume (none when it no longer waits).
    [[nodiscard]] std::coroutine_handle<> withdraw(Waiter &waiter);

    [[nodiscard]] int travelling() const { return _travelling; }
    [[nodiscard]] int waiting() const { return int(_waiting.size()); }
    [[nodiscard]] int waitingOf(const void *owner) const;

private:
    bool tryTake();

    int _limit;
    int _travelling = 0;
    std::deque<Waiter *> _waiting;
};

} // namespace tervane::data
