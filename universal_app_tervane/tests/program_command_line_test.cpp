/*
 * Checks how a command line becomes either options for the start or a text with an exit code.
 * Arguments pass through two calls: answerBeforeStart looks only for help and version, and read
 * judges the whole list and returns a variant of options or answer. The tests run tables of cases
 * through a fresh ProgramCommandLine each time and compare the program's own wording, so a changed
 * message must be changed here too. Cases that pass no locale expect English text.
 */
#include "build_settings.h"
#include "resources/program_command_line.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

using namespace tervane;

namespace {

const QString program = QStringLiteral("tervane");
// Follows the message in the answer to each wrong argument; the Russian check at the end spells
// out its own version.
const QString optionsHint = QStringLiteral("The program's options: tervane --help\n");

// The program's name goes first, as in argv, so commandLine({}) is a list of one entry, not an
// empty one.
QStringList commandLine(std::initializer_list<const char *> arguments)
{
    QStringList list{program};
    for (const char *argument : arguments)
        list << QString::fromUtf8(argument);
    return list;
}

} // namespace

// What the program is started with once the toolkit has taken its own arguments: the options it
// takes are read, and anything else stops the start with a message that names it.
TEST(ProgramCommandLineTest, ReadsItsOptionsAndNamesAWrongArgument)
{
    struct Case {
        const char *name;
        QStringList arguments;
        // Empty: the start goes on with the options below.
        QString error;
        // The defaults let a case stop after its error text and expect all switches off. The order
        // matters to the tables: "{}, false, true" means no error, closeAfterStart false and phone
        // true.
        bool closeAfterStart = false;
        bool phone = false;
        bool fullConsole = false;
    };
    // The unknown option comes after a good one, so a valid switch ahead of it must not turn the
    // answer into options.
    const std::vector<Case> cases = {
        {"a user's start", commandLine({}), {}},
        {"every test option",
         commandLine({"--test-close-after-start", "--test-full-console", "--test-form-factor=phone"}),
         {},
         true,
         true,
         true},
        {"a value after a space", commandLine({"--test-form-factor", "phone"}), {}, false, true},
        {"the desktop layout named", commandLine({"--test-form-factor=desktop"}), {}},
        {"an unknown layout", commandLine({"--test-form-factor=tablet"}),
         QStringLiteral("Unknown layout “tablet”: use desktop or phone.\n")},
        {"an unknown option", commandLine({"--test-close-after-start", "--fullscreen"}),
         QStringLiteral("Unknown option “--fullscreen”.\n")},
        {"an unknown letter", commandLine({"-x"}), QStringLiteral("Unknown option “-x”.\n")},
        {"a file", commandLine({"proxies.txt"}),
         QStringLiteral("Unexpected argument “proxies.txt”: the program opens no files or addresses.\n")},
        {"a value missing", commandLine({"--test-form-factor"}),
         QStringLiteral("Missing value after '--test-form-factor'.\n")},
        {"a value where none is taken", commandLine({"--test-full-console=yes"}),
         QStringLiteral("Unexpected value after '--test-full-console'.\n")},
    };
    for (const Case &c : cases) {
        app::ProgramCommandLine line;
        const auto read = line.read(c.arguments);
        if (c.error.isEmpty()) {
            // An assertion and not an expectation, because std::get throws on the wrong
            // alternative. It leaves the test, so the cases after a failed one are not run.
            ASSERT_TRUE(std::holds_alternative<app::ProgramOptions>(read)) << c.name;
            const auto &options = std::get<app::ProgramOptions>(read);
            EXPECT_EQ(options.closeAfterStart, c.closeAfterStart) << c.name;
            EXPECT_EQ(options.phoneFormFactor, c.phone) << c.name;
            EXPECT_EQ(options.fullConsole, c.fullConsole) << c.name;
        } else {
            ASSERT_TRUE(std::holds_alternative<app::CommandLineAnswer>(read)) << c.name;
            const auto &answer = std::get<app::CommandLineAnswer>(read);
            EXPECT_EQ(answer.exitCode, 1) << c.name;
            // The whole text is compared, line ends included: "-x" gives “Unknown option “-x”.” on
            // one line and the hint on the next.
            EXPECT_EQ(answer.text, c.error + optionsHint) << c.name;
        }
    }
}

// --help and --version are answered before the toolkit starts, whatever else is given beside
// them; the toolkit's own options ("-reverse" holds a "v") ask for neither.
TEST(ProgramCommandLineTest, AnswersHelpAndVersionBeforeTheToolkitStarts)
{
    const QString version = QStringLiteral("Tervane %1\n").arg(QString::fromUtf8(build::version));
    struct Case {
        const char *name;
        QStringList arguments;
        // Empty: no answer; the start goes on.
        QString startsWith;
    };
    // A lone "--fullscreen" gets no answer here, though read refuses it: at this point it could
    // still be an argument of the toolkit. Beside "--help" it does not keep the help from being
    // shown.
    const std::vector<Case> cases = {
        {"a user's start", commandLine({}), {}},
        {"help", commandLine({"--help"}), QStringLiteral("Usage: tervane [options]\n")},
        {"help, short", commandLine({"-h"}), QStringLiteral("Usage: tervane [options]\n")},
        {"help among the toolkit's options", commandLine({"-platform", "offscreen", "--help"}),
         QStringLiteral("Usage: tervane [options]\n")},
        {"help beside a wrong option", commandLine({"--fullscreen", "--help"}),
         QStringLiteral("Usage: tervane [options]\n")},
        {"version", commandLine({"--version"}), version},
        {"version, short", commandLine({"-v"}), version},
        {"the toolkit's options", commandLine({"-reverse", "-platform", "offscreen"}), {}},
        {"a wrong option waits for the toolkit", commandLine({"--fullscreen"}), {}},
    };
    for (const Case &c : cases) {
        app::ProgramCommandLine line;
        const auto answer = line.answerBeforeStart(c.arguments);
        // Must come before the checks below, which look inside the answer.
        if (c.startsWith.isEmpty()) {
            EXPECT_FALSE(answer) << c.name;
            continue;
        }
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->exitCode, 0) << c.name;
        EXPECT_TRUE(answer->text.startsWith(c.startsWith)) << c.name << ": " << answer->text.toStdString();
    }
    // The loop compares only the beginning; this makes sure that nothing follows the version line.
    EXPECT_EQ(app::ProgramCommandLine().answerBeforeStart(commandLine({"--version"}))->text, version);
}

// The help names every option the program takes, with its value, in the system's language.
TEST(ProgramCommandLineTest, HelpListsEveryOptionInBothLanguages)
{
    // The form factor option is left out because its line also holds a value name, which is
    // translated; it is checked separately for each language.
    const QStringList names = {QStringLiteral("-h, --help"), QStringLiteral("-v, --version"),
                               QStringLiteral("--test-close-after-start"), QStringLiteral("--test-full-console")};
    const QString english = app::ProgramCommandLine().answerBeforeStart(commandLine({"--help"}))->text;
    const QString russian = app::ProgramCommandLine(shared::AppLocalizations(shared::LocaleEnum::ru))
                                .answerBeforeStart(commandLine({"--help"}))
                                ->text;
    for (const QString &name : names) {
        // The two spaces on both sides tie the match to the option's own column, so a mention of
        // the name within a sentence does not count.
        EXPECT_TRUE(english.contains(QStringLiteral("  ") + name + QStringLiteral("  "))) << name.toStdString();
        EXPECT_TRUE(russian.contains(QStringLiteral("  ") + name + QStringLiteral("  "))) << name.toStdString();
    }
    EXPECT_TRUE(english.contains(QStringLiteral("--test-form-factor <layout>  For tests: the layout of the screens")));
    EXPECT_TRUE(russian.startsWith(QStringLiteral("Использование: tervane [параметры]\n")));
    EXPECT_TRUE(russian.contains(QStringLiteral("--test-form-factor <раскладка>  Для тестов: раскладка экранов")));

    // A wrong option is told in Russian too.
    const auto read =
        app::ProgramCommandLine(shared::AppLocalizations(shared::LocaleEnum::ru)).read(commandLine({"--fullscreen"}));
    ASSERT_TRUE(std::holds_alternative<app::CommandLineAnswer>(read));
    // The quotation marks and the hint change with the language, not just the message.
    EXPECT_EQ(std::get<app::CommandLineAnswer>(read).text,
              QStringLiteral("Неизвестный параметр «--fullscreen».\nПараметры программы: tervane --help\n"));
}
