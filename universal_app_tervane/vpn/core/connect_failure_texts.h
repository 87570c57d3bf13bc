#pragma once

#include "shared/l10n/localization.h"
#include "vpn/core/connect_result.h"

#include <QString>

#include <exception>

namespace tervane::app {

// The connect's own short texts, in the current language. The technical detail of a failure goes
// to the log, never to the user.

// The service accepted the start request but did not report a running session in time.
[[nodiscard]] QString serviceNotStartedText(const shared::AppLocalizations &l10n);

// The session that ran before could not be stopped, or its state could not be learned.
[[nodiscard]] QString previousSessionNotStoppedText(const shared::AppLocalizations &l10n);

// The text for an error that ended a connect; its detail is logged here.
[[nodiscard]] QString connectErrorText(const std::exception_ptr &error, const shared::AppLocalizations &l10n);

// What the connect tab says of a failed connect: the core's own text, or the platform's or a
// general one where the core gives none.
[[nodiscard]] QString connectFailureText(const ConnectFailure &failure, const shared::AppLocalizations &l10n);

} // namespace tervane::app
