/*
 * Converts a support ticket between its wire JSON and its members, whose names differ in places:
 * title fills titleQustion and first_message fills titleAnswer.
 */
#include "data/tickets/models/ticket_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

TicketData TicketData::fromJson(const shared::Json &json)
{
    // Missing or null fields stay empty, so {} reads as a ticket with nothing set; one field of
    // the wrong type fails the whole ticket.
    return TicketData{
        .id = optionalInteger(json, "id"),
        .titleQustion = optionalText(json, "title"),
        .titleAnswer = optionalText(json, "first_message"),
        .department = optionalInteger(json, "department"),
        .createDate = optionalText(json, "create_date"),
        .updateDate = optionalText(json, "update_date"),
        .newMessages = optionalFlag(json, "new_messages"),
        .closed = optionalFlag(json, "closed"),
    };
}

shared::Json TicketData::toJson() const
{
    // An empty field is written as null and its key is kept, so the output has the same keys for
    // every ticket.
    return shared::Json{
        {"id", optionalToJson(id)},
        {"title", optionalToJson(titleQustion)},
        {"first_message", optionalToJson(titleAnswer)},
        {"department", optionalToJson(department)},
        {"create_date", optionalToJson(createDate)},
        {"update_date", optionalToJson(updateDate)},
        {"new_messages", optionalToJson(newMessages)},
        {"closed", optionalToJson(closed)},
    };
}

QString TicketData::toString() const
{
    // The text uses member names, not wire keys.
    return domain::EntityText("TicketData")
        .field("id", id)
        .field("titleQustion", titleQustion)
        .field("titleAnswer", titleAnswer)
        .field("department", department)
        .field("createDate", createDate)
        .field("updateDate", updateDate)
        .field("newMessages", newMessages)
        .field("closed", closed)
        .str();
}

size_t qHash(const TicketData &value, size_t seed)
{
    // Folding is order-dependent, and every member that equality compares takes part, so equal
    // tickets get equal hashes for the same seed.
    return hashFields(seed, value.id, value.titleQustion, value.titleAnswer, value.department, value.createDate,
                      value.updateDate, value.newMessages, value.closed);
}

} // namespace tervane::data
