#include "data/network/request_gate.h"

#include <algorithm>

namespace tervane::data {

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
    const auto next = _waiting.front();
    _waiting.pop_front();
    next.resume();
}

void RequestGate::releaseAll()
{
    auto waiting = std::move(_waiting);
    _waiting.clear();
    _travelling += int(waiting.size());
    for (const auto waiter : waiting)
        waiter.resume();
}

} // namespace tervane::data
