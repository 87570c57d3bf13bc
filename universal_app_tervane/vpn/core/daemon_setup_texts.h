#pragma once

#include "shared/l10n/localization.h"
#include "tessel_singbox_client/models/daemon_readiness.h"

#include <QString>

#include <exception>
#include <optional>

namespace tervane::app {

// The connect tab's short text, in the current language, for a daemon that could not be made
// ready although nothing failed outright. pkexec's exit code and error output are in the log.
[[nodiscard]] QString daemonNotReadyText(tessel::singbox::DaemonReadiness readiness,
                                         const shared::AppLocalizations &l10n);

// The short text for an error of the privileged path (the daemon program is missing, the service
// command run through pkexec failed), whose own text then goes to the log; nothing for any other
// error, whose own text is shown.
[[nodiscard]] std::optional<QString> daemonSetupErrorText(const std::exception_ptr &error,
                                                          const shared::AppLocalizations &l10n);

} // namespace tervane::app
