// GoogleTest entry for every test program: a Qt application with an event loop, offscreen,
// with fixed locale, time zone and test-mode standard paths, and the environment names tests
// change reserved before any thread starts.
#include "testing/support/test_environment.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("LC_ALL", "C.UTF-8");
    tervane::testing::reserveTestEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TervaneTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tervane-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
