#pragma once

// Every allocation through the global operator new in this binary is counted, so a benchmark
// can show how many allocations one iteration makes; the bytes held are followed too, so that
// a benchmark can show the most it held at once.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace proletnik::bench {

std::uint64_t allocationCount() noexcept;

// The bytes allocated through operator new and not yet freed.
std::uint64_t heapBytes() noexcept;
// The most heapBytes() has been since the last resetHeapPeak().
std::uint64_t heapPeak() noexcept;
void resetHeapPeak() noexcept;

// Counts the allocations between its construction and finish(), and reports them per
// iteration under "allocs".
class AllocationCounter {
public:
    AllocationCounter() noexcept : start_(allocationCount()) {}
    void finish(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(
            static_cast<double>(allocationCount() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    std::uint64_t start_;
};

} // namespace proletnik::bench
