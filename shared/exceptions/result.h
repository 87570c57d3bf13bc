#pragma once

#include "shared/exceptions/remote_exception.h"

#include <coroutine>
#include <cstddef>
#include <expected>

namespace QCoro::detail {
template<typename T>
class TaskPromise;
}

namespace tervane::shared {

// The success-or-error value of everything that reaches the web API.
template<typename T>
using Result = std::expected<T, RemoteException>;

// The success value of an operation that returns nothing.
struct Unit {
    bool operator==(const Unit &) const = default;
};

// libstdc++ 12 lets std::expected's "compare with any value" operator take part in QCoro's
// internal "handle != nullptr" check on a task of a Result whose value can be made from nullptr
// (Result<Json>), and then cannot compile it. This exact match, found through RemoteException, is
// chosen instead and means what the standard comparison means.
template<typename T>
[[nodiscard]] constexpr bool operator==(std::coroutine_handle<QCoro::detail::TaskPromise<Result<T>>> handle,
                                        std::nullptr_t) noexcept
{
    return handle.address() == nullptr;
}

[[nodiscard]] inline std::unexpected<RemoteException> failure(RemoteException error)
{
    return std::unexpected<RemoteException>(std::move(error));
}

} // namespace tervane::shared
