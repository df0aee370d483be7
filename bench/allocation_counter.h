#pragma once

// Every allocation through the global operator new in this binary is counted, so a benchmark
// can show how many allocations one iteration makes.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace proletnik::bench {

std::uint64_t allocationCount() noexcept;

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
