#include "resources/program_options.h"

#include "build_settings.h"

namespace tervane::app {

ProgramOptions::Build ProgramOptions::thisBuild()
{
    return build::developmentOptions ? Build::development : Build::production;
}

ProgramOptions ProgramOptions::fromArguments(const QStringList &arguments, Build build)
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
            options.fullConsole = build == Build::development;
    }
    return options;
}

} // namespace tervane::app
