#pragma once

#include <QtGlobal>

#include <optional>

namespace tervane::bench {

// What a process has cost so far, read from /proc: CPU time in user and kernel mode, all threads.
[[nodiscard]] std::optional<double> cpuSeconds(qint64 pid);
[[nodiscard]] double ownCpuSeconds();
// Its proportional set size in MiB: each shared page counted by the share of its users.
[[nodiscard]] std::optional<double> pssMiB(qint64 pid);
[[nodiscard]] double ownPssMiB();

} // namespace tervane::bench
