/*
 * Lets Google Benchmark take its flags from the arguments, and returns 1 without running if any
 * remain.
 */
#include "benchmark_main.h"

#include <benchmark/benchmark.h>

namespace tervane::bench {

int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tervane::bench
