#pragma once

#include "tessel_singbox_client/models/outbound_group.h"
#include "tessel_singbox_client/platform/async/settable.h"
#include "tessel_singbox_client/platform/event_stream.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

// Watches the outbound-group updates for the group "proxy" showing one outbound as selected.
// It listens from its creation on, so an update that answers a selection call at once is not
// missed; once seen, the match stays seen.
class OutboundSelectionWatch {
public:
    OutboundSelectionWatch(
        tessel::singbox::EventStream<QList<tessel::singbox::OutboundGroup>> &groups, QString outboundTag);

    [[nodiscard]] bool matched() const { return _matched; }
    // True when an update (matching or not) arrives within the limit, false when it does not.
    [[nodiscard]] QCoro::Task<bool> nextUpdate(std::shared_ptr<shared::Clock> clock, std::chrono::milliseconds limit);

    // Whether the update holds the group "proxy" with exactly this outbound selected.
    [[nodiscard]] static bool showsSelected(
        const QList<tessel::singbox::OutboundGroup> &groups, const QString &outboundTag);

private:
    void onGroups(const QList<tessel::singbox::OutboundGroup> &groups);

    QString _outboundTag;
    bool _matched = false;
    std::shared_ptr<tessel::singbox::Settable<bool>> _next;
    tessel::singbox::StreamSubscription _subscription;
};

} // namespace tervane::app
