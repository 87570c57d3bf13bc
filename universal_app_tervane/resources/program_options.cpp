/*
 * Maps the developmentOptions build setting to a build kind, and reads the switches through a
 * temporary ProgramCommandLine, whose lenient optionsAmong reports no errors.
 */
#include "resources/program_options.h"

#include "build_settings.h"
#include "resources/program_command_line.h"

namespace tervane::app {

ProgramOptions::Build ProgramOptions::thisBuild()
{
    return build::developmentOptions ? Build::development : Build::production;
}

ProgramOptions ProgramOptions::fromArguments(const QStringList &arguments, Build build)
{
    return ProgramCommandLine(shared::AppLocalizations(), build).optionsAmong(arguments);
}

} // namespace tervane::app
