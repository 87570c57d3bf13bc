#pragma once

#include "router/route.h"

#include <QStringList>

namespace tervane::app {

class ScreenTable;
class ShellProviderRegistry;

// The route self-test's store check: walks every route of the table and names each store its
// page needs (ScreenTable) that no shell around the route provides, one line per miss:
// "/account: no shell around it provides tervane::app::SettingsStore". A page on the root
// navigator has only the root shell around it; the side panel's pages are inside the main shell.
// Without this a forgotten provider leaves a blank page that nothing logs.
[[nodiscard]] QStringList storesMissingFromShells(const QList<RouteNode> &routes, const ScreenTable &screens,
                                                  const ShellProviderRegistry &providers);

} // namespace tervane::app
