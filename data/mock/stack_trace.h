#pragma once

#include <QString>

namespace tervane::data {

// The calling thread's stack as text, one frame a line, for error logs of failed set-ups.
[[nodiscard]] QString currentStackTrace();

} // namespace tervane::data
