#pragma once

#include "data/settings/wire_fields.h"
#include "domain/entities/entity_fields.h"
#include "shared/json/json.h"

#include <QString>

#include <optional>

namespace tervane::data {

// A support ticket on the wire.
struct TicketData {
    std::optional<qint64> id;
    std::optional<QString> titleQustion;
    std::optional<QString> titleAnswer;
    std::optional<qint64> department;
    std::optional<QString> createDate;
    std::optional<QString> updateDate;
    std::optional<bool> newMessages;
    std::optional<bool> closed;

    // Throws WireFormatError when a field has the wrong JSON type.
    [[nodiscard]] static TicketData fromJson(const shared::Json &json) { return wireModelFromJson<TicketData>(json); }
    // The fields in member order with their wire keys; the log form, hash and JSON read them.
    [[nodiscard]] auto fields() const
    {
        return std::tuple(wire("id", "id", id), wire("titleQustion", "title", titleQustion),
                          wire("titleAnswer", "first_message", titleAnswer),
                          wire("department", "department", department), wire("createDate", "create_date", createDate),
                          wire("updateDate", "update_date", updateDate),
                          wire("newMessages", "new_messages", newMessages), wire("closed", "closed", closed));
    }
    [[nodiscard]] shared::Json toJson() const { return wireModelToJson(fields()); }
    [[nodiscard]] QString toString() const { return domain::entityText("TicketData", fields()); }
    friend bool operator==(const TicketData &, const TicketData &) = default;
    friend size_t qHash(const TicketData &value, size_t seed = 0) { return wireHash(value, seed); }
};

} // namespace tervane::data
