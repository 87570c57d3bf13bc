// The process entry of the desktop client.
#include "app/logic/locale/locale_service.h"
#include "app/single_instance.h"
#include "app/startup_failure_window.h"
#include "app/tervane_application.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "di/program.h"
#include "qml/program_qml_plugins.h"
#include "resources/program_command_line.h"
#include "shared/async/clock.h"
#include "shared/l10n/locale_enum.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"

#include <QFileInfo>
#include <QTimer>
#include <QWindow>

using namespace tervane;

int main(int argc, char **argv)
{
    // The command line speaks the system's language: the saved choice is read only once the
    // program runs.
    app::ProgramCommandLine commandLine(
        shared::AppLocalizations::forLanguageCode(shared::canonicalLanguageCode(app::LocaleService::systemLanguage())));
    // --help and --version are answered before the toolkit starts, so they need no display.
    if (const auto answer = commandLine.answerBeforeStart(app::ProgramCommandLine::argumentsOf(argc, argv)))
        return answer->print();
    app::Program::prepareEnvironment();
    app::TervaneApplication application(argc, argv);
    // The toolkit has taken its own arguments by now; what is left is the program's.
    const auto read = commandLine.read(QCoreApplication::arguments());
    if (const auto *wrong = std::get_if<app::CommandLineAnswer>(&read))
        return wrong->print();
    const auto &options = std::get<app::ProgramOptions>(read);
    shared::Log::logger().setConsoleCarriesEverything(options.fullConsole);
    // The program over this platform's seams; it owns its container, and nothing else reaches it.
    app::Program program(app::ProgramSeams{
        .clock = std::make_shared<shared::SystemClock>(),
        .platform = app::AppPlatformConfig(options),
        .corePlatform = std::make_shared<tessel::singbox::SingboxDesktop>(),
        // The default folder, found when the store opens: it follows the application's name.
        .preferences = std::make_shared<data::PlatformPreferences>(),
        .application = &application,
    });

    // One program per user: a second start brings the first one's window to the front and ends
    // before it reads or writes any file of the program.
    app::SingleInstance instance(app::SingleInstance::lockPathIn(data::AppPreferences::defaultDirectory()));
    if (!instance.claim()) {
        if (instance.activateRunning()) {
            shared::Log::i(QStringLiteral("Tervane is already running; its window was brought to the front"));
            return 0;
        }
        // No lock could be made: whether a copy runs cannot be told, so this one does not start
        // beside it over the same files. A copy that runs but does not answer is busy or hung.
        // Either way the person is told how to get on.
        const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const bool lockFailed = !instance.failure().isEmpty();
        const QString message =
            lockFailed
                ? QStringLiteral("Программа не может запуститься: не удаётся создать файл блокировки (%1). Проверьте, "
                                 "что папка доступна для записи и на диске есть место, и запустите программу снова."
                                 "\n\nThe program cannot start: its lock file cannot be made (%1). Check that the "
                                 "folder is writable and the disk is not full, and start the program again.")
                      .arg(instance.failure())
                : QStringLiteral("Программа уже запущена, но не отвечает. Подождите немного и запустите её снова; если "
                                 "это не помогло, завершите процесс «%1» (например, в системном мониторе) и запустите "
                                 "программу снова.\n\nThe program is already running but does not answer. Wait a "
                                 "moment and start it again; if that does not help, end the process “%1” (for "
                                 "example in the system monitor) and start the program again.")
                      .arg(executable);
        std::unique_ptr<app::StartupFailureWindow> notice(app::StartupFailureWindow::present(message));
        if (notice && options.closeAfterStart)
            QTimer::singleShot(0, notice.get(), [window = notice.get()] { window->close(); });
        const int code = QCoreApplication::exec();
        return lockFailed ? app::StartupFailureWindow::exitCode : code;
    }
    QObject::connect(&instance, &app::SingleInstance::activationRequested, &application,
                     [&program] { app::SingleInstance::bringToFront(*program.engine()); });

    bool startupFailed = false;
    std::unique_ptr<app::StartupFailureWindow> failureWindow;
    program.run(
        [closeAfterStart = options.closeAfterStart] {
            shared::Log::i(QStringLiteral("The window is shown"), QStringLiteral("bootstrap"));
            // The start-up smoke test closes the window as a user would once it is shown.
            if (closeAfterStart) {
                QTimer::singleShot(0, [] {
                    for (auto *window : QGuiApplication::topLevelWindows())
                        window->close();
                });
            }
        },
        [&](std::exception_ptr error) {
            startupFailed = true;
            failureWindow.reset(app::StartupFailureWindow::present(app::StartupFailureWindow::message(error)));
            // The start-up tests close it as a user would once it is shown.
            if (failureWindow && options.closeAfterStart)
                QTimer::singleShot(0, failureWindow.get(), [window = failureWindow.get()] { window->close(); });
        });

    const int code = QCoreApplication::exec();
    // The failure window goes before the program's window and stores; then the program closes,
    // its container last, while the application object still exists.
    failureWindow.reset();
    program.close();
    return startupFailed ? app::StartupFailureWindow::exitCode : code;
}
