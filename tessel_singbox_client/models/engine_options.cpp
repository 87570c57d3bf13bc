/*
 * Completes a set of engine options with fallback directories, leaving the original unchanged.
 */
#include "tessel_singbox_client/models/engine_options.h"

namespace tessel::singbox {

// An empty string means unset, so a directory already given wins over its argument. The arguments
// run engine, temporary, working, which is not the order of the members.
EngineOptions EngineOptions::withPaths(const QString &engine, const QString &temporary, const QString &working) const
{
    EngineOptions copy = *this;
    if (copy.engineDirectory.isEmpty())
        copy.engineDirectory = engine;
    if (copy.temporaryDirectory.isEmpty())
        copy.temporaryDirectory = temporary;
    if (copy.workingDirectory.isEmpty())
        copy.workingDirectory = working;
    return copy;
}

} // namespace tessel::singbox
