#pragma once

#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// The support agent who wrote a message.
struct MessageManagerData {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static MessageManagerData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const MessageManagerData &, const MessageManagerData &) = default;
};

[[nodiscard]] size_t qHash(const MessageManagerData &value, size_t seed = 0);

// One message of a ticket on the wire; no manager for the user's own messages.
struct MessageData {
    std::optional<qint64> id;
    std::optional<QString> text;
    std::optional<MessageManagerData> manager;
    std::optional<QString> createDate;
    std::optional<bool> viewed;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static MessageData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const MessageData &, const MessageData &) = default;
};

[[nodiscard]] size_t qHash(const MessageData &value, size_t seed = 0);

} // namespace tervane::data
