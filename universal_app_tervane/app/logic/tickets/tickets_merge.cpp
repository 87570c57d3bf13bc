/*
 * Folds newly fetched entries into a list already held, matching them by id. Tickets keep the
 * place where they first appeared, while messages are put in id order. Neither function notifies
 * anyone, so the caller announces the change.
 */
#include "app/logic/tickets/tickets_merge.h"

#include <QHash>

#include <algorithm>

namespace tervane::app {

void mergeTickets(QList<domain::TicketModel> &tickets, const QList<domain::TicketModel> &page)
{
    for (const auto &ticket : page) {
        const auto sameId = [&ticket](const domain::TicketModel &listed) { return listed.id == ticket.id; };
        const auto found = std::find_if(tickets.begin(), tickets.end(), sameId);
        if (found != tickets.end())
            *found = ticket;
        else
            tickets.append(ticket);
    }
}

QList<domain::MessageModel> mergeMessages(const QList<domain::MessageModel> &current,
                                          const QList<domain::MessageModel> &incoming)
{
    QList<domain::MessageModel> merged;
    merged.reserve(current.size() + incoming.size());
    QHash<qint64, qsizetype> positionById;
    for (const auto *list : {&current, &incoming}) {
        for (const auto &message : *list) {
            if (message.id < 1) {
                merged.append(message);
                continue;
            }
            const auto known = positionById.constFind(message.id);
            if (known != positionById.constEnd()) {
                merged[*known] = message;
            } else {
                // The size before the append is the index the message is about to get. Nothing
                // moves until the final sort, so stored positions stay valid while copies are
                // replaced.
                positionById.insert(message.id, merged.size());
                merged.append(message);
            }
        }
    }
    // Stability keeps messages with equal ids in arrival order: 7, 0, 5, 0 becomes 0, 0, 5, 7 with
    // the two zeros unswapped.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const domain::MessageModel &a, const domain::MessageModel &b) { return a.id < b.id; });
    return merged;
}

} // namespace tervane::app
