#include "process_meter.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace tervane::bench {

namespace {

std::optional<QByteArray> procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<double> cpuSeconds(qint64 pid)
{
    const auto stat = procFile(pid, "stat");
    if (!stat)
        return std::nullopt;
    // The command name may hold blanks and parentheses: the fields start after its last ')'.
    const qsizetype close = stat->lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat->mid(close + 2).split(' ');
    // Fields 14 and 15 of the line (utime, stime); the state, field 3, is the first here.
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

double ownCpuSeconds()
{
    return cpuSeconds(getpid()).value_or(0);
}

std::optional<double> pssMiB(qint64 pid)
{
    const auto rollup = procFile(pid, "smaps_rollup");
    if (!rollup)
        return std::nullopt;
    for (const QByteArray &line : rollup->split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

double ownPssMiB()
{
    return pssMiB(getpid()).value_or(0);
}

} // namespace tervane::bench
