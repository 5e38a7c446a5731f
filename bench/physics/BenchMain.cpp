// Benchmark entry point. Counts heap allocations so a benchmark can show that its steady state allocates nothing.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

std::size_t g_benchAllocations = 0;

void* operator new(std::size_t size)
{
    ++g_benchAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

BENCHMARK_MAIN();
