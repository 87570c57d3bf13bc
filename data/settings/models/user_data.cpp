/*
 * Converts the user to and from JSON and gives it a log text and a hash.
 */
#include "data/settings/models/user_data.h"

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_text.h"

namespace tervane::data {

// SettingsApiService::requestFetchUser makes sure that the answer is a JSON object before calling
// this.
UserData UserData::fromJson(const shared::Json &json)
{
    return UserData{.email = optionalText(json, "email"), .id = optionalInteger(json, "id")};
}

shared::Json UserData::toJson() const
{
    return shared::Json{{"email", optionalToJson(email)}, {"id", optionalToJson(id)}};
}

QString UserData::toString() const
{
    return domain::EntityText("UserData").field("email", email).field("id", id).str();
}

size_t qHash(const UserData &value, size_t seed)
{
    return hashFields(seed, value.email, value.id);
}

} // namespace tervane::data
