/*
 * Pauses and tracked calls file a canceller under a fresh id in one shared map. stop() empties
 * that map and runs what it held, while a waiter that ends by itself takes out its own entry.
 */
#include "tessel_singbox_client/platform/desktop/loop_control.h"

#include "tessel_singbox_client/platform/async/settable.h"

namespace tessel::singbox {

LoopControl::LoopControl(std::shared_ptr<tervane::shared::Clock> clock)
    : _clock(std::move(clock))
{
}

void LoopControl::stop()
{
    if (_stopped)
        return;
    _stopped = true;
    // The map is emptied before the callbacks run, so an erase set off by one of them cannot
    // disturb this iteration.
    const auto cancellers = std::exchange(_cancellers, {});
    for (const auto &[id, cancel] : cancellers)
        cancel();
}

QCoro::Task<bool> LoopControl::pause(std::chrono::milliseconds duration)
{
    if (_stopped)
        co_return false;
    auto woken = Settable<bool>::create();
    const quint64 id = _nextId++;
    _cancellers.emplace(id, [woken] { woken->set(false); });
    auto timer = _clock->startTimer(duration, [woken] { woken->set(true); });
    const bool elapsed = co_await woken->wait();
    // The control may be stopped (and its owner gone) by now; only the flag is read.
    timer.reset();
    _cancellers.erase(id);
    // A stop may come after the timer fired but before this resumes, so the flag is tested again.
    co_return elapsed && !_stopped;
}

LoopControl::Tracked::~Tracked()
{
    if (const auto control = _control.lock())
        control->_cancellers.erase(_id);
}

std::unique_ptr<LoopControl::Tracked> LoopControl::track(
    const std::shared_ptr<LoopControl> &control, std::function<void()> cancel)
{
    const quint64 id = control->_nextId++;
    control->_cancellers.emplace(id, std::move(cancel));
    return std::make_unique<Tracked>(control, id);
}

} // namespace tessel::singbox
