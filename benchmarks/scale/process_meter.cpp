/*
 * Measures processes from Linux's /proc and, for the allocator, from mimalloc. The figures for a
 * given pid are empty when the file can't be read or lacks the expected fields; their variants for
 * the calling process turn that into 0. CPU seconds and the clock are running totals, so a caller
 * takes a reading before and after and subtracts. Memory and thread figures are snapshots, the
 * maps keyed by names ready to print.
 */
#include "process_meter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <iterator>

// mimalloc's own report, when the program runs with it (a weak reference: absent otherwise).
extern "C" void mi_process_info(size_t *elapsedMs, size_t *userMs, size_t *systemMs, size_t *currentRss,
                                size_t *peakRss, size_t *currentCommit, size_t *peakCommit, size_t *pageFaults)
    __attribute__((weak));

namespace tervane::bench {

namespace {

std::optional<QByteArray> procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The kind of memory a mapping of /proc/<pid>/smaps holds, by its path.
QString mappingKind(const QByteArray &path, const QByteArray &program)
{
    if (path.isEmpty() || path.startsWith("[heap]") || path.startsWith("[stack") || path.startsWith("[anon"))
        return QStringLiteral("anon");
    if (path.startsWith("/memfd:") || path.startsWith("/dev/shm") || path.startsWith("/dev/dri")
        || path.startsWith("/SYSV"))
        return QStringLiteral("shared");
    if (path == program)
        return QStringLiteral("program");
    const QByteArray file = path.mid(path.lastIndexOf('/') + 1);
    if (file.endsWith(".ttf") || file.endsWith(".otf") || file.endsWith(".ttc") || file.endsWith(".pfb")
        || file.endsWith(".pcf.gz"))
        return QStringLiteral("fonts");
    static const char *const graphics[] = {
        "libLLVM",      "libgallium", "libGL",      "libEGL",     "libglapi",       "libdrm",     "libgbm", "libvulkan",
        "libxshmfence", "_dri.so",    "libxcb-dri", "libxcb-glx", "libxcb-present", "libsensors", "libelf", "libz3"};
    // Tested ahead of the general library case, since a name such as "libGL.so.1" would match
    // ".so" too.
    if (path.contains("/dri/") || std::any_of(std::begin(graphics), std::end(graphics), [&file](const char *name) {
            return file.contains(name);
        }))
        return QStringLiteral("gl");
    if (file.startsWith("libQt6") || path.contains("/qt6/plugins/") || path.contains("/qt6/qml/"))
        return QStringLiteral("qt");
    // Matches anywhere in the name, because versioned libraries end in a number, as "libc.so.6"
    // does.
    if (file.contains(".so"))
        return QStringLiteral("libs");
    return QStringLiteral("other");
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
    // For "42 (a b) S 1 ...", skipping ") " makes "S" the first entry, so field n sits at index n
    // - 3.
    const QList<QByteArray> fields = stat->mid(close + 2).split(' ');
    // Fields 14 and 15 of the line (utime, stime); the state, field 3, is the first here.
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    // At 100 ticks a second, 250 ticks give 2.5 s, and one tick is 10 ms.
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
        // The colon keeps out "Pss_Anon:" and its like; "Pss:  2048 kB" gives 2 MiB.
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

double ownPssMiB()
{
    return pssMiB(getpid()).value_or(0);
}

QMap<QString, double> ownPssByKindMiB()
{
    QMap<QString, double> kinds;
    const auto smaps = procFile(getpid(), "smaps");
    if (!smaps)
        return kinds;
    const QByteArray program = QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    QString kind;
    for (const QByteArray &line : smaps->split('\n')) {
        // A mapping's header: "start-end perms offset dev inode [path]"; its fields follow.
        // Field lines start with "Name:".
        const qsizetype blank = line.indexOf(' ');
        // "Rss:  4 kB" has a colon before its first blank, a header an address digit; kind then
        // holds for the fields up to the next header.
        if (blank > 0 && line.at(blank - 1) != ':') {
            // A path may itself hold blanks, so the fields from the sixth on are joined again; a
            // mapping without a path has only five.
            const QList<QByteArray> fields = line.simplified().split(' ');
            kind = mappingKind(fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray(), program);
        } else if (line.startsWith("Pss:")) {
            kinds[QStringLiteral("pss_%1_mib").arg(kind)] +=
                line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return kinds;
}

QMap<QString, double> ownThreadsByName()
{
    QMap<QString, double> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread may end between the listing and this read; it is then left out of both counts.
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        QString name = QString::fromUtf8(comm.readAll()).trimmed();
        // "llvmpipe-0" and "llvmpipe-1" both become "llvmpipe-" and count as 2 under one key.
        name.remove(QRegularExpression(QStringLiteral("[0-9]")));
        // The figures are printed as "name value" and read back by splitting at blanks, so a name
        // must hold none.
        name = name.simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
        threads[QStringLiteral("threads_%1").arg(name)] += 1;
        threads[QStringLiteral("threads_all")] += 1;
    }
    return threads;
}

std::optional<double> ownAllocatorCommitMiB()
{
    if (mi_process_info == nullptr)
        return std::nullopt;
    size_t unused = 0;
    size_t commit = 0;
    mi_process_info(&unused, &unused, &unused, &unused, &unused, &commit, &unused, &unused);
    return double(commit) / (1024.0 * 1024.0);
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so the product is 64-bit: 3 s and 5 ns give 3,000,000,005.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace tervane::bench
