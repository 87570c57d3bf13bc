#pragma once

#include "data/network/wire_json.h"
#include "shared/json/json.h"

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tervane::data {

// The expected shape of a successful answer.
enum class SuccessResponseMapperType { jsonObject, jsonArray };

// Turns one JSON object into the caller's model; may throw when the object cannot be read.
template<typename T>
using Decoder = std::function<T(const shared::Json &)>;

// A successful answer of another shape than the caller expects.
class ResponseShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON object, decoded when a decoder is given; without one the body is handed back
// unchanged, which only a caller that takes raw JSON accepts.
class JsonObjectResponseMapper {
public:
    template<typename T>
    [[nodiscard]] T map(const shared::Json &body, const Decoder<T> &decoder) const
    {
        if (decoder && body.is_object())
            return decoder(body);
        if constexpr (std::is_same_v<T, shared::Json>)
            return body;
        else
            throw ResponseShapeError("Expected a JSON object in the answer, got " + jsonTypeName(body));
    }
};

// A JSON array of objects, each decoded, in order.
class JsonArrayResponseMapper {
public:
    template<typename T>
    [[nodiscard]] QList<T> map(const shared::Json &body, const Decoder<T> &decoder) const
    {
        if (!decoder)
            throw ResponseShapeError("Expected a JSON array in the answer, got " + jsonTypeName(body));
        return objectList<T, ResponseShapeError>(body, "the answer", decoder);
    }
};

} // namespace tervane::data
