/*
 * Keeps the count of places taken and the queue of waiting coroutines. A place is either counted
 * up by tryTake or inherited from a leaving request, and a waiter learns whether it got one from
 * its admitted flag, which is set before it is resumed.
 */
#include "data/network/request_gate.h"

#include <algorithm>
#include <vector>

namespace tervane::data {

// A limit of 0 or less becomes 1; with no places at all, no request could ever start.
RequestGate::RequestGate(int limit)
    : _limit(std::max(1, limit))
{
}

bool RequestGate::tryTake()
{
    if (_travelling >= _limit || !_waiting.empty())
        return false;
    ++_travelling;
    return true;
}

void RequestGate::leave()
{
    if (_waiting.empty()) {
        --_travelling;
        return;
    }
    // The place passes on without being given up, so a new request cannot jump the queue.
    Waiter *next = _waiting.front();
    _waiting.pop_front();
    // With limit 2 and two travelling, the count stays 2 here. Resuming comes last because the
    // coroutine may call the gate again, or end and take its Waiter with it.
    next->admitted = true;
    next->handle.resume();
}

void RequestGate::withdrawAllOf(const void *owner)
{
    std::vector<Waiter *> withdrawn;
    // The waiters leave the queue before any of them runs, so a resumed coroutine that calls the
    // gate finds none of them still queued.
    std::erase_if(_waiting, [&](Waiter *waiter) {
        if (waiter->owner != owner)
            return false;
        withdrawn.push_back(waiter);
        return true;
    });
    for (Waiter *waiter : withdrawn)
        waiter->admitted = false;
    for (Waiter *waiter : withdrawn)
        waiter->handle.resume();
}

int RequestGate::waitingOf(const void *owner) const
{
    return int(std::ranges::count(_waiting, owner, &Waiter::owner));
}

std::coroutine_handle<> RequestGate::withdraw(Waiter &waiter)
{
    const auto it = std::find(_waiting.begin(), _waiting.end(), &waiter);
    if (it == _waiting.end())
        return {};
    _waiting.erase(it);
    waiter.admitted = false;
    return waiter.handle;
}

} // namespace tervane::data
