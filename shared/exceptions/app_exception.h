#pragma once

#include <exception>

namespace tervane::shared {

// Base of the system's own exceptions; carries nothing itself.
class AppException : public std::exception {
public:
    [[nodiscard]] const char *what() const noexcept override { return "AppException"; }
};

} // namespace tervane::shared
