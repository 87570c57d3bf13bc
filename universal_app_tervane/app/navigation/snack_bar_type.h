#pragma once

#include <QObject>

namespace tervane::app::snack_bar {
Q_NAMESPACE

// The three looks of a snack bar.
enum class SnackBarType { normal, error, success };
Q_ENUM_NS(SnackBarType)

} // namespace tervane::app::snack_bar

namespace tervane::app {
using SnackBarType = snack_bar::SnackBarType;
}
