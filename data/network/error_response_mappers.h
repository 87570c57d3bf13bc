#pragma once

#include "shared/exceptions/remote_exception.h"
#include "shared/json/json.h"

#include <memory>
#include <stdexcept>

namespace tervane::data {

// An error body that no mapper can read (an empty object, an object of lists that do not start
// with text).
class ErrorBodyFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns the body of an error answer into the server's messages.
class BaseErrorResponseMapper {
public:
    virtual ~BaseErrorResponseMapper() = default;
    [[nodiscard]] virtual shared::ServerError mapToEntity(const shared::Json &errorBody) const = 0;

    // Picks the mapper by the body's shape. Throws ErrorBodyFormatError for an empty object.
    [[nodiscard]] static std::unique_ptr<BaseErrorResponseMapper> fromType(const shared::Json &errorBody);
};

// Text, or a bare number or flag: {"error": value}.
class LineErrorMapper final : public BaseErrorResponseMapper {
public:
    [[nodiscard]] shared::ServerError mapToEntity(const shared::Json &errorBody) const override;
};

// An object whose first value is text: taken as it stands.
class JsonObjectErrorMapper final : public BaseErrorResponseMapper {
public:
    [[nodiscard]] shared::ServerError mapToEntity(const shared::Json &errorBody) const override;
};

// Field messages {"field": ["message", ...]}: each field's first message.
class JsonArrayErrorMapper final : public BaseErrorResponseMapper {
public:
    // Throws ErrorBodyFormatError when a value is not a list starting with text.
    [[nodiscard]] shared::ServerError mapToEntity(const shared::Json &errorBody) const override;
};

// A list: {"error": the list}.
class ArrayJsonErrorMapper final : public BaseErrorResponseMapper {
public:
    [[nodiscard]] shared::ServerError mapToEntity(const shared::Json &errorBody) const override;
};

} // namespace tervane::data
