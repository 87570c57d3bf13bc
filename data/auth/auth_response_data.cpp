/*
 * Converts a token pair from and to JSON and hashes it in agreement with its equality.
 */
#include "data/auth/auth_response_data.h"

#include "data/network/wire_json.h"

#include <QHashFunctions>

namespace tervane::data {

AuthResponseData AuthResponseData::fromJson(const shared::Json &json)
{
    return AuthResponseData{optionalText(json, "access_token"), optionalText(json, "refresh_token")};
}

shared::Json AuthResponseData::toJson() const
{
    shared::Json json = shared::Json::object();
    // A missing token is written as an explicit null, which fromJson reads back as missing.
    json["access_token"] = accessToken ? shared::Json(*accessToken) : shared::Json();
    json["refresh_token"] = refreshToken ? shared::Json(*refreshToken) : shared::Json();
    return json;
}

size_t qHash(const AuthResponseData &value, size_t seed)
{
    // Hashing has_value as well keeps a missing token apart from an empty one.
    return qHashMulti(seed, value.accessToken.has_value(), value.accessToken.value_or(QString()),
                      value.refreshToken.has_value(), value.refreshToken.value_or(QString()));
}

} // namespace tervane::data
