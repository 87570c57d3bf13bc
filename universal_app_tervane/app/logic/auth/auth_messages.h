#pragma once

#include "data/auth/auth_error_code.h"
#include "shared/l10n/localization.h"

#include <QString>

#include <optional>

namespace tervane::shared {
class RemoteException;
}

namespace tervane::app::auth_messages {

// Messages under the fields of the sign-in forms.
[[nodiscard]] QString invalidEmail(const shared::AppLocalizations &l10n);
[[nodiscard]] QString invalidPassword(const shared::AppLocalizations &l10n);
[[nodiscard]] QString invalidCode(const shared::AppLocalizations &l10n);
[[nodiscard]] QString acceptTerms(const shared::AppLocalizations &l10n);
[[nodiscard]] QString incorrectCode(const shared::AppLocalizations &l10n);
[[nodiscard]] QString userNotFound(const shared::AppLocalizations &l10n);
[[nodiscard]] QString somethingWentWrong(const shared::AppLocalizations &l10n);

// Snack bars after a successful request.
[[nodiscard]] QString credentialsSent(const shared::AppLocalizations &l10n);
[[nodiscard]] QString codeSent(const shared::AppLocalizations &l10n);
[[nodiscard]] QString passwordUpdated(const shared::AppLocalizations &l10n);

// What a failed request without a code the form knows shows: the network's or the server's own
// failure, never nothing.
[[nodiscard]] QString requestFailure(const shared::RemoteException &error, const shared::AppLocalizations &l10n);

// The code in the "error" entry of the server's messages; nothing without a server answer or
// for a code the client does not know.
[[nodiscard]] std::optional<data::AuthErrorCode> serverCode(const shared::RemoteException &error);

// What a failed sign-in shows: the three sign-in codes have their own text, everything else
// (other codes, no answer at all) the general one.
[[nodiscard]] QString loginFailure(std::optional<data::AuthErrorCode> code, const shared::AppLocalizations &l10n);

} // namespace tervane::app::auth_messages
