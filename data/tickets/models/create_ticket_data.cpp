/*
 * Turns new tickets and replies into request bodies, keeping title, text and department in that
 * key order.
 */
#include "data/tickets/models/create_ticket_data.h"

namespace tervane::data {

shared::Json CreateTicketData::toJson() const
{
    return shared::Json{{"title", title}, {"text", text}, {"department", department}};
}

shared::Json CreateTicketMessageData::toJson() const
{
    return shared::Json{{"text", text}};
}

} // namespace tervane::data
