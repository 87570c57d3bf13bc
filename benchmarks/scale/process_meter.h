#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tervane::bench {

// What a process has cost so far, read from /proc: CPU time in user and kernel mode, all threads.
[[nodiscard]] std::optional<double> cpuSeconds(qint64 pid);
[[nodiscard]] double ownCpuSeconds();
// Its proportional set size in MiB: each shared page counted by the share of its users.
[[nodiscard]] std::optional<double> pssMiB(qint64 pid);
[[nodiscard]] double ownPssMiB();

// The proportional set size by what the pages are, in MiB, keyed "pss_<kind>_mib":
//   anon      anonymous memory: the allocator's heap, the QML engine's heap, thread stacks, pixels
//             the graphics driver keeps in ordinary memory (allocator_mib tells the first apart)
//   fonts     font files mapped by FreeType
//   gl        the graphics driver's libraries (Mesa, LLVM, DRM, GL dispatch)
//   qt        Qt's libraries and plugins
//   libs      every other library
//   program   the executable itself
//   shared    shared buffers (memfd, /dev/shm, DRM devices), window-system pixmaps
//   other     the rest (caches, locale archives, icon themes)
[[nodiscard]] QMap<QString, double> ownPssByKindMiB();

// The process's threads by name, digits left out and blanks joined ("threads_llvmpipe-", as
// many as there are), and "threads_all"; what each thread costs at rest is its stack and its share
// of the allocator's per-thread caches.
[[nodiscard]] QMap<QString, double> ownThreadsByName();

// Memory the process's allocator holds from the system, in MiB; absent when the process does not
// run with mimalloc.
[[nodiscard]] std::optional<double> ownAllocatorCommitMiB();

// CLOCK_MONOTONIC in nanoseconds: one clock for the benchmark and the processes it starts.
[[nodiscard]] qint64 monotonicNs();

} // namespace tervane::bench
