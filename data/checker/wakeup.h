#pragma once

#include <QObject>

#include <coroutine>
#include <utility>

namespace tervane::data {

// Parks one coroutine until wake(). The resume is queued on the event loop, so a wake from inside
// a socket's signal never runs the coroutine (which may delete that socket) inside the signal.
// A wake with nobody waiting is dropped: waiters re-check their condition before parking.
class Wakeup final : public QObject {
public:
    struct Awaiter {
        Wakeup *wakeup;
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { wakeup->_waiter = handle; }
        void await_resume() const noexcept {}
    };

    [[nodiscard]] Awaiter wait() { return Awaiter{this}; }

    void wake()
    {
        if (!_waiter || _resumeQueued)
            return;
        _resumeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                _resumeQueued = false;
                if (auto handle = std::exchange(_waiter, {}))
                    handle.resume();
            },
            Qt::QueuedConnection);
    }

private:
    std::coroutine_handle<> _waiter;
    bool _resumeQueued = false;
};

} // namespace tervane::data
