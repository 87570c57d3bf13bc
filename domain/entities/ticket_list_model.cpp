/*
 * Produces the log text and the hash of a ticket page, the tickets first and the paging numbers
 * after them.
 */
#include "domain/entities/ticket_list_model.h"

#include "domain/entities/entity_text.h"

#include <QHashFunctions>

namespace tervane::domain {

QString TicketListModel::toString() const
{
    return EntityText("TicketListModel")
        .field("items", items)
        .field("maxResults", maxResults)
        .field("page", page)
        .field("total", total)
        .str();
}

size_t qHash(const TicketListModel &value, size_t seed)
{
    // Hashing the items visits every ticket in list order.
    return qHashMulti(seed, value.items, value.maxResults, value.page, value.total);
}

} // namespace tervane::domain

#include "moc_ticket_list_model.cpp"
