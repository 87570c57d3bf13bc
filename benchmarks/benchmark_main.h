#pragma once

namespace tervane::bench {

// The Google Benchmark run of a benchmark program, after its main() has made the Qt application
// its benchmarks need. Returns the process's exit code.
int runBenchmarks(int argc, char **argv);

} // namespace tervane::bench
