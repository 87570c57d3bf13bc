/*
 * Reads one ticket message, taking the nested manager first and the flat fields after it; a wrong
 * type at either level throws, so no partly read message is returned.
 */
#include "data/tickets/models/message_data.h"

#include "data/settings/wire_fields.h"

namespace tervane::data {

MessageData MessageData::fromJson(const shared::Json &json)
{
    std::optional<MessageManagerData> manager;
    if (json.is_object()) {
        const auto it = json.find("manager");
        // Absent and null both leave manager empty, whereas {} gives a manager without id or name.
        if (it != json.end() && !it->is_null()) {
            if (!it->is_object())
                throw WireFormatError(std::string("\"manager\" is not an object but ") + it->type_name());
            manager = MessageManagerData::fromJson(*it);
        }
    }
    return MessageData{
        .id = optionalInteger(json, "id"),
        .text = optionalText(json, "text"),
        .manager = std::move(manager),
        .createDate = optionalText(json, "create_date"),
        .viewed = optionalFlag(json, "viewed"),
    };
}

} // namespace tervane::data
