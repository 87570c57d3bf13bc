#pragma once

#include "resources/program_options.h"
#include "shared/l10n/localization.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tervane::app {

// What the program prints instead of starting: its help, its version, or why an argument is wrong.
struct CommandLineAnswer {
    QString text;
    // 0 for an answer asked for (printed on standard output); 1 for a wrong command line (standard error).
    int exitCode = 0;

    // Prints the text where it belongs and gives the process's exit code.
    int print() const;
};

// The program's command line: every option it takes, its help and its version, in the language of
// the given localisation.
class ProgramCommandLine {
public:
    // In a production build the development switches are taken but do nothing, and the help does
    // not offer them.
    explicit ProgramCommandLine(shared::AppLocalizations localizations = shared::AppLocalizations(),
                                ProgramOptions::Build build = ProgramOptions::thisBuild());

    // The arguments as the process received them, before the toolkit exists.
    [[nodiscard]] static QStringList argumentsOf(int argc, const char *const *argv);

    // Before the toolkit starts, so that they work without a display: the help or the version
    // when asked for. Anything else waits for read(): it may be the toolkit's own.
    [[nodiscard]] std::optional<CommandLineAnswer> answerBeforeStart(const QStringList &arguments);
    // Once the toolkit has taken its own arguments: the program's options, or why one is wrong.
    [[nodiscard]] std::variant<ProgramOptions, CommandLineAnswer> read(const QStringList &arguments);
    // The options among arguments that may hold others too (a test framework's, the toolkit's):
    // what is not the program's is left alone.
    [[nodiscard]] ProgramOptions optionsAmong(const QStringList &arguments);

    [[nodiscard]] QString helpText() const;
    [[nodiscard]] static QString versionText();

private:
    [[nodiscard]] QList<QCommandLineOption> all() const;
    void parse(const QStringList &arguments);
    // The name the program was started by, for the help's usage line.
    [[nodiscard]] QString programName() const;
    [[nodiscard]] ProgramOptions options() const;
    [[nodiscard]] CommandLineAnswer wrong(const QString &reason) const;

    shared::AppLocalizations _localizations;
    ProgramOptions::Build _build;
    QCommandLineParser _parser;
    QCommandLineOption _help;
    QCommandLineOption _version;
    QCommandLineOption _closeAfterStart;
    QCommandLineOption _formFactor;
    QCommandLineOption _fullConsole;
    QString _program;
    bool _parsed = false;
};

} // namespace tervane::app
