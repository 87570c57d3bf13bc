// The process entry of the desktop client.
#include "app/startup_failure_window.h"
#include "app/tervane_application.h"
#include "program_start.h"

#include <QTimer>
#include <QWindow>

#include "qml/program_qml_plugins.h"

using namespace tervane;

int main(int argc, char **argv)
{
    app::ProgramStart::prepareEnvironment();
    app::TervaneApplication application(argc, argv);
    app::ProgramStart program(application);

    bool startupFailed = false;
    std::unique_ptr<app::StartupFailureWindow> failureWindow;
    program.start(
        [] {
            // The start-up smoke test closes the window as a user would once it is shown.
            if (qEnvironmentVariableIsSet("TERVANE_TEST") && qEnvironmentVariableIsSet("TERVANE_CLOSE_AFTER_START")) {
                QTimer::singleShot(0, [] {
                    for (auto *window : QGuiApplication::topLevelWindows())
                        window->close();
                });
            }
        },
        [&](std::exception_ptr) {
            startupFailed = true;
            failureWindow.reset(app::StartupFailureWindow::present());
            // The start-up tests close it as a user would once it is shown.
            if (failureWindow && qEnvironmentVariableIsSet("TERVANE_TEST")
                && qEnvironmentVariableIsSet("TERVANE_CLOSE_AFTER_START"))
                QTimer::singleShot(0, failureWindow.get(), [window = failureWindow.get()] { window->close(); });
        });

    const int code = QCoreApplication::exec();
    // The failure window goes before the program's window and stores.
    failureWindow.reset();
    return startupFailed ? app::StartupFailureWindow::exitCode : code;
}
