/*
 * Converts an FAQ entry to and from JSON and gives it a log text and a hash. JSON uses the wire
 * keys, the log text the member names.
 */
#include "data/settings/models/faq_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

FAQData FAQData::fromJson(const shared::Json &json)
{
    // For example, {"title": "A", "content": "B"} puts A in titleQustion and B in titleAnswer;
    // toJson reverses this.
    return FAQData{.titleQustion = optionalText(json, "title"),
                   .titleAnswer = optionalText(json, "content"),
                   .id = optionalInteger(json, "id")};
}

shared::Json FAQData::toJson() const
{
    return shared::Json{
        {"title", optionalToJson(titleQustion)}, {"content", optionalToJson(titleAnswer)}, {"id", optionalToJson(id)}};
}

QString FAQData::toString() const
{
    return domain::EntityText("FAQData")
        .field("titleQustion", titleQustion)
        .field("titleAnswer", titleAnswer)
        .field("id", id)
        .str();
}

size_t qHash(const FAQData &value, size_t seed)
{
    return hashFields(seed, value.titleQustion, value.titleAnswer, value.id);
}

} // namespace tervane::data
