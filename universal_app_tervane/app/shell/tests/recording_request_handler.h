// The request handler the store and service tests run under: error snack bars are recorded in
// the given list, nothing signs out and nothing is reported.
#pragma once

#include "app/network/network_request_handler.h"

#include <QStringList>

#include <memory>

namespace tervane::testing {

inline std::shared_ptr<app::NetworkRequestHandler> recordingRequestHandler(shared::Clock *clock,
                                                                           QStringList &errorSnackBars)
{
    app::NetworkRequestHandler::Dependencies parts;
    parts.clock = clock;
    parts.showErrorSnackBar = [&errorSnackBars](const QString &text, int) { errorSnackBars << text; };
    parts.endSession = [] {};
    parts.recordError = [](const shared::RemoteException &, const QString &) {};
    return std::make_shared<app::NetworkRequestHandler>(parts);
}

} // namespace tervane::testing
