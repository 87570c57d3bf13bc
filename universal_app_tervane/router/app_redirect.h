#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tervane::app {

// The paths that open without a session: the splash, sign-in, terms and information screens.
[[nodiscard]] const QStringList &openPaths();

// The router's redirect: the path proceeds when the session may use the main screens, or when it
// begins with an open path (a plain prefix test on the text); anything else goes to "/splash".
// Nothing sends a signed-in user away from the open paths.
[[nodiscard]] std::optional<QString> appRedirect(const QString &path, bool canAccessMainFlow);

} // namespace tervane::app
