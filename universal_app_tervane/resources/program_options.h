#pragma once

#include <QStringList>

namespace tervane::app {

// The switches of the program's test entry, given on its command line (ProgramCommandLine reads and
// checks them for main()); a user's start gives none of them.
struct ProgramOptions {
    // --test-close-after-start: every window closes as soon as it is shown, as a user would close
    // it (the start-up tests end the program this way).
    bool closeAfterStart = false;
    // --test-form-factor=phone: the phone layout on this desktop build.
    bool phoneFormFactor = false;
    // --test-full-console: the console carries every log line, not only warnings and errors (the
    // start-up tests read the program's own lines from it). Meant for development: a production
    // build ignores it, so its console never carries the running commentary.
    bool fullConsole = false;

    // Whether switches meant for development take effect.
    enum class Build {
        production,
        development,
    };
    // This program's build (a build setting).
    [[nodiscard]] static Build thisBuild();

    // The switches among the arguments; the others (the toolkit's own, a test framework's) stay
    // where they are.
    [[nodiscard]] static ProgramOptions fromArguments(const QStringList &arguments, Build build = thisBuild());
};

} // namespace tervane::app
