#pragma once

#include <coroutine>
#include <optional>
#include <utility>
#include <vector>

namespace tervane::data {

// An outcome that coroutines wait for, settled once on the event loop's thread; every waiter is
// resumed then. Keep it in a shared pointer held across the wait. (Awaiting QFuture from several
// coroutines at once trips g++ 12's handling of awaiter temporaries; this awaiter is trivial.)
template<typename T>
class PendingOutcome {
public:
    struct Awaiter {
        PendingOutcome *pending;
        [[nodiscard]] bool await_ready() const noexcept { return pending->_value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { pending->_waiting.push_back(waiter); }
        [[nodiscard]] T await_resume() const { return *pending->_value; }
    };

    [[nodiscard]] Awaiter operator co_await() { return Awaiter{this}; }
    [[nodiscard]] bool isSettled() const { return _value.has_value(); }

    void settle(T value)
    {
        _value = std::move(value);
        for (const auto waiter : std::exchange(_waiting, {}))
            waiter.resume();
    }

private:
    std::optional<T> _value;
    std::vector<std::coroutine_handle<>> _waiting;
};

} // namespace tervane::data
