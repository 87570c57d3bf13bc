#pragma once

#include "shared/exceptions/remote_exception.h"
#include "shared/json/json.h"

namespace tervane::data {

// The error a mock source answers with: the body read as the remote path reads error bodies,
// kind serverUndefined and no status code.
[[nodiscard]] shared::RemoteException mockError(const shared::Json &body);

// Fixed error bodies shared by the mock sources.
class GeneralErrorMocks {
public:
    // A problem-details body of an internal server error.
    [[nodiscard]] static const shared::Json &error500();
};

} // namespace tervane::data
