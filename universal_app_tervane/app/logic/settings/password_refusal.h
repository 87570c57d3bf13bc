#pragma once

#include "shared/exceptions/remote_exception.h"
#include "shared/l10n/localization.h"

namespace tervane::app {

// A password change the server refused, made readable for the request handler's snack bar: the
// handler shows a refusal's "detail", so one without it gets the server's own words from
// "message" or from what it says about the "password" field, else a short text of ours. Other
// failures (no network, a time-out) pass unchanged and read as every other call's.
[[nodiscard]] shared::RemoteException explainPasswordRefusal(const shared::RemoteException &error,
                                                             const shared::AppLocalizations &l10n);

} // namespace tervane::app
