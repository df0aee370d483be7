// One row of `proletnik batch`, from the line of the file to the line of the output: split into
// cells, calculated from the defaults, written back with the results.

#include "allocation_counter.h"
#include "registration.h"

#include "cli/batch_runner.h"
#include "cli/csv_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace proletnik::bench {
namespace {

void BM_BatchRow(benchmark::State& state) {
    constexpr std::string_view header =
        "OuterDiameter;WallThickness;OperatingPressure;WindPressure;terrain;slope";
    // Two rows in turn, every typed cell different, as the rows of a file are: a field that
    // gets its own text again is spared its conversion. The selector columns stay the same.
    constexpr std::string_view rows[] = {"0.108;0.004;0.005;380;2;1", "0.114;0.0045;0.004;390;2;1"};
    const char separator = cli::detectSeparator(header);
    std::vector<std::string> cells;
    cli::splitCsvRecord(header, separator, cells);
    cli::BatchRunner runner;
    if (const auto refusal = runner.setHeader(cells)) {
        state.SkipWithError(refusal->c_str());
        return;
    }
    std::string line;
    bool ok = true;
    const AllocationCounter allocations;
    std::size_t next = 0;
    for (auto _ : state) {
        cli::splitCsvRecord(rows[next], separator, cells);
        next ^= 1;
        line.clear();
        ok &= runner.processRow(cells, line, separator);
        benchmark::DoNotOptimize(line.data());
    }
    allocations.finish(state);
    if (!ok) state.SkipWithError(("the row failed: " + line).c_str());
}
PROLETNIK_BENCHMARK(BM_BatchRow);

} // namespace
} // namespace proletnik::bench
