// Benchmark entry point. The binary links the allocation counter so a benchmark can show that its steady state
// allocates nothing.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
