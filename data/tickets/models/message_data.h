#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// The support agent who wrote a message.
struct MessageManagerData {
    std::optional<qint64> id;
    std::optional<QString> name;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static MessageManagerData fromJson(const shared::Json &json)
    {
        return wireModelFromJson<MessageManagerData>(json);
    }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const { return std::tuple(wire("id", "id", id), wire("name", "name", name)); }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("MessageManagerData", fields()); }
    friend bool operator==(const MessageManagerData &, const MessageManagerData &) = default;
    friend size_t qHash(const MessageManagerData &value, size_t seed = 0) { return wireHash(value, seed); }
};

// One message of a ticket on the wire; no manager for the user's own messages.
struct MessageData {
    std::optional<qint64> id;
    std::optional<QString> text;
    std::optional<MessageManagerData> manager;
    std::optional<QString> createDate;
    std::optional<bool> viewed;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static MessageData fromJson(const shared::Json &json);
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("id", "id", id), wire("text", "text", text), wire("manager", "manager", manager),
                          wire("createDate", "create_date", createDate), wire("viewed", "viewed", viewed));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("MessageData", fields()); }
    friend bool operator==(const MessageData &, const MessageData &) = default;
    friend size_t qHash(const MessageData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
