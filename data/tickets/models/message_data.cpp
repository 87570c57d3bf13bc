#include "data/tickets/models/message_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

MessageManagerData MessageManagerData::fromJson(const shared::Json &json)
{
    return MessageManagerData{.id = optionalInteger(json, "id"), .name = optionalText(json, "name")};
}

shared::Json MessageManagerData::toJson() const
{
    return shared::Json{{"id", optionalToJson(id)}, {"name", optionalToJson(name)}};
}

QString MessageManagerData::toString() const
{
    return domain::EntityText("MessageManagerData").field("id", id).field("name", name).str();
}

size_t qHash(const MessageManagerData &value, size_t seed)
{
    return hashFields(seed, value.id, value.name);
}

MessageData MessageData::fromJson(const shared::Json &json)
{
    std::optional<MessageManagerData> manager;
    if (json.is_object()) {
        const auto it = json.find("manager");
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

shared::Json MessageData::toJson() const
{
    return shared::Json{
        {"id", optionalToJson(id)},
        {"text", optionalToJson(text)},
        {"manager", manager ? manager->toJson() : shared::Json(nullptr)},
        {"create_date", optionalToJson(createDate)},
        {"viewed", optionalToJson(viewed)},
    };
}

QString MessageData::toString() const
{
    return domain::EntityText("MessageData")
        .field("id", id)
        .field("text", text)
        .field("manager", manager)
        .field("createDate", createDate)
        .field("viewed", viewed)
        .str();
}

size_t qHash(const MessageData &value, size_t seed)
{
    return hashFields(seed, value.id, value.text, value.manager, value.createDate, value.viewed);
}

} // namespace tervane::data
