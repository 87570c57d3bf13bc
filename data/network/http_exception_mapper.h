#pragma once

#include "shared/exceptions/remote_exception.h"

#include <exception>

namespace tervane::data {

// Turns whatever a request threw into the RemoteException its caller sees. An error body that
// cannot be read makes this throw ErrorBodyFormatError instead.
class HttpExceptionMapper {
public:
    [[nodiscard]] shared::RemoteException map(const std::exception_ptr &error) const;
};

} // namespace tervane::data
