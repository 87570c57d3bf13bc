/*
 * Converts the content text from and to JSON and gives its log text and hash. An unset text stays
 * unset here; ContentDataMapper later makes it empty.
 */
#include "data/directory/models/content_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

ContentData ContentData::fromJson(const shared::Json &json)
{
    return ContentData{.content = optionalText(json, "content")};
}

shared::Json ContentData::toJson() const
{
    return shared::Json{{"content", optionalToJson(content)}};
}

QString ContentData::toString() const
{
    return domain::EntityText("ContentData").field("content", content).str();
}

size_t qHash(const ContentData &value, size_t seed)
{
    return hashFields(seed, value.content);
}

} // namespace tervane::data
