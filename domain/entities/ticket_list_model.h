/*
 * Groups a list of tickets with its paging numbers into one value that can be compared, hashed,
 * printed and read by property name. The work on the items is passed down to TicketModel, so a
 * change to a ticket's equality or text also changes the page's.
 */
#pragma once

#include "domain/entities/entity_fields.h"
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

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(field("items", items), field("maxResults", maxResults), field("page", page),
                          field("total", total));
    }
    [[nodiscard]] QString toString() const { return entityText("TicketListModel", fields()); }
    // Lists compare element by element, so the same tickets in another order make a different
    // page.
    friend bool operator==(const TicketListModel &, const TicketListModel &) = default;
    friend size_t qHash(const TicketListModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
