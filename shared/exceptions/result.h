#pragma once

#include "shared/exceptions/remote_exception.h"

#include <expected>

namespace tervane::shared {

// The success-or-error value of everything that reaches the web API.
template<typename T>
using Result = std::expected<T, RemoteException>;

// The success value of an operation that returns nothing.
struct Unit {
    bool operator==(const Unit &) const = default;
};

[[nodiscard]] inline std::unexpected<RemoteException> failure(RemoteException error)
{
    return std::unexpected<RemoteException>(std::move(error));
}

} // namespace tervane::shared
