#pragma once

#include "shared/exceptions/remote_exception.h"

#include <exception>

namespace tervane::data {

class HttpError;

// Turns whatever a request threw into the RemoteException its caller sees. An error body that
// cannot be read makes this throw ErrorBodyFormatError instead.
class HttpExceptionMapper {
public:
    [[nodiscard]] shared::RemoteException map(const std::exception_ptr &error) const;
};

// A refusal is the server's own "no": a 4xx answer, with or without a body. A time-out, a dropped
// connection or a 5xx answer (whatever its body) is no answer at all and refuses nothing.
[[nodiscard]] bool isRefusal(const HttpError &error);
[[nodiscard]] bool isRefusal(const shared::RemoteException &error);

} // namespace tervane::data
