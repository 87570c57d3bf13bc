#pragma once

#include "shared/json/json.h"

#include <QString>

namespace tervane::data {

// The body of POST "/ticket".
struct CreateTicketData {
    QString title;
    QString text;
    qint64 department = 0;

    [[nodiscard]] shared::Json toJson() const;
    friend bool operator==(const CreateTicketData &, const CreateTicketData &) = default;
};

// The body of POST "/tickets/<id>/message".
struct CreateTicketMessageData {
    QString text;

    [[nodiscard]] shared::Json toJson() const;
    friend bool operator==(const CreateTicketMessageData &, const CreateTicketMessageData &) = default;
};

} // namespace tervane::data
