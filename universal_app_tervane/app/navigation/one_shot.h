#pragma once

#include <QVariant>

#include <coroutine>
#include <memory>

namespace tervane::app {

// A value that arrives once; tasks await it. Kept in a shared_ptr by the awaiting task and the
// sender, so either may go first.
class OneShot {
public:
    void fire(QVariant value = {})
    {
        if (_fired)
            return;
        _fired = true;
        _value = std::move(value);
        if (auto waiter = std::exchange(_waiter, {}))
            waiter.resume();
    }
    [[nodiscard]] bool fired() const { return _fired; }

    struct Awaiter {
        OneShot *shot;
        [[nodiscard]] bool await_ready() const noexcept { return shot->_fired; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { shot->_waiter = handle; }
        [[nodiscard]] QVariant await_resume() const { return shot->_value; }
    };
    Awaiter operator co_await() { return Awaiter{this}; }

private:
    bool _fired = false;
    QVariant _value;
    std::coroutine_handle<> _waiter;
};

} // namespace tervane::app
