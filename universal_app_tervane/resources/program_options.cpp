#include "resources/program_options.h"

namespace tervane::app {

ProgramOptions ProgramOptions::fromArguments(const QStringList &arguments)
{
    ProgramOptions options;
    // The first argument names the program.
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString &argument = arguments.at(index);
        if (argument == u"--test-close-after-start")
            options.closeAfterStart = true;
        else if (argument == u"--test-form-factor=phone")
            options.phoneFormFactor = true;
        else if (argument == u"--test-full-console")
            options.fullConsole = true;
    }
    return options;
}

} // namespace tervane::app
