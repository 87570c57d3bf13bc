#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tessel::singbox {

struct OutboundGroupItem {
    QString tag;
    // Local time of the last URL test; absent when the outbound was never tested.
    std::optional<QDateTime> urlTestTime;
    // Milliseconds of the last URL test; 0 when untested.
    qint32 urlTestDelay = 0;

    bool operator==(const OutboundGroupItem &) const = default;
};

struct OutboundGroup {
    QString tag;
    // The tag of the outbound the group has selected.
    QString selected;
    QList<OutboundGroupItem> items;

    bool operator==(const OutboundGroup &) const = default;
};

} // namespace tessel::singbox
