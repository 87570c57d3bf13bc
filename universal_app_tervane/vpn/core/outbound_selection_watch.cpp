/*
 * Records whether an update has shown the wanted outbound as selected, and lets a coroutine wait a
 * limited time for the next update. onGroups and the timer of nextUpdate settle the same shared
 * object, with true and false respectively.
 */
#include "vpn/core/outbound_selection_watch.h"

#include "shared/async/clock.h"

namespace tervane::app {

using tessel::singbox::OutboundGroup;
using tessel::singbox::Settable;

OutboundSelectionWatch::OutboundSelectionWatch(
    tessel::singbox::EventStream<QList<OutboundGroup>> &groups, QString outboundTag)
    : _outboundTag(std::move(outboundTag))
{
    // The subscription is a member: it ends before the watch does.
    _subscription = groups.listen([this](const QList<OutboundGroup> &update) { onGroups(update); });
}

bool OutboundSelectionWatch::showsSelected(const QList<OutboundGroup> &groups, const QString &outboundTag)
{
    for (const auto &group : groups) {
        if (group.tag == QLatin1String("proxy") && group.selected == outboundTag)
            return true;
    }
    return false;
}

void OutboundSelectionWatch::onGroups(const QList<OutboundGroup> &groups)
{
    if (showsSelected(groups, _outboundTag))
        _matched = true;
    // The match is stored before the waiter wakes, so the waiter sees it. _next is emptied first
    // because the woken code may ask for the next update at once.
    if (const auto next = std::exchange(_next, nullptr))
        next->set(true);
}

QCoro::Task<bool> OutboundSelectionWatch::nextUpdate(
    std::shared_ptr<shared::Clock> clock, std::chrono::milliseconds limit)
{
    if (!_next || _next->isSet())
        _next = Settable<bool>::create();
    // The local copy keeps this wait's object alive after onGroups has emptied _next.
    const auto next = _next;
    const auto timer = clock->startTimer(limit, [next] { next->set(false); });
    co_return co_await next->wait();
}

} // namespace tervane::app
