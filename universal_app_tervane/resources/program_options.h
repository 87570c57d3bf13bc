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
    // start-up tests read the program's own lines from it).
    bool fullConsole = false;

    // The switches among the arguments of a test program; the others (the toolkit's own, a test
    // framework's) stay where they are.
    [[nodiscard]] static ProgramOptions fromArguments(const QStringList &arguments);
};

} // namespace tervane::app
