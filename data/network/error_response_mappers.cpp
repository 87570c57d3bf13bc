/*
 * Turns a decoded error body into a ServerError in two steps: fromType picks a mapper by JSON
 * shape, then its mapToEntity builds the message map. Give both the same body, as the mappers rely
 * on that choice.
 */
#include "data/network/error_response_mappers.h"

#include "data/network/json_variant.h"

#include <QVariantMap>

namespace tervane::data {

std::unique_ptr<BaseErrorResponseMapper> BaseErrorResponseMapper::fromType(const shared::Json &errorBody)
{
    if (errorBody.is_object()) {
        if (errorBody.empty())
            throw ErrorBodyFormatError("The error answer is an empty JSON object");
        // The first value alone decides: {"code": 7} also goes to the list mapper, which then
        // throws.
        if (errorBody.begin().value().is_string())
            return std::make_unique<JsonObjectErrorMapper>();
        return std::make_unique<JsonArrayErrorMapper>();
    }
    if (errorBody.is_array())
        return std::make_unique<ArrayJsonErrorMapper>();
    // Null lands here too, which is what HttpClient makes of an empty body.
    return std::make_unique<LineErrorMapper>();
}

shared::ServerError LineErrorMapper::mapToEntity(const shared::Json &errorBody) const
{
    return shared::ServerError(QVariantMap{{QStringLiteral("error"), jsonToVariant(errorBody)}});
}

shared::ServerError JsonObjectErrorMapper::mapToEntity(const shared::Json &errorBody) const
{
    return shared::ServerError(jsonToVariant(errorBody).toMap());
}

shared::ServerError JsonArrayErrorMapper::mapToEntity(const shared::Json &errorBody) const
{
    QVariantMap messages;
    for (const auto &[key, value] : errorBody.items()) {
        // Emptiness is tested before front(), which is undefined on an empty array. One bad field
        // fails the whole body.
        if (!value.is_array() || value.empty() || !value.front().is_string())
            throw ErrorBodyFormatError("The error answer's field \"" + key + "\" is not a list of messages");
        // {"name": ["too short", "taken"]} keeps "too short".
        messages.insert(QString::fromStdString(key), shared::toQString(value.front()));
    }
    return shared::ServerError(messages);
}

shared::ServerError ArrayJsonErrorMapper::mapToEntity(const shared::Json &errorBody) const
{
    return shared::ServerError(QVariantMap{{QStringLiteral("error"), jsonToVariant(errorBody)}});
}

} // namespace tervane::data
