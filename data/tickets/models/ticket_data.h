#pragma once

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
    [[nodiscard]] static TicketData fromJson(const shared::Json &json);
    [[nodiscard]] shared::Json toJson() const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const TicketData &, const TicketData &) = default;
};

[[nodiscard]] size_t qHash(const TicketData &value, size_t seed = 0);

} // namespace tervane::data
