#pragma once

#include "domain/entities/ticket_model.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// One page of tickets.
struct TicketListModel {
    Q_GADGET
    Q_PROPERTY(QList<TicketModel> items MEMBER items)
    Q_PROPERTY(qint64 maxResults MEMBER maxResults)
    Q_PROPERTY(qint64 page MEMBER page)
    Q_PROPERTY(qint64 total MEMBER total)
public:
    QList<TicketModel> items;
    qint64 maxResults = 0;
    qint64 page = 0;
    qint64 total = 0;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const TicketListModel &, const TicketListModel &) = default;
};

[[nodiscard]] size_t qHash(const TicketListModel &value, size_t seed = 0);

} // namespace tervane::domain
