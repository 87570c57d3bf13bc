#pragma once

#include <QtGlobal>

namespace tervane::bench {

// The child processes whose figures the benchmark reads: each prints "name value" lines on its
// standard output and ends. Run under the display and scene-graph backend of the benchmark.
// `startNs` is the benchmark's CLOCK_MONOTONIC when it started the child: the moments of the start
// ("start_..._ms") count from it.

// The program as main() starts it, for the account of the web API named by
// TERVANE_API_BASE_URLS, signed in on an earlier run with the given tokens; it settles on the
// connect tab, the scrolled proxy list and the orders, and measures each at rest.
int runProgramAtRest(int argc, char **argv, qint64 startNs, const char *accessToken, const char *refreshToken);

// A minimal Qt Quick program of the same window size: the yardstick.
int runMinimalQuick(int argc, char **argv, qint64 startNs);

} // namespace tervane::bench
