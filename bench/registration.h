#pragma once

// Every benchmark also reports the fastest of its repetitions ("_min"). On a machine shared
// with other work the slow repetitions are the ones that were interrupted, so the fastest is
// the figure that compares best from run to run; the targets are judged on it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace proletnik::bench {

inline double fastest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

} // namespace proletnik::bench

#define PROLETNIK_BENCHMARK(function)                                                              \
    BENCHMARK(function)->ComputeStatistics("min", ::proletnik::bench::fastest)
