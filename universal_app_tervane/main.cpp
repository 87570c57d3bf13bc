// The process entry of the desktop client.
#include "app/bootstrap.h"
#include "app/error_hooks.h"
#include "app/tervane_application.h"
#include "shared/preferences/preferences_helper.h"

#include <QQmlApplicationEngine>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TervanePlugin)

using namespace tervane;

int main(int argc, char **argv)
{
    app::TervaneApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("tervane"));

    app::registerHooks();

    QQmlApplicationEngine engine;
    app::StartupSteps steps;
    steps.installToolkitHook = [&engine] { app::ErrorHooks::installToolkitHook(engine); };
    steps.openPreferences = []() -> QCoro::Task<> {
        co_await shared::PreferencesHelper::init(false, {});
        co_await shared::PreferencesHelper::initRegistrationForm(false, {});
    };
    steps.showRootView = [&engine] {
        engine.load(QUrl(QStringLiteral("qrc:/Tervane/Main.qml")));
        // The start-up smoke test closes the window as a user would once it is shown.
        if (qEnvironmentVariableIsSet("TERVANE_TEST") && qEnvironmentVariableIsSet("TERVANE_CLOSE_AFTER_START")) {
            QTimer::singleShot(0, [] {
                for (auto *window : QGuiApplication::topLevelWindows())
                    window->close();
            });
        }
    };
    app::bootstrap(std::move(steps));

    return QCoreApplication::exec();
}
