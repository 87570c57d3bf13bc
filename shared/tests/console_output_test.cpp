// The console reaches the desktop session's journal: outside the developer flavour it carries
// warnings and errors only; the history keeps every entry.
#include "shared/constants/runtime_flavor.h"
#include "shared/logging/log.h"

#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

using namespace tervane::shared;

namespace {

// Runs `write` with the standard error going to a file and gives what was written.
template<typename Write>
QString consoleOf(Write write)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    dup2(file.handle(), fileno(stderr));
    write();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    QFile read(file.fileName());
    return read.open(QIODevice::ReadOnly) ? QString::fromUtf8(read.readAll()) : QString();
}

} // namespace

TEST(ConsoleOutput, CarriesWarningsAndErrorsOnlyOutsideTheDeveloperFlavour)
{
    // The logger follows this flavour while it lives, as it follows the program's.
    const auto flavor = std::make_shared<RuntimeFlavor>();
    Log::logger().followFlavor(flavor);
    Log::logger().setConsoleOutput(true);
    const auto writeAll = [] {
        Log::d(QStringLiteral("debug-line"));
        Log::i(QStringLiteral("info-line"));
        Log::_log(QStringLiteral("core-line"), LogLevel::debug, QStringLiteral("core"));
        Log::w(QStringLiteral("warning-line"));
        Log::e(QStringLiteral("error-line"));
    };

    flavor->setFlavor(Flavor::production);
    const QString production = consoleOf(writeAll);
    for (const char *line : {"debug-line", "info-line", "core-line"})
        EXPECT_FALSE(production.contains(QLatin1String(line))) << line;
    for (const char *line : {"warning-line", "error-line"})
        EXPECT_TRUE(production.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(Log::logger().historyText().contains(QStringLiteral("core-line")));

    flavor->setFlavor(Flavor::develop);
    const QString develop = consoleOf(writeAll);
    for (const char *line : {"debug-line", "info-line", "core-line", "warning-line", "error-line"})
        EXPECT_TRUE(develop.contains(QLatin1String(line))) << line;
}
