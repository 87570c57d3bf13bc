/*
 * Reads the command line in two steps around the toolkit's start: answerBeforeStart looks only for
 * help and version, and read later judges whatever arguments are left. optionsAmong is a lenient
 * way in that reports no errors. All three first call parse, which replaces the program name and
 * the parser's results that options, wrong and helpText then draw on. The member option objects
 * both define the options to the parser and serve as keys for looking them up afterwards.
 */
#include "resources/program_command_line.h"

#include "build_settings.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace tervane::app {

namespace {

const QString phone = QStringLiteral("phone");
const QString desktop = QStringLiteral("desktop");

// "-h, --help" or "--test-form-factor <form>": how the help names an option.
QString namesOf(const QCommandLineOption &option)
{
    QStringList names;
    // names() gives names without dashes: “h” becomes “-h” and “help” becomes “--help”.
    for (const QString &name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" <%1>").arg(option.valueName());
    return text;
}

} // namespace

int CommandLineAnswer::print() const
{
    std::FILE *stream = exitCode == 0 ? stdout : stderr;
    // The bytes from toUtf8 live until the end of this statement, which is long enough for fputs.
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
    return exitCode;
}

// Picks every description here, so the language is fixed once the object is built. The last
// argument of _formFactor makes desktop the value when the option is absent, which is why read can
// check the value without asking whether it was given.
ProgramCommandLine::ProgramCommandLine(shared::AppLocalizations localizations, ProgramOptions::Build build)
    : _localizations(localizations)
    , _build(build)
    , _help({QStringLiteral("h"), QStringLiteral("help")},
            localizations.pick(QStringLiteral("Показать эту справку и выйти."),
                               QStringLiteral("Show this help and exit.")))
    , _version({QStringLiteral("v"), QStringLiteral("version")},
               localizations.pick(QStringLiteral("Показать версию программы и выйти."),
                                  QStringLiteral("Show the program's version and exit.")))
    , _closeAfterStart(QStringLiteral("test-close-after-start"),
                       localizations.pick(QStringLiteral("Для тестов: закрыть каждое окно, как только оно показано."),
                                          QStringLiteral("For tests: close every window as soon as it is shown.")))
    , _formFactor(QStringLiteral("test-form-factor"),
                  localizations.pick(QStringLiteral("Для тестов: раскладка экранов, desktop или phone."),
                                     QStringLiteral("For tests: the layout of the screens, desktop or phone.")),
                  localizations.pick(QStringLiteral("раскладка"), QStringLiteral("layout")), desktop)
    , _fullConsole(QStringLiteral("test-full-console"),
                   localizations.pick(QStringLiteral("Для тестов: выводить в консоль каждую строку журнала, а не "
                                                     "только предупреждения и ошибки."),
                                      QStringLiteral("For tests: the console carries every log line, not only "
                                                     "warnings and errors.")))
{
    // "-platform" is one of the toolkit's options, not six letters.
    _parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // _fullConsole is registered in a production build too; otherwise read would reject it as
    // unknown, whereas options simply leaves it off.
    _parser.addOptions({_help, _version, _closeAfterStart, _formFactor, _fullConsole});
}

// Lists the options for the help alone; a new one has to go both here and in the constructor's
// addOptions.
QList<QCommandLineOption> ProgramCommandLine::all() const
{
    if (_build == ProgramOptions::Build::production)
        return {_help, _version, _closeAfterStart, _formFactor};
    return {_help, _version, _closeAfterStart, _formFactor, _fullConsole};
}

void ProgramCommandLine::parse(const QStringList &arguments)
{
    _program = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    // The parser's parse, unlike its process, does not end the program on an error; it returns
    // false and still records the options it did recognise.
    _parsed = _parser.parse(arguments);
}

QStringList ProgramCommandLine::argumentsOf(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

std::optional<CommandLineAnswer> ProgramCommandLine::answerBeforeStart(const QStringList &arguments)
{
    // Unknown options are no error yet: the toolkit takes its own when it starts.
    parse(arguments);
    // Looked up even when parsing failed: “-platform offscreen --help” holds an unknown option yet
    // still prints the help. With both switches given, help wins over version.
    if (_parser.isSet(_help))
        return CommandLineAnswer{helpText()};
    if (_parser.isSet(_version))
        return CommandLineAnswer{versionText()};
    return std::nullopt;
}

std::variant<ProgramOptions, CommandLineAnswer> ProgramCommandLine::read(const QStringList &arguments)
{
    parse(arguments);
    // Tested before _parsed, because an unknown option also makes parsing fail and would then get
    // the parser's own wording instead of the localised one. Only the first unknown name is
    // reported.
    if (const QStringList unknown = _parser.unknownOptionNames(); !unknown.isEmpty()) {
        const QString name =
            (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first();
        return wrong(_localizations.pick(QStringLiteral("Неизвестный параметр «%1».").arg(name),
                                         QStringLiteral("Unknown option “%1”.").arg(name)));
    }
    // Left for other failures, such as “--test-form-factor” as the last argument with no value
    // after it.
    if (!_parsed)
        return wrong(_parser.errorText());
    if (const QStringList positional = _parser.positionalArguments(); !positional.isEmpty()) {
        return wrong(_localizations.pick(
            QStringLiteral("Лишний аргумент «%1»: программа не открывает файлы и адреса.").arg(positional.first()),
            QStringLiteral("Unexpected argument “%1”: the program opens no files or addresses.")
                .arg(positional.first())));
    }
    // The comparison is case-sensitive, so “Phone” is rejected.
    if (const QString form = _parser.value(_formFactor); form != desktop && form != phone) {
        return wrong(
            _localizations.pick(QStringLiteral("Неизвестная раскладка «%1»: возможны desktop и phone.").arg(form),
                                QStringLiteral("Unknown layout “%1”: use desktop or phone.").arg(form)));
    }
    return options();
}

// Drops the parser's verdict, so unknown options and stray arguments pass unnoticed, and a layout
// other than phone counts as desktop.
ProgramOptions ProgramCommandLine::optionsAmong(const QStringList &arguments)
{
    parse(arguments);
    return options();
}

ProgramOptions ProgramCommandLine::options() const
{
    ProgramOptions options;
    options.closeAfterStart = _parser.isSet(_closeAfterStart);
    options.phoneFormFactor = _parser.value(_formFactor) == phone;
    options.fullConsole = _build == ProgramOptions::Build::development && _parser.isSet(_fullConsole);
    return options;
}

CommandLineAnswer ProgramCommandLine::wrong(const QString &reason) const
{
    const QString hint = _localizations.pick(QStringLiteral("Параметры программы: %1 --help"),
                                             QStringLiteral("The program's options: %1 --help"));
    // Exit code 1 also makes print choose standard error.
    return CommandLineAnswer{reason + u'\n' + hint.arg(programName()) + u'\n', 1};
}

QString ProgramCommandLine::helpText() const
{
    QString text = _localizations
                       .pick(QStringLiteral("Использование: %1 [параметры]\n"
                                            "Tervane — программа сервиса прокси Tervane.\n\n"
                                            "Параметры:\n"),
                             QStringLiteral("Usage: %1 [options]\n"
                                            "Tervane: the desktop program of the Tervane proxy service.\n\n"
                                            "Options:\n"))
                       .arg(programName());
    const QList<QCommandLineOption> options = all();
    // The first pass finds the widest name and the second pads all names to it. In English the
    // widest is “--test-form-factor <layout>” with 27 characters, so “-h, --help” with 10 gets 17
    // spaces before the two that set off the description.
    qsizetype width = 0;
    for (const auto &option : options)
        width = std::max(width, namesOf(option).size());
    for (const auto &option : options)
        text += QStringLiteral("  %1  %2\n").arg(namesOf(option).leftJustified(width), option.description());
    text +=
        _localizations.pick(QStringLiteral("\nПрограмма принимает и параметры Qt, например -platform <имя>.\n"),
                            QStringLiteral("\nThe program also takes Qt's own options, such as -platform <name>.\n"));
    return text;
}

QString ProgramCommandLine::versionText()
{
    return QStringLiteral("Tervane %1\n").arg(QString::fromUtf8(build::version));
}

QString ProgramCommandLine::programName() const
{
    // The name is empty until parse has run, or when the argument list was empty; the build's
    // window class then takes its place.
    return _program.isEmpty() ? QString::fromUtf8(build::windowClass) : _program;
}

} // namespace tervane::app
