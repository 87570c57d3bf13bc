#pragma once

#include "tessel_singbox_client/parser/share_models.h"

#include <QString>

#include <functional>

namespace tessel::singbox {

// The message of the ShareParseException the action throws, or "<no error>" when it throws none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ShareParseException &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace tessel::singbox
