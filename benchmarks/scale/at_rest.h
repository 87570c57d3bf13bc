#pragma once

#include <QtGlobal>

namespace tervane::bench {

// The child processes whose figures the benchmark reads: each prints "name value" lines on its
// standard output and ends. Run under the display and scene-graph backend of the benchmark.
// `startNs` is the benchmark's CLOCK_MONOTONIC when it started the child: the moments of the start
// ("start_..._ms") count from it.

// A warm-up run only starts: it ends once its first frame (the minimal program) or its first proxy
// row (the program) is drawn and the caches it wrote (compiled shaders) are on disk. A measured
// run that follows it starts as a user's second start does. A store-session run (the program's
// only) stores the signed-in session the measured run then finds, and ends.
enum class ChildRun { Measure, WarmUp, StoreSession };

// The program as main() starts it, for the account of the web API named by
// TERVANE_API_BASE_URLS, signed in on an earlier run with the given tokens (stored by a
// store-session run before a measured one); it settles on the connect tab, the scrolled proxy
// list and the orders, and measures each at rest.
int runProgramAtRest(int argc, char **argv, ChildRun run, qint64 startNs, const char *accessToken,
                     const char *refreshToken);

// A minimal Qt Quick program of the same window size: the yardstick.
int runMinimalQuick(int argc, char **argv, ChildRun run, qint64 startNs);

} // namespace tervane::bench
