#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tessel::singbox {

// A result that is set once on the event loop and awaited there by any number of coroutines.
// Waiters resume in the order they began waiting, from inside set() or fail(). Always owned by a
// shared_ptr (make one with Settable<T>::create()), so that an awaiter keeps it alive.
template<typename T>
class Settable : public std::enable_shared_from_this<Settable<T>> {
public:
    [[nodiscard]] static std::shared_ptr<Settable> create() { return std::shared_ptr<Settable>(new Settable); }

    [[nodiscard]] bool isSet() const { return _value.has_value() || _error != nullptr; }

    // Later calls after the first set() or fail() are ignored.
    void set(T value)
    {
        if (isSet())
            return;
        _value.emplace(std::move(value));
        wake();
    }

    void fail(std::exception_ptr error)
    {
        if (isSet())
            return;
        _error = std::move(error);
        wake();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<Settable> target)
            : _target(std::move(target))
        {
        }
        [[nodiscard]] bool await_ready() const noexcept { return _target->isSet(); }
        void await_suspend(std::coroutine_handle<> waiter) { _target->_waiters.push_back(waiter); }
        T await_resume() const
        {
            if (_target->_error)
                std::rethrow_exception(_target->_error);
            return *_target->_value;
        }

    private:
        std::shared_ptr<Settable> _target;
    };

    [[nodiscard]] Awaiter wait() { return Awaiter(this->shared_from_this()); }

private:
    Settable() = default;

    void wake()
    {
        const auto keepAlive = this->shared_from_this();
        const auto waiters = std::exchange(_waiters, {});
        for (const auto waiter : waiters)
            waiter.resume();
    }

    std::optional<T> _value;
    std::exception_ptr _error;
    std::vector<std::coroutine_handle<>> _waiters;
};

} // namespace tessel::singbox
