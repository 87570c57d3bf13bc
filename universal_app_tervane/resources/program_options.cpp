#include "resources/program_options.h"

#include "resources/program_command_line.h"

namespace tervane::app {

ProgramOptions ProgramOptions::fromArguments(const QStringList &arguments)
{
    return ProgramCommandLine().optionsAmong(arguments);
}

} // namespace tervane::app
